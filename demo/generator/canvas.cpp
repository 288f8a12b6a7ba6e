/*
 * A small software rasterizer. Paints are functions from a point to a colour, and a Mask holds
 * float coverage that can be blurred. A Canvas holds premultiplied float pixels. Fill visits each
 * pixel centre, maps it through scale and offset into shape space, and turns the shape's distance
 * there into coverage that Put blends by over, add or atop. Layers are combined with Draw, cut
 * with Clip, box-averaged by Shrunk and finally turned into 8-bit ARGB by ToPicture, which undoes
 * the premultiplication. FillMask and Draw work in plain pixel coordinates and ignore the
 * transform.
 */
#include "demo/generator/canvas.h"

#include <algorithm>
#include <cmath>

#include "demo/generator/exact_math.h"

namespace tamiru::demo {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Expects at least one stop, sorted by `at`. With stops {0, A} and {1, B}, t = 0.25 stops at i = 1
// and gives Mix(A, B, 0.25). Two stops at the same place have span 0, so the later colour wins. A
// t outside the stops takes the end colour.
Colour AlongStops(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().at)
    return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1);
    }
  }
  return stops.back().colour;
}

// Rounds to nearest, so 0.5 gives lround(127.5) = 128.
uint32_t ToByte(float v) {
  return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

Colour Hex(uint32_t rgb, float alpha) {
  return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f,
          static_cast<float>(rgb >> 8 & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

// t is not clamped: 0 gives `from`, 1 gives `to`, and values outside that range extrapolate.
Colour Mix(const Colour& from, const Colour& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Paint Solid(Colour colour) {
  return [colour](Point) { return colour; };
}

// t is the projection of p onto the from→to line, divided by its squared length, so it runs 0 at
// `from` and 1 at `to`. For from (0,10), to (0,30) and p.y = 20: 10·20 / 400 = 0.5. The 1e-6 floor
// keeps equal end points from dividing by zero.
Paint LinearGradient(Point from, Point to, std::vector<Stop> stops) {
  const float ex = to.x - from.x;
  const float ey = to.y - from.y;
  const float lengthSquared = std::max(ex * ex + ey * ey, 1e-6f);
  return [=, stops = std::move(stops)](Point p) {
    return AlongStops(stops, ((p.x - from.x) * ex + (p.y - from.y) * ey) / lengthSquared);
  };
}

Paint RadialGradient(Point centre, float radius, std::vector<Stop> stops) {
  return [=, stops = std::move(stops)](Point p) {
    return AlongStops(stops, Hypot(p.x - centre.x, p.y - centre.y) / radius);
  };
}

// Three box passes in each direction approximate a Gaussian. Each pass runs across every row and
// then down every column.
void Mask::Blur(int radius) {
  if (radius <= 0 || width <= 0 || height <= 0)
    return;
  std::vector<float> line;
  // `count` is the number of samples in a line, `stride` is the step between them, and `lines` and
  // `lineStride` pick each line's start. The line is copied first so that writes do not change
  // samples the window still needs.
  auto boxPass = [&](int count, int stride, int lines, int lineStride) {
    line.resize(static_cast<size_t>(count));
    for (int l = 0; l < lines; ++l) {
      float* base = coverage.data() + static_cast<size_t>(l) * lineStride;
      for (int i = 0; i < count; ++i)
        line[i] = base[static_cast<size_t>(i) * stride];
      // A running sum over the window; outside the mask counts as empty.
      float sum = 0;
      for (int i = -radius; i <= radius; ++i)
        sum += i >= 0 && i < count ? line[i] : 0;
      // After writing i, the sample at i - radius leaves and the one at i + radius + 1 enters, so
      // `sum` then covers i + 1's window. With radius 1 each output is its three neighbours
      // divided by 3.
      for (int i = 0; i < count; ++i) {
        base[static_cast<size_t>(i) * stride] = sum / static_cast<float>(2 * radius + 1);
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        if (leaving >= 0)
          sum -= line[leaving];
        if (entering < count)
          sum += line[entering];
      }
    }
  };
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(width, 1, height, width);
    boxPass(height, width, width, 1);
  }
}

Canvas::Canvas(int width, int height)
    : width(width),
      height(height),
      pixels(static_cast<size_t>(width) * height, Pixel{0, 0, 0, 0}) {}

void Canvas::SetTransform(float newScale, float newDx, float newDy) {
  scale = newScale;
  dx = newDx;
  dy = newDy;
}

Canvas Canvas::BlankLike() const {
  Canvas layer(width, height);
  layer.SetTransform(scale, dx, dy);
  return layer;
}

// `a` is the paint's alpha times coverage. Over is premultiplied source-over. Add sums colours and
// caps only alpha at 1. Atop paints in proportion to the alpha already there and leaves alpha
// unchanged, so empty pixels stay empty.
void Canvas::Put(Pixel& pixel, const Colour& colour, float coverage, Blend blend) const {
  const float a = Clamp01(colour.a) * coverage;
  if (a <= 0)
    return;
  switch (blend) {
    case Blend::kOver:
      pixel = {colour.r * a + pixel.r * (1 - a), colour.g * a + pixel.g * (1 - a),
               colour.b * a + pixel.b * (1 - a), a + pixel.a * (1 - a)};
      break;
    case Blend::kAdd:
      pixel = {pixel.r + colour.r * a, pixel.g + colour.g * a, pixel.b + colour.b * a,
               std::min(1.0f, pixel.a + a)};
      break;
    case Blend::kAtop: {
      const float s = a * pixel.a;
      pixel = {colour.r * s + pixel.r * (1 - a), colour.g * s + pixel.g * (1 - a),
               colour.b * s + pixel.b * (1 - a), pixel.a};
      break;
    }
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float soft, Blend blend) {
  // The fade runs over `band` pixels centred on the edge; smoothstep softens its ends.
  const float band = std::max(1.0f, soft * scale);
  // The bounds grow by half the soft band plus one pixel in shape units, so the outer fade is not
  // cut off.
  const Bounds b = shape.Box().Grown(soft / 2 + 1 / scale);
  const int left = std::max(0, static_cast<int>(std::floor(b.left * scale + dx)));
  const int top = std::max(0, static_cast<int>(std::floor(b.top * scale + dy)));
  const int right = std::min(width, static_cast<int>(std::ceil(b.right * scale + dx)) + 1);
  const int bottom = std::min(height, static_cast<int>(std::ceil(b.bottom * scale + dy)) + 1);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Point p{(static_cast<float>(x) + 0.5f - dx) / scale,
                    (static_cast<float>(y) + 0.5f - dy) / scale};
      const float distance = shape.Distance(p) * scale;
      // Coverage is 0.5 exactly on the edge. It is full once the distance falls to -band/2 and
      // zero at +band/2. With band 1, a centre 0.25 px outside gets t = 0.25.
      const float t = Clamp01(0.5f - distance / band);
      if (t <= 0)
        continue;
      // Smoothstep applies only to wide soft edges. A one-pixel edge keeps linear coverage as
      // plain antialiasing.
      const float coverage = band > 1.0f ? t * t * (3 - 2 * t) : t;
      Put(pixels[static_cast<size_t>(y) * width + x], paint(p), coverage, blend);
    }
  }
}

void Canvas::Fill(const Shape& shape, Colour colour, float soft, Blend blend) {
  Fill(shape, Solid(colour), soft, blend);
}

void Canvas::FillAll(const Paint& paint, Blend blend) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Point p{(static_cast<float>(x) + 0.5f - dx) / scale,
                    (static_cast<float>(y) + 0.5f - dy) / scale};
      Put(pixels[static_cast<size_t>(y) * width + x], paint(p), 1, blend);
    }
  }
}

