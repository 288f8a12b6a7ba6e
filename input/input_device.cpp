/*
 * Polls the keyboard and the game controllers once per frame into record 0. Poll clears every
 * record's edges, lets ReadControllers mark the keys any controller holds and sum the sticks'
 * movement, then reads each key through IsDown, which merges the keyboard level, the controller
 * holds and held-back keys. Apply turns each level into changed, held, released and pressed flags,
 * and the axes add arrow edges to the stick movement.
 */
#include "input/input_device.h"

namespace tamiru {
namespace {

// The keys of each logical button (two for the decide and Ctrl buttons).
struct ButtonKeys {
  Key first;
  Key second;
};

constexpr ButtonKeys kButtonKeys[] = {
    {Key::kReturn, Key::kKeypadEnter}, {Key::kSpace, Key::kOther},
    {Key::kLeftCtrl, Key::kRightCtrl}, {Key::kS, Key::kOther},
    {Key::kL, Key::kOther},            {Key::kC, Key::kOther},
    {Key::kA, Key::kOther},            {Key::kT, Key::kOther},
    {Key::kB, Key::kOther},            {Key::kV, Key::kOther},
};

constexpr Key kDirectionKeys[] = {Key::kUp, Key::kDown, Key::kLeft, Key::kRight};

// A stick position (-1000..1000) as movement of this frame: all the way past 800, nothing
// within the dead zone (where it holds no arrow either), and a linear part in between.
double AxisMovement(int position) {
  // Stick ends give a full step each way: -1000 gives -1, 1000 gives 1.
  if (position <= -800) return -1;
  if (position >= 800) return 1;
  if (position >= -kStickDeadZone && position <= kStickDeadZone)
    return 0;
  return position < 0 ? (position + kStickDeadZone) / 600.0 : (position - kStickDeadZone) / 600.0;
}

}  // namespace

InputDevice::InputDevice(const Window& gameWindow) : window(gameWindow) {}

bool InputDevice::IsDown(Key key) {
  const bool down = window.IsKeyDown(key) || padHeld[static_cast<size_t>(key)];
  // A held-back key reads up until a poll sees it really up; only then does it clear, so it must
  // be released once before it counts again.
  bool& held = heldBack[static_cast<size_t>(key)];
  if (held && !down)
    held = false;
  return down && !held;
}

void InputDevice::ReadControllers(double* axisX, double* axisY) {
  // Cleared first, so a button let go since the last poll no longer holds its key.
  padHeld.fill(false);
  auto hold = [this](Key key) { padHeld[static_cast<size_t>(key)] = true; };
  for (int i = 0; i < window.ControllerCount(); ++i) {
    ControllerState c;
    // A controller that cannot be read adds neither keys nor movement.
    if (!window.ReadController(i, &c))
      continue;
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
      if (c.buttons[static_cast<size_t>(b)])
        hold(kControllerKeys[b]);
    }
    if (c.x < -kStickDeadZone)
      hold(Key::kLeft);
    if (c.x > kStickDeadZone)
      hold(Key::kRight);
    if (c.y < -kStickDeadZone)
      hold(Key::kUp);
    if (c.y > kStickDeadZone)
      hold(Key::kDown);
    // The sticks also move the axes; the direction pad counts as a stick pushed all the way.
    int x = c.x;
    int y = c.y;
    if (c.buttons[ControllerState::kPadLeft])
      x = -1000;
    if (c.buttons[ControllerState::kPadRight])
      x = 1000;
    if (c.buttons[ControllerState::kPadUp])
      y = -1000;
    if (c.buttons[ControllerState::kPadDown])
      y = 1000;
    *axisX += AxisMovement(x);
    *axisY += AxisMovement(y);
  }
}

void InputDevice::Apply(bool now, uint8_t* changed, uint8_t* held, uint8_t* released,
                        uint8_t* pressed) {
  // Changed is set only on a level change; released and pressed keep their values until the next
  // change.
  if (static_cast<uint8_t>(now) != *held) *changed = 1;
  if (*held == 0 && now) {
    *released = 0;
    *pressed = 1;
    *held = 1;
  } else if (*held == 1 && !now) {
    *released = 1;
    *pressed = 0;
    *held = 0;
  }
}

void InputDevice::Poll() {
  for (KeyRecord& record : records) {
    record.dirChanged.fill(0);
    record.btnChanged.fill(0);
    record.axisX = 0;
    record.axisY = 0;
  }
  KeyRecord& r = records[0];
  double stickX = 0;
  double stickY = 0;
  ReadControllers(&stickX, &stickY);
  // kDirectionKeys is in the Direction enum's order, so d indexes the record directly.
  for (int d = 0; d < 4; ++d) {
    Apply(IsDown(kDirectionKeys[d]), &r.dirChanged[d], &r.dirHeld[d],
          &r.dirReleased[d], &r.dirPressed[d]);
  }
  for (int b = 0; b < static_cast<int>(std::size(kButtonKeys)); ++b) {
    bool now = IsDown(kButtonKeys[b].first) ||
               (kButtonKeys[b].second != Key::kOther && IsDown(kButtonKeys[b].second));
    Apply(now, &r.btnChanged[b], &r.btnHeld[b], &r.btnReleased[b], &r.btnPressed[b]);
  }
  // Only the frame an arrow changes counts, and Up wins over Down when both change.
  r.axisY = (r.dirChanged[kDirUp] ? -1 : r.dirChanged[kDirDown] ? 1 : 0) + stickY;
  r.axisX = (r.dirChanged[kDirLeft] ? -1 : r.dirChanged[kDirRight] ? 1 : 0) + stickX;
}

}  // namespace tamiru
