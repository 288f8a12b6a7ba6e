#include "input/input_device.h"

#include <gtest/gtest.h>

#include "platform/graphics_device.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace tamiru {
namespace {

// A window whose keys and controllers the test sets by hand.
class FakeWindow final : public Window {
 public:
  bool Create(const WindowSpec&) override { return true; }
  void Show() override {}
  void Hide() override {}
  void SetCaption(std::string_view) override {}
  bool SetFullScreen(bool) override { return true; }
  bool IsForeground() const override { return true; }
  bool PollEvent(WindowEvent*) override { return false; }
  bool WaitEvent(WindowEvent*, int) override { return false; }
  bool IsKeyDown(Key key) const override { return keys.count(key) != 0; }
  bool SetClipboardText(std::string_view) override { return false; }
  int ControllerCount() const override { return static_cast<int>(controllers.size()); }
  bool ReadController(int index, ControllerState* state) const override {
    *state = controllers[static_cast<size_t>(index)];
    return !unreadable;
  }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int, int) override { return nullptr; }

  std::set<Key> keys;
  std::vector<ControllerState> controllers;
  bool unreadable = false;
};

TEST(InputDeviceTest, KeysChangeOnceAndKeepTheirLevels) {
  FakeWindow window;
  InputDevice input(window);
  window.keys = {Key::kKeypadEnter, Key::kDown};
  input.Poll();
  const KeyRecord& r = input.Record();
  EXPECT_EQ(r.btnChanged[kButtonDecide], 1);
  EXPECT_EQ(r.btnHeld[kButtonDecide], 1);
  EXPECT_EQ(r.btnPressed[kButtonDecide], 1);
  EXPECT_EQ(r.btnReleased[kButtonDecide], 0);
  EXPECT_DOUBLE_EQ(r.axisY, 1);
  // Held: no change flag, the levels stay, no movement.
  input.Poll();
  EXPECT_EQ(r.btnChanged[kButtonDecide], 0);
  EXPECT_EQ(r.btnHeld[kButtonDecide], 1);
  EXPECT_DOUBLE_EQ(r.axisY, 0);
  // Released: one change, and the released level stays until the next press.
  window.keys = {Key::kRightCtrl};
  input.Poll();
  EXPECT_TRUE(r.ButtonReleasedNow(kButtonDecide));
  EXPECT_EQ(r.btnPressed[kButtonCtrl], 1);  // either Ctrl key feeds button 2
  input.Poll();
  EXPECT_FALSE(r.ButtonReleasedNow(kButtonDecide));
  EXPECT_EQ(r.btnReleased[kButtonDecide], 1);
  // The other records are only cleared.
  EXPECT_EQ(input.Record(1).btnHeld[kButtonCtrl], 0);
}

// A controller whose buttons in `held` are down and whose stick is at (x, y).
ControllerState Pad(std::initializer_list<ControllerState::Button> held, int x = 0, int y = 0) {
  ControllerState state;
  state.x = x;
  state.y = y;
  for (ControllerState::Button button : held)
    state.buttons[static_cast<size_t>(button)] = true;
  return state;
}

