#include "screens/shortcut_menu.h"

namespace tamiru {
namespace {

constexpr const char* kBackground = "data/if/IF_shortcut_bg.png";
// The way back to the game, 193 x 32.
constexpr ButtonSpec kToGame = {1, "data/if/IF_shortcut_btn_togame", 599, 557, 792, 589};
constexpr int32_t kHoverLayer = 2;

}  // namespace

void ShortcutMenu::Open() {
  if (!shortcutShown)
    shortcutPhase = kBuild;
  shortcutShown = 1;
}

void ShortcutMenu::Frame() {
  switch (shortcutPhase) {
    case kBuild: {
      set = ctx.NewLayerSet();
      set->CreateInterfaceLayer("", 800, 600).LoadPicture(kBackground);
      Layer& button =
          set->CreateInterfaceLayer("", kToGame.right - kToGame.left, kToGame.bottom - kToGame.top);
      button.LoadPicture(kToGame.Picture("_n.png"));
      PlaceLayer(button, kToGame.left, kToGame.top);
      set->CreateInterfaceLayer("", kToGame.right - kToGame.left, kToGame.bottom - kToGame.top);
      ShowLayer(*set, 0, ctx, true);
      ShowLayer(*set, kToGame.layer, ctx, true);
      ShowLayer(*set, kHoverLayer, ctx, false);
      panel.Reset();
      shortcutPhase = kRun;
      break;
    }
    case kRun: {
      // The keyboard is not polled while the menu is open (the screen under it is not run), so
      // the menu answers the mouse alone.
      ButtonInput input;
      input.x = ctx.mouse.mouseX;
      input.y = ctx.mouse.mouseY;
      input.pressed = ctx.mouse.leftDown != 0;
      input.released = ctx.mouse.LeftClicked();
      if (ctx.mouse.RightClicked())
        input.Shortcut(kToGame);
      if (panel.Frame(*set, {&kToGame, 1}, kHoverLayer, input, ctx) == 0) {
        ctx.sounds.Click();
        shortcutPhase = kClose;
      }
      break;
    }
    case kClose:
      set.reset();
      shortcutShown = 0;
      shortcutPhase = 0;
      break;
    default:
      break;
  }
  if (set) {
    for (int i = 0; i < ctx.UpdatesPerFrame(); ++i)
      set->UpdateAll();
  }
}

void ShortcutMenu::NamedSets(std::vector<NamedLayerSet>* sets) const {
  if (set)
    sets->emplace_back("shortcut", set.get());
}

}  // namespace tamiru
