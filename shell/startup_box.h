// A box said before any game runs (no game installed, a folder that is not a game).
//
// A desktop run opens the window and draws the box in it as the game draws all its boxes, so
// that the Japanese text shows on any system with a Japanese font; when no window can be
// opened the platform's own boxes show it. A headless run records it as any box.
#ifndef TAMIRU_SHELL_STARTUP_BOX_H_
#define TAMIRU_SHELL_STARTUP_BOX_H_

#include <string_view>

#include "platform/platform.h"

namespace tamiru {

// Shows the error box and returns once the player dismissed it. Texts are UTF-8; `footnote`,
// when given, is a line drawn under the text in the window only (the box is recorded with its
// text alone).
void ShowStartupBox(Platform& platform, std::string_view caption, std::string_view text,
                    std::string_view footnote = {});

}  // namespace tamiru

#endif  // TAMIRU_SHELL_STARTUP_BOX_H_
