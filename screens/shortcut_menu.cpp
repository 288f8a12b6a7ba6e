/*
 * Runs the F12 overlay as a three-phase cycle, one step per frame while the machine shows it.
 * Build makes the layer set, Run turns the mouse and keys into input for the one-button panel, and
 * Close drops the set and hides the menu. The set exists only while the menu is open, so layers()
 * and NamedSets report nothing otherwise.
 */
#include "screens/shortcut_menu.h"

#include "screens/spoken_names.h"

namespace tamiru {
namespace {

constexpr const char* kBackground = "data/if/IF_shortcut_bg.png";
// The way back to the game, 193 x 32.
constexpr ButtonSpec kToGame = {1, "data/if/IF_shortcut_btn_togame", 599, 557, 792, 589};
// The layers are 0 for the background, 1 for the button (kToGame's layer) and 2 for the hover
// picture.
constexpr int32_t kHoverLayer = 2;

}  // namespace

void ShortcutMenu::Open() {
  // Pressing F12 again while the menu is open does not restart Build, so the set is not made a
  // second time.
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
      cursor.Reset();
      ctx.narration.ScreenOpened(spoken::kShortcutMenu);
      shortcutPhase = kRun;
      break;
    }
    case kRun: {
      // The mouse, or the keys: an arrow puts the cursor on the button, the decide key presses
      // it, C (the right click's key) closes the menu as a right click does.
      ButtonInput input = ButtonInput::FromFrame(ctx);
      const CursorStop stop = CursorStop::Of(kToGame);
      // A result of 0 or more means the cursor is on the single stop, so the input is pointed at
      // the button.
      if (cursor.Follow({&stop, 1}, ctx.Keys(), ctx.mouse) >= 0)
        input.PointAt(kToGame);
      if (cursor.moved())
        ctx.narration.Pointed(spoken::kToGame);
      if (ctx.mouse.RightClicked() || ctx.Keys().ButtonReleasedNow(kButtonC))
        input.Shortcut(kToGame);
      // A result of 0 plays the click sound. The set is dropped on the next frame, in Close.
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
  // The set is advanced on the Build frame too. After Close there is no set left to advance.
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
