#include "input/input_device.h"

#include <gtest/gtest.h>

#include "platform/graphics_device.h"

#include <set>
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
    return true;
  }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int, int) override { return nullptr; }

  std::set<Key> keys;
  std::vector<ControllerState> controllers;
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

TEST(InputDeviceTest, ControllersMoveAxesAndRaiseChangeFlagsOnly) {
  FakeWindow window;
  InputDevice input(window);
  struct Case {
    int x, y;
    double axisX, axisY;
  } cases[] = {
      {500, 0, 0.5, 0},     {-500, 0, -0.5, 0}, {200, -200, 0, 0},
      {900, -1000, 1, -1},  {-800, 800, -1, 1}, {201, 0, 1.0 / 600, 0},
  };
  for (const Case& c : cases) {
    ControllerState state;
    state.x = c.x;
    state.y = c.y;
    window.controllers = {state};
    input.Poll();
    EXPECT_DOUBLE_EQ(input.Record().axisX, c.axisX) << c.x;
    EXPECT_DOUBLE_EQ(input.Record().axisY, c.axisY) << c.y;
    EXPECT_EQ(input.Record().dirChanged[kDirRight], c.x > 200);
    EXPECT_EQ(input.Record().dirChanged[kDirUp], c.y < -200);
  }
  // A held button raises its change flag every frame and never a level.
  ControllerState pressed;
  pressed.buttons[0] = true;
  window.controllers = {pressed, ControllerState{}};
  for (int frame = 0; frame < 3; ++frame) {
    input.Poll();
    EXPECT_EQ(input.Record().btnChanged[kButtonDecide], 1);
    EXPECT_EQ(input.Record().btnHeld[kButtonDecide], 0);
    EXPECT_EQ(input.Record().btnChanged[kButtonSpace], 0);
  }
}

}  // namespace
}  // namespace tamiru
