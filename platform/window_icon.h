// The program's window icon, drawn in code so that it needs no file at run time and does not
// depend on the game being played: a speech bubble with three dots (a story being told) on a
// rounded square shading from blossom pink to deep rose.
#ifndef TAMIRU_PLATFORM_WINDOW_ICON_H_
#define TAMIRU_PLATFORM_WINDOW_ICON_H_

#include "platform/graphics_device.h"

struct SDL_Window;

namespace tamiru {

// The icon's side in pixels; window managers scale it to the size they show.
inline constexpr int kWindowIconSide = 64;

// The icon as side x side ARGB pixels (not premultiplied), transparent around the rounded
// square, its edges smoothed. The drawing is made of shapes, so every size is drawn sharp (the
// installed icons of the desktop's menus are drawn from it at their sizes).
Picture DrawIcon(int side);

// The icon at kWindowIconSide.
Picture DrawWindowIcon();

// Gives `window` the icon. A window system that refuses it keeps its own icon.
void SetWindowIcon(SDL_Window* window);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_WINDOW_ICON_H_
