// The shortcut menu: a one-button overlay that F12 opens over any screen from the title on.
//
// While it is open the screen under it stands still (it is neither run nor advanced) and stays
// drawn below the menu; the menu's button (by the mouse, or by the keys: an arrow puts the
// cursor on it, the decide key presses it) or a right click (or C) closes it again.
#ifndef TAMIRU_SCREENS_SHORTCUT_MENU_H_
#define TAMIRU_SCREENS_SHORTCUT_MENU_H_

#include <cstdint>
#include <memory>

#include "screens/buttons.h"
#include "screens/key_cursor.h"
#include "screens/screen.h"
#include "screens/screen_context.h"

namespace tamiru {

class ShortcutMenu {
 public:
  // The menu's phases.
  static constexpr int32_t kBuild = 1;
  static constexpr int32_t kRun = 2;
  static constexpr int32_t kClose = 3;

  explicit ShortcutMenu(ScreenContext& ctx) : ctx(ctx) {}

  // The F12 key: opens the menu unless it is already shown.
  void Open();
  // One frame of the open menu.
  void Frame();
  bool shown() const { return shortcutShown != 0; }
  LayerManager* layers() const { return set.get(); }
  void NamedSets(std::vector<NamedLayerSet>* sets) const;

  int32_t shortcutPhase = 0;
  int32_t shortcutShown = 0;

 private:
  ScreenContext& ctx;
  std::unique_ptr<LayerManager> set;
  ButtonPanel panel;
  KeyCursor cursor;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SHORTCUT_MENU_H_
