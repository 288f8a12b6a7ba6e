#include "platform/window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tamiru {
namespace {

// Each pixel is the mean of kSamples x kSamples points, which smooths the shapes' edges.
constexpr int kSamples = 4;

struct Colour {
  double r = 0, g = 0, b = 0, a = 0;
};

// Whether (x, y) lies in the rectangle left..right x top..bottom with corners rounded to
// `radius`.
bool InRoundedRect(double x,
                   double y,
                   double left,
                   double top,
                   double right,
                   double bottom,
                   double radius) {
  if (x < left || x > right || y < top || y > bottom)
    return false;
  const double dx = std::max({left + radius - x, x - (right - radius), 0.0});
  const double dy = std::max({top + radius - y, y - (bottom - radius), 0.0});
  return dx * dx + dy * dy <= radius * radius;
}

bool InCircle(double x, double y, double cx, double cy, double radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Whether (x, y) lies in the triangle a, b, c (either winding).
bool InTriangle(double x,
                double y,
                double ax,
                double ay,
                double bx,
                double by,
                double cx,
                double cy) {
  auto side = [&](double px, double py, double qx, double qy) {
    return (qx - px) * (y - py) - (qy - py) * (x - px);
  };
  const double d1 = side(ax, ay, bx, by);
  const double d2 = side(bx, by, cx, cy);
  const double d3 = side(cx, cy, ax, ay);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// The colour at a point, in a 64 x 64 design space.
Colour ColourAt(double x, double y) {
  // Blossom pink at the top shading to deep rose at the bottom.
  const double t = std::clamp((y - 2) / 60, 0.0, 1.0);
  const Colour top{255, 150, 182, 255};
  const Colour bottom{183, 38, 96, 255};
  const Colour background{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, 255};
  const bool inBubble =
      InRoundedRect(x, y, 10, 13, 54, 41, 9) || InTriangle(x, y, 18, 38, 30, 38, 14, 52);
  const bool inDot =
      InCircle(x, y, 21, 27, 3.5) || InCircle(x, y, 32, 27, 3.5) || InCircle(x, y, 43, 27, 3.5);
  if (inDot)
    return bottom;
  if (inBubble)
    return Colour{255, 255, 255, 255};
  if (InRoundedRect(x, y, 2, 2, 62, 62, 13))
    return background;
  return Colour{};
}

}  // namespace

Picture DrawIcon(int side) {
  Picture icon;
  if (side <= 0)
    return icon;
  icon.width = side;
  icon.height = side;
  icon.pixels.resize(static_cast<size_t>(side) * side);
  const double scale = 64.0 / side;
  for (int py = 0; py < side; ++py) {
    for (int px = 0; px < side; ++px) {
      // Premultiplied sums, so that transparent samples do not darken the edges.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c =
              ColourAt((px + (sx + 0.5) / kSamples) * scale, (py + (sy + 0.5) / kSamples) * scale);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      Argb pixel = 0;
      if (a > 0) {
        auto channel = [&](double sum) {
          return static_cast<Argb>(std::clamp(std::lround(sum / a), 0L, 255L));
        };
        const Argb alpha = static_cast<Argb>(std::lround(a / (kSamples * kSamples)));
        pixel = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
      }
      icon.pixels[static_cast<size_t>(py) * side + px] = pixel;
    }
  }
  return icon;
}

Picture DrawWindowIcon() {
  return DrawIcon(kWindowIconSide);
}

void SetWindowIcon(SDL_Window* window) {
  Picture icon = DrawWindowIcon();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr)
    return;
  // SDL copies the pixels into the window system's icon; the surface is only lent.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace tamiru
