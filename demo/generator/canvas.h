// The picture the demo drawings are painted on: straight float colours in, premultiplied float
// pixels inside, 32-bit ARGB out.
//
// Shapes are filled through a paint (a colour as a function of position) with their edge
// anti-aliased over one pixel, or faded over a wider band for soft shapes and glows. A
// transform (a scale and a shift) maps drawing units to pixels, so the same drawing can be
// painted at another size, as the face pictures do with the standing figures.
#ifndef TAMIRU_DEMO_GENERATOR_CANVAS_H_
#define TAMIRU_DEMO_GENERATOR_CANVAS_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "demo/generator/shapes.h"
#include "platform/graphics_device.h"

namespace tamiru::demo {

// A straight (not premultiplied) colour, every channel 0..1.
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// 0xRRGGBB with an alpha.
Colour Hex(uint32_t rgb, float alpha = 1);
Colour Mix(const Colour& from, const Colour& to, float t);

using Paint = std::function<Colour(Point)>;

// One colour of a gradient, at `at` (0..1) along it.
struct Stop {
  float at = 0;
  Colour colour;
};

Paint Solid(Colour colour);
Paint LinearGradient(Point from, Point to, std::vector<Stop> stops);
Paint RadialGradient(Point centre, float radius, std::vector<Stop> stops);

// How a fill combines with what is there.
enum class Blend {
  kOver,  // painted over
  kAdd,   // light added (glows, highlights)
  kAtop,  // painted over, only where something is and as far as it is opaque (shading)
};

// Coverage of a box of pixels, 0..1, rows top to bottom (text, blurred shadows).
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  float& At(int x, int y) { return coverage[static_cast<size_t>(y) * width + x]; }
  float At(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
  // Blurs by three box passes of `radius` pixels each way, close to a Gaussian. The mask
  // keeps its size: grow it first when the blur must not be cut at the edges.
  void Blur(int radius);
};

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }

  // Drawing units to pixels: pixel = unit x scale + (dx, dy). Paints are given drawing units.
  void SetTransform(float scale, float dx, float dy);
  void ResetTransform() { SetTransform(1, 0, 0); }
  // A transparent canvas of the same size and transform: a layer to draw on and put back.
  Canvas BlankLike() const;

  // Fills the shape. `soft` widens the edge's fade from one pixel to that many drawing units.
  void Fill(const Shape& shape, const Paint& paint, float soft = 0, Blend blend = Blend::kOver);
  void Fill(const Shape& shape, Colour colour, float soft = 0, Blend blend = Blend::kOver);
  // Paints every pixel.
  void FillAll(const Paint& paint, Blend blend = Blend::kOver);
  // Paints through a mask whose top-left lies at pixel (x, y); the transform is not used.
  void FillMask(const Mask& mask, int x, int y, const Paint& paint, Blend blend = Blend::kOver);
  // Keeps only what lies inside the shape (its edge anti-aliased as a fill's).
  void Clip(const Shape& shape, float soft = 0);
  // Puts another canvas over this one with its top-left at pixel (x, y).
  void Draw(const Canvas& other, int x, int y, float opacity = 1);
  // A copy `factor` times smaller each way (the size divided, rounded down), each pixel the
  // average of the square of pixels it stands for; the transform is not kept.
  Canvas Shrunk(int factor) const;

  Picture ToPicture() const;

 private:
  struct Pixel {
    float r, g, b, a;  // premultiplied
  };

  void Put(Pixel& pixel, const Colour& colour, float coverage, Blend blend) const;

  int width;
  int height;
  float scale = 1;
  float dx = 0;
  float dy = 0;
  std::vector<Pixel> pixels;
};

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_CANVAS_H_