// The mask sits at integer canvas pixels with no scale or offset, and the paint is sampled at
// canvas pixel centres.
void Canvas::FillMask(const Mask& mask, int x, int y, const Paint& paint, Blend blend) {
  for (int my = 0; my < mask.height; ++my) {
    const int py = y + my;
    if (py < 0 || py >= height)
      continue;
    for (int mx = 0; mx < mask.width; ++mx) {
      const int px = x + mx;
      const float coverage = mask.At(mx, my);
      if (px < 0 || px >= width || coverage <= 0)
        continue;
      const Point p{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
      Put(pixels[static_cast<size_t>(py) * width + px], paint(p), Clamp01(coverage), blend);
    }
  }
}

// Scales every pixel, colour and alpha alike, by the shape's coverage, using the same edge rule as
// Fill, so everything outside becomes transparent.
void Canvas::Clip(const Shape& shape, float soft) {
  const float band = std::max(1.0f, soft * scale);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Point p{(static_cast<float>(x) + 0.5f - dx) / scale,
                    (static_cast<float>(y) + 0.5f - dy) / scale};
      const float t = Clamp01(0.5f - shape.Distance(p) * scale / band);
      const float keep = band > 1.0f ? t * t * (3 - 2 * t) : t;
      Pixel& pixel = pixels[static_cast<size_t>(y) * width + x];
      pixel = {pixel.r * keep, pixel.g * keep, pixel.b * keep, pixel.a * keep};
    }
  }
}

