#include <SDL.h>
#include <stdio.h>

#include <string>

#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

Uint32 IconFlags(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::kError: return SDL_MESSAGEBOX_ERROR;
    case DialogIcon::kWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// Message boxes as SDL shows them, owned by the game window once it exists. When no box can
// be shown at all (no display), the text goes to standard error and questions are answered no.
class SdlDialogs final : public Dialogs {
 public:
  explicit SdlDialogs(std::shared_ptr<SdlShared> sharedState) : shared(std::move(sharedState)) {}

  void Inform(std::string_view caption, std::string_view text, DialogIcon icon) override {
    std::string c(caption), t(text);
    if (SDL_ShowSimpleMessageBox(IconFlags(icon), c.c_str(), t.c_str(), shared->window) != 0) {
      fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    }
  }

  bool AskYesNo(std::string_view caption, std::string_view text, DialogIcon icon) override {
    std::string c(caption), t(text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
    };
    SDL_MessageBoxData data{IconFlags(icon), shared->window, c.c_str(), t.c_str(), 2, buttons,
                            nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
      fprintf(stderr, "%s: %s -> no (no box could be shown)\n", c.c_str(), t.c_str());
      return false;
    }
    return pressed == 1;
  }

 private:
  std::shared_ptr<SdlShared> shared;
};

}  // namespace

std::unique_ptr<Dialogs> MakeSdlDialogs(std::shared_ptr<SdlShared> shared) {
  return std::make_unique<SdlDialogs>(std::move(shared));
}

}  // namespace tamiru
