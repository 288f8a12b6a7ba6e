#include "shell/player_aids.h"

#include <cstdio>

namespace tamiru {

void PlayerAids::MessageStarted(std::string_view) {}

void PlayerAids::MessageFinished(std::string_view text) {
  ToClipboard(text);
}

void PlayerAids::ChoicesOpened(const std::vector<std::string>& choices) {
  std::string lines;
  for (const std::string& choice : choices)
    lines += (lines.empty() ? "" : "\n") + choice;
  ToClipboard(lines);
}

void PlayerAids::ScreenOpened(std::string_view) {}

void PlayerAids::Pointed(std::string_view) {}

void PlayerAids::BoxShown(std::string_view, std::string_view) {}

void PlayerAids::ToClipboard(std::string_view text) {
  if (!clipboard || text.empty())
    return;
  if (!window.SetClipboardText(text) && !clipboardRefusalSaid) {
    clipboardRefusalSaid = true;
    std::fprintf(stderr, "tamiru: warning: the clipboard did not take the text\n");
  }
}

}  // namespace tamiru