// `other` must hold premultiplied pixels. Opacity scales its colour and alpha together before
// source-over.
void Canvas::Draw(const Canvas& other, int x, int y, float opacity) {
  for (int oy = 0; oy < other.height; ++oy) {
    const int py = y + oy;
    if (py < 0 || py >= height)
      continue;
    for (int ox = 0; ox < other.width; ++ox) {
      const int px = x + ox;
      if (px < 0 || px >= width)
        continue;
      const Pixel& src = other.pixels[static_cast<size_t>(oy) * other.width + ox];
      Pixel& dst = pixels[static_cast<size_t>(py) * width + px];
      const float a = src.a * opacity;
      dst = {src.r * opacity + dst.r * (1 - a), src.g * opacity + dst.g * (1 - a),
             src.b * opacity + dst.b * (1 - a), a + dst.a * (1 - a)};
    }
  }
}

Canvas Canvas::Shrunk(int factor) const {
  // Integer division drops the leftover rows and columns: 101 wide with factor 2 gives 50, and the
  // last column is ignored.
  Canvas small(width / factor, height / factor);
  const float share = 1.0f / static_cast<float>(factor * factor);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      // Premultiplied pixels average without darkening at the edges of what is drawn.
      Pixel sum{0, 0, 0, 0};
      for (int sy = y * factor; sy < (y + 1) * factor; ++sy) {
        for (int sx = x * factor; sx < (x + 1) * factor; ++sx) {
          const Pixel& p = pixels[static_cast<size_t>(sy) * width + sx];
          sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
        }
      }
      small.pixels[static_cast<size_t>(y) * small.width + x] = {sum.r * share, sum.g * share,
                                                                sum.b * share, sum.a * share};
    }
  }
  return small;
}

Picture Canvas::ToPicture() const {
  Picture picture{width, height, std::vector<Argb>(pixels.size())};
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Pixel& p = pixels[i];
    // Alpha is rounded first and colours are divided by that rounded value. For example, p.a = 0.5
    // gives byte 128 and divides by 128/255, so the colour bytes match the stored alpha.
    const uint32_t a = ToByte(p.a);
    if (a == 0)
      continue;  // fully transparent pixels are transparent black
    const float alpha = static_cast<float>(a) / 255.0f;
    picture.pixels[i] =
        a << 24 | ToByte(p.r / alpha) << 16 | ToByte(p.g / alpha) << 8 | ToByte(p.b / alpha);
  }
  return picture;
}

}  // namespace tamiru::demo
