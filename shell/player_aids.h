// The player's aids beyond the picture: the story's text on the clipboard (Shift+C), for
// dictionary tools and screen readers.
//
// While the clipboard is on, each message is put there as UTF-8 text once it has appeared
// whole, and each set of choices when the menu opens (one choice a line).
#ifndef TAMIRU_SHELL_PLAYER_AIDS_H_
#define TAMIRU_SHELL_PLAYER_AIDS_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"
#include "script/narration.h"

namespace tamiru {

class PlayerAids final : public Narration {
 public:
  explicit PlayerAids(Window& window) : window(window) {}

  // Turns the clipboard on or off; the new state.
  bool ToggleClipboard() { return clipboard = !clipboard; }
  bool ClipboardOn() const { return clipboard; }

  void MessageStarted(std::string_view text) override;
  void MessageFinished(std::string_view text) override;
  void ChoicesOpened(const std::vector<std::string>& choices) override;
  void ScreenOpened(std::string_view name) override;
  void Pointed(std::string_view item) override;
  void BoxShown(std::string_view caption, std::string_view text) override;

 private:
  // Puts the text on the clipboard when it is on (a refusal is said once on standard error).
  void ToClipboard(std::string_view text);

  Window& window;
  bool clipboard = false;
  bool clipboardRefusalSaid = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_PLAYER_AIDS_H_