TEST(InputDeviceTest, ControllerButtonsAreTheKeysTheyStandFor) {
  using B = ControllerState;
  struct Case {
    ControllerState::Button button;
    int logical;  // a logical button, or -1 - direction
  };
  const Case cases[] = {
      {B::kA, kButtonDecide},       {B::kB, kButtonSpace},
      {B::kX, kButtonCtrl},         {B::kY, kButtonS},
      {B::kStart, kButtonC},        {B::kBack, kButtonB},
      {B::kPadUp, -1 - kDirUp},     {B::kPadDown, -1 - kDirDown},
      {B::kPadLeft, -1 - kDirLeft}, {B::kPadRight, -1 - kDirRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    FakeWindow window;
    InputDevice input(window);
    const KeyRecord& r = input.Record();
    auto changed = [&] {
      return c.logical >= 0 ? r.btnChanged[c.logical] : r.dirChanged[-1 - c.logical];
    };
    auto held = [&] { return c.logical >= 0 ? r.btnHeld[c.logical] : r.dirHeld[-1 - c.logical]; };
    window.controllers = {Pad({c.button})};
    input.Poll();
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(held(), 1);
    // Held: a level without a change, like a key held down.
    input.Poll();
    EXPECT_EQ(changed(), 0);
    EXPECT_EQ(held(), 1);
    // Let go: released this frame, once.
    window.controllers = {Pad({})};
    input.Poll();
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(held(), 0);
    if (c.logical >= 0) {
      EXPECT_TRUE(r.ButtonReleasedNow(c.logical));
    } else {
      EXPECT_TRUE(r.DirectionReleasedNow(-1 - c.logical));
    }
    input.Poll();
    EXPECT_EQ(changed(), 0);
    // Nothing else moved.
    int others = 0;
    for (int b = 0; b < 10; ++b)
      others += r.btnHeld[b];
    for (int d = 0; d < 4; ++d)
      others += r.dirHeld[d];
    EXPECT_EQ(others, 0);
  }
}

TEST(InputDeviceTest, TheStickHoldsArrowsOutsideItsDeadZoneAndMovesTheAxes) {
  struct Case {
    int x, y;
    bool left, right, up, down;
    double stickX, stickY;  // the stick's share of the axes
  } cases[] = {
      {0, 0, false, false, false, false, 0, 0},
      {200, -200, false, false, false, false, 0, 0},
      {201, 0, false, true, false, false, 1.0 / 600, 0},
      {-500, 500, true, false, false, true, -0.5, 0.5},
      {900, -1000, false, true, true, false, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    FakeWindow window;
    InputDevice input(window);
    window.controllers = {Pad({}, c.x, c.y)};
    input.Poll();
    input.Poll();  // held: the axes are the stick's alone
    const KeyRecord& r = input.Record();
    EXPECT_EQ(r.dirHeld[kDirLeft], c.left);
    EXPECT_EQ(r.dirHeld[kDirRight], c.right);
    EXPECT_EQ(r.dirHeld[kDirUp], c.up);
    EXPECT_EQ(r.dirHeld[kDirDown], c.down);
    EXPECT_DOUBLE_EQ(r.axisX, c.stickX);
    EXPECT_DOUBLE_EQ(r.axisY, c.stickY);
  }
}

TEST(InputDeviceTest, AKeyIsDownWhileTheKeyboardOrAnyControllerHoldsIt) {
  FakeWindow window;
  InputDevice input(window);
  const KeyRecord& r = input.Record();
  // The keyboard first, then the first controller too, then the second instead: one press.
  window.keys = {Key::kReturn};
  input.Poll();
  EXPECT_EQ(r.btnChanged[kButtonDecide], 1);
  window.controllers = {Pad({ControllerState::kA}), Pad({})};
  input.Poll();
  EXPECT_EQ(r.btnChanged[kButtonDecide], 0);
  window.keys = {};
  window.controllers = {Pad({}), Pad({ControllerState::kA})};
  input.Poll();
  EXPECT_EQ(r.btnChanged[kButtonDecide], 0);
  EXPECT_EQ(r.btnHeld[kButtonDecide], 1);
  // Released only once nothing holds it.
  window.controllers = {Pad({}), Pad({})};
  input.Poll();
  EXPECT_TRUE(r.ButtonReleasedNow(kButtonDecide));
  // The stick and the direction pad of one controller: the arrow is held while either is.
  window.controllers = {Pad({ControllerState::kPadDown}, 0, 900)};
  input.Poll();
  EXPECT_EQ(r.dirPressed[kDirDown], 1);
  window.controllers = {Pad({}, 0, 900)};
  input.Poll();
  EXPECT_EQ(r.dirChanged[kDirDown], 0);
  // A controller that cannot be read holds nothing.
  window.unreadable = true;
  input.Poll();
  EXPECT_TRUE(r.DirectionReleasedNow(kDirDown));
}

}  // namespace
}  // namespace tamiru
