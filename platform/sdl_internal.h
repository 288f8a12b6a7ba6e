// Pieces shared by the platform's own implementations; not for use outside platform/.
#ifndef TAMIRU_PLATFORM_SDL_INTERNAL_H_
#define TAMIRU_PLATFORM_SDL_INTERNAL_H_

#include <memory>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/graphics_device.h"
#include "platform/window.h"

struct SDL_Window;

namespace tamiru {

// What the SDL window shares with the message boxes: the window they belong to.
struct SdlShared {
  SDL_Window* window = nullptr;
};

std::unique_ptr<Window> MakeSdlWindow(std::shared_ptr<SdlShared> shared);
std::unique_ptr<Dialogs> MakeSdlDialogs(std::shared_ptr<SdlShared> shared);

// A window that does not exist: waiting moves the virtual clock on.
std::unique_ptr<Window> MakeHeadlessWindow(VirtualClock& clock);
// Boxes nobody sees: OK at once, and "no" to every question.
std::unique_ptr<Dialogs> MakeNullDialogs();

// SDL's software renderer on a memory surface.
std::unique_ptr<GraphicsDevice> MakeSoftwareGraphicsDevice(int width, int height);
// A renderer on the window; the picture is drawn at width x height and scaled to the window.
std::unique_ptr<GraphicsDevice> MakeWindowGraphicsDevice(SDL_Window* window, int width,
                                                         int height);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_SDL_INTERNAL_H_
