#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

// The renderer and, when headless, the memory surface it draws into. Shared by the device and
// every texture it made, so that a texture released after its device still frees into a live
// renderer (SDL frees all textures with their renderer).
struct RendererHandle {
  RendererHandle(SDL_Renderer* renderer, SDL_Surface* surface)
      : renderer(renderer), surface(surface) {}
  ~RendererHandle() {
    if (renderer != nullptr)
      SDL_DestroyRenderer(renderer);
    if (surface != nullptr)
      SDL_FreeSurface(surface);
  }
  RendererHandle(const RendererHandle&) = delete;
  RendererHandle& operator=(const RendererHandle&) = delete;

  SDL_Renderer* renderer;
  SDL_Surface* surface;
};

// Static ARGB texels, blended by alpha and sampled nearest. Resetting the device re-creates
// only the back buffer's target, so these keep their texels through a Reset.
class SdlDeviceTexture final : public DeviceTexture {
 public:
  SdlDeviceTexture(std::shared_ptr<RendererHandle> owner,
                   SDL_Texture* texture,
                   int width,
                   int height)
      : owner(std::move(owner)), texture(texture), width(width), height(height) {}
  ~SdlDeviceTexture() override { SDL_DestroyTexture(texture); }

  int Width() const override { return width; }
  int Height() const override { return height; }

  bool Update(int x, int y, int w, int h, const Argb* pixels, int pitch) override {
    if (w == 0 || h == 0)
      return true;
    if (x < 0 || y < 0 || w < 0 || h < 0 || w > width - x || h > height - y || pitch < w ||
        pixels == nullptr) {
      return false;
    }
    SDL_Rect rect{x, y, w, h};
    return SDL_UpdateTexture(texture, &rect, pixels, pitch * 4) == 0;
  }

  const std::shared_ptr<RendererHandle> owner;
  SDL_Texture* const texture;

 private:
  int width;
  int height;
};

// Positions beyond this distance from the picture are cut off before SDL sees them: SDL turns
// positions into integers (and the software rasteriser into fixed point), which large values
// would overflow. Nothing this far out is visible.
constexpr float kGuardBand = 4096.0f;

// One corner of a polygon being clipped.
struct ClipVertex {
  float x, y, u, v;
};

// Cuts the convex polygon `in` to the side of the line where `Inside` holds (Sutherland-
// Hodgman). Texture coordinates are interpolated linearly, which is exact for the affine
// mapping of a quad.
template <typename Inside, typename Cross>
std::vector<ClipVertex> ClipPolygon(const std::vector<ClipVertex>& in, Inside inside, Cross cross) {
  std::vector<ClipVertex> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % in.size()];
    bool aIn = inside(a);
    bool bIn = inside(b);
    if (aIn)
      out.push_back(a);
    if (aIn != bIn) {
      float t = cross(a, b);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                     a.v + (b.v - a.v) * t});
    }
  }
  return out;
}

// The back buffer is an 800x600 picture. On a window it is a target texture that Present
// scales into the window with the aspect ratio kept (black bars); on a memory surface the
// surface itself is the back buffer.
class SdlGraphicsDevice final : public GraphicsDevice {
 public:
  SdlGraphicsDevice(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
      : owner(std::make_shared<RendererHandle>(renderer, surface)),
        renderer(renderer),
        surface(surface),
        width(width),
        height(height) {}

  ~SdlGraphicsDevice() override {
    if (target != nullptr)
      SDL_DestroyTexture(target);
  }

  bool Init() {
    if (renderer == nullptr)
      return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (surface == nullptr)
      return MakeTarget();
    return true;
  }

  int Clear(Argb colour) override {
    if (!SelectBackBuffer())
      return kDeviceLost;
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                           static_cast<Uint8>(colour >> 24));
    return SDL_RenderClear(renderer) == 0 ? kDeviceOk : kDeviceFail;
  }

  int BeginScene() override { return SelectBackBuffer() ? kDeviceOk : kDeviceLost; }
  int EndScene() override { return kDeviceOk; }

  int Present() override {
    if (surface != nullptr)
      return kDeviceOk;  // the memory surface is the picture
    if (target == nullptr)
      return kDeviceLost;
    SDL_SetRenderTarget(renderer, nullptr);
    targetSelected = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Rect shown = FitRect(outW, outH);
    SDL_RenderCopy(renderer, target, nullptr, &shown);
    SDL_RenderPresent(renderer);
    return kDeviceOk;
  }

  int Reset() override {
    if (surface != nullptr)
      return kDeviceOk;
    if (target != nullptr)
      SDL_DestroyTexture(target);
    target = nullptr;
    targetSelected = false;
    return MakeTarget() ? kDeviceOk : kDeviceNotReset;
  }

  bool ReadPixels(Picture* picture) override {
    if (!SelectBackBuffer())
      return false;
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<size_t>(width) * height, 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels.data(),
                             width * 4) != 0) {
      return false;
    }
    // The picture shown has no alpha (the back buffer is in the display's format); what
    // blending left in the target's alpha channel is not part of it.
    for (Argb& pixel : picture->pixels)
      pixel |= 0xFF000000u;
    return true;
  }

  std::unique_ptr<DeviceTexture> CreateTexture(int w, int h) override {
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide)
      return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr)
      return nullptr;
    auto made = std::make_unique<SdlDeviceTexture>(owner, texture, w, h);
    // Accelerated renderers leave new textures undefined; the software one zeroes them.
    std::vector<Argb> clear(static_cast<size_t>(w) * h, 0);
    if (SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0 ||
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) != 0 ||
        !made->Update(0, 0, w, h, clear.data(), w)) {
      return nullptr;
    }
    return made;
  }

  int PrepareFrame() override {
    if (!SelectBackBuffer())
      return kDeviceLost;
    // Blending and modulation belong to each texture (set when it is made, the colour with
    // every quad); what is left is the viewport and the clip.
    if (SDL_RenderSetViewport(renderer, nullptr) != 0)
      return kDeviceFail;
    return SDL_RenderSetClipRect(renderer, nullptr) == 0 ? kDeviceOk : kDeviceFail;
  }

  int DrawQuad(DeviceTexture& deviceTexture, const Quad& quad, Argb colour) override {
    // Every texture of this interface comes from this implementation.
    auto& texture = static_cast<SdlDeviceTexture&>(deviceTexture);
    if (texture.owner != owner)
      return kDeviceFail;
    if (!SelectBackBuffer())
      return kDeviceLost;
    for (const QuadVertex& corner : quad) {
      if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.u) ||
          !std::isfinite(corner.v)) {
        return kDeviceOk;  // nowhere on the picture
      }
    }
    // A texel times alpha 0 leaves the picture as it is.
    if ((colour >> 24) == 0)
      return kDeviceOk;
    bool axisAligned = quad[0].y == quad[1].y && quad[2].y == quad[3].y && quad[0].x == quad[2].x &&
                       quad[1].x == quad[3].x && quad[0].v == quad[1].v && quad[2].v == quad[3].v &&
                       quad[0].u == quad[2].u && quad[1].u == quad[3].u;
    return axisAligned ? CopyRectangle(texture, quad, colour)
                       : DrawTriangles(texture, quad, colour);
  }

 private:
  static constexpr int kMaxTextureSide = 8192;

  bool MakeTarget() {
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    return target != nullptr;
  }

  bool SelectBackBuffer() {
    if (surface != nullptr)
      return true;
    if (target == nullptr)
      return false;
    if (!targetSelected)
      targetSelected = SDL_SetRenderTarget(renderer, target) == 0;
    return targetSelected;
  }

  // First pixel whose centre lies at or right of `edge`, the rule every renderer applies to
  // the left and top edges of a rectangle (its right and bottom edges are exclusive).
  // Kept within a range SDL's integer rectangles hold, far outside any picture.
  static double PixelEdge(double edge) {
    constexpr double kLimit = 1 << 20;
    return std::clamp(std::ceil(edge - 0.5), -kLimit, kLimit);
  }

  // A run of texels and the pixels they cover along one axis.
  struct Piece {
    int texel;   // first texel
    int texels;  // texels in the run
    int start;   // first pixel
    int length;  // pixels
  };

  // Splits a span of `length` pixels from `start`, showing `texels` texels from `first` (in
  // reverse when mirrored), into pieces that lie within [0, limit): the whole texels that show,
  // at their scale, and alone each texel that an edge of the picture cuts. Returns the count
  // (0 when nothing shows).
  static int SplitSpan(int start,
                       int length,
                       int first,
                       int texels,
                       int limit,
                       bool mirrored,
                       Piece pieces[3]) {
    const double scale = static_cast<double>(length) / texels;
    // Pixel where texel j (in drawing order) begins.
    auto edge = [&](int j) { return start + static_cast<int>(std::lround(j * scale)); };
    const int visibleFrom = std::max(start, 0);
    const int visibleTo = std::min(start + length, limit);
    if (visibleTo <= visibleFrom)
      return 0;
    int from = std::clamp(static_cast<int>((visibleFrom - start) / scale), 0, texels - 1);
    while (from + 1 < texels && edge(from + 1) <= visibleFrom)
      ++from;
    while (from > 0 && edge(from) > visibleFrom)
      --from;
    int to = std::clamp(static_cast<int>(std::ceil((visibleTo - start) / scale)), from + 1, texels);
    while (to > from + 1 && edge(to - 1) >= visibleTo)
      --to;
    while (to < texels && edge(to) < visibleTo)
      ++to;
    auto texelOf = [&](int j, int count) {
      return mirrored ? first + texels - j - count : first + j;
    };
    int count = 0;
    if (edge(from) < visibleFrom) {  // cut by the near edge
      int end = std::min(edge(from + 1), visibleTo);
      pieces[count++] = {texelOf(from, 1), 1, visibleFrom, end - visibleFrom};
      ++from;
    }
    if (to > from && edge(to) > visibleTo) {  // cut by the far edge
      int begin = std::max(edge(to - 1), visibleFrom);
      pieces[count++] = {texelOf(to - 1, 1), 1, begin, visibleTo - begin};
      --to;
    }
    if (to > from)
      pieces[count++] = {texelOf(from, to - from), to - from, edge(from), edge(to) - edge(from)};
    return count;
  }

  // A rectangle with the texels of a rectangle: SDL's copy, exact in every renderer. The
  // colour becomes the texture's modulation for this one copy.
  int CopyRectangle(SdlDeviceTexture& texture, const Quad& quad, Argb colour) {
    double left = PixelEdge(std::min(quad[0].x, quad[1].x));
    double right = PixelEdge(std::max(quad[0].x, quad[1].x));
    double top = PixelEdge(std::min(quad[0].y, quad[2].y));
    double bottom = PixelEdge(std::max(quad[0].y, quad[2].y));
    if (right <= left || bottom <= top)
      return kDeviceOk;
    int tw = texture.Width();
    int th = texture.Height();
    auto texel = [](float coordinate, int size) {
      return static_cast<int>(std::lround(std::clamp(coordinate, 0.0f, 1.0f) * size));
    };
    int u0 = texel(quad[0].u, tw), u1 = texel(quad[1].u, tw);
    int v0 = texel(quad[0].v, th), v1 = texel(quad[2].v, th);
    SDL_Rect source{std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    if (source.w == 0 || source.h == 0)
      return kDeviceOk;
    SDL_Rect destination{static_cast<int>(left), static_cast<int>(top),
                         static_cast<int>(right - left), static_cast<int>(bottom - top)};
    int flip = SDL_FLIP_NONE;
    if ((quad[1].x < quad[0].x) != (u1 < u0))
      flip |= SDL_FLIP_HORIZONTAL;
    if ((quad[2].y < quad[0].y) != (v1 < v0))
      flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture.texture, static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
    SDL_SetTextureAlphaMod(texture.texture, static_cast<Uint8>(colour >> 24));
    auto copy = [&](const SDL_Rect& from, const SDL_Rect& to) {
      return flip == SDL_FLIP_NONE ? SDL_RenderCopy(renderer, texture.texture, &from, &to)
                                   : SDL_RenderCopyEx(renderer, texture.texture, &from, &to, 0,
                                                      nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    bool scaled = destination.w != source.w || destination.h != source.h;
    bool inside = left >= 0 && top >= 0 && right <= width && bottom <= height;
    if (!scaled || inside)
      return copy(source, destination) == 0 ? kDeviceOk : kDeviceFail;
    // SDL's software renderer scales a rectangle that reaches past the picture through a
    // scratch surface of the rectangle's whole size, which a large scale makes huge. Only the
    // pieces that show are copied, each inside the picture.
    Piece across[3], down[3];
    int columns = SplitSpan(destination.x, destination.w, source.x, source.w, width,
                            (flip & SDL_FLIP_HORIZONTAL) != 0, across);
    int rows = SplitSpan(destination.y, destination.h, source.y, source.h, height,
                         (flip & SDL_FLIP_VERTICAL) != 0, down);
    int result = 0;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const Piece& x = across[column];
        const Piece& y = down[row];
        result |=
            copy({x.texel, y.texel, x.texels, y.texels}, {x.start, y.start, x.length, y.length});
      }
    }
    return result == 0 ? kDeviceOk : kDeviceFail;
  }

  // Any other quad: two triangles with the colour on every corner. The texture's own
  // modulation is reset, since SDL may have left a copy's colour behind on it.
  int DrawTriangles(SdlDeviceTexture& texture, const Quad& quad, Argb colour) {
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    SDL_Color vertexColour{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24)};
    auto vertex = [&](float x, float y, float u, float v) {
      return SDL_Vertex{
          {x, y}, vertexColour, {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)}};
    };
    bool inGuard = std::all_of(quad.begin(), quad.end(), [](const QuadVertex& c) {
      return std::abs(c.x) < kGuardBand && std::abs(c.y) < kGuardBand;
    });
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    if (inGuard) {
      for (const QuadVertex& c : quad)
        vertices.push_back(vertex(c.x, c.y, c.u, c.v));
      indices = {0, 1, 2, 1, 3, 2};
    } else {
      // The corners in order around the quad, cut to a band just outside the picture.
      std::vector<ClipVertex> polygon;
      for (int i : {0, 1, 3, 2})
        polygon.push_back({quad[i].x, quad[i].y, quad[i].u, quad[i].v});
      const float lo = -64.0f, right = static_cast<float>(width) + 64.0f,
                  bottom = static_cast<float>(height) + 64.0f;
      polygon = ClipPolygon(
          polygon, [&](const ClipVertex& c) { return c.x >= lo; },
          [&](const ClipVertex& a, const ClipVertex& b) { return (lo - a.x) / (b.x - a.x); });
      polygon = ClipPolygon(
          polygon, [&](const ClipVertex& c) { return c.x <= right; },
          [&](const ClipVertex& a, const ClipVertex& b) { return (right - a.x) / (b.x - a.x); });
      polygon = ClipPolygon(
          polygon, [&](const ClipVertex& c) { return c.y >= lo; },
          [&](const ClipVertex& a, const ClipVertex& b) { return (lo - a.y) / (b.y - a.y); });
      polygon = ClipPolygon(
          polygon, [&](const ClipVertex& c) { return c.y <= bottom; },
          [&](const ClipVertex& a, const ClipVertex& b) { return (bottom - a.y) / (b.y - a.y); });
      if (polygon.size() < 3)
        return kDeviceOk;
      for (const ClipVertex& c : polygon)
        vertices.push_back(vertex(c.x, c.y, c.u, c.v));
      for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
      }
    }
    int result = SDL_RenderGeometry(renderer, texture.texture, vertices.data(),
                                    static_cast<int>(vertices.size()), indices.data(),
                                    static_cast<int>(indices.size()));
    return result == 0 ? kDeviceOk : kDeviceFail;
  }

  SDL_Rect FitRect(int outW, int outH) const {
    // The largest rectangle of the picture's aspect ratio that fits, centred.
    SDL_Rect r{0, 0, outW, outH};
    if (static_cast<int64_t>(outW) * height > static_cast<int64_t>(outH) * width) {
      r.w = static_cast<int>(static_cast<int64_t>(outH) * width / height);
      r.x = (outW - r.w) / 2;
    } else {
      r.h = static_cast<int>(static_cast<int64_t>(outW) * height / width);
      r.y = (outH - r.h) / 2;
    }
    return r;
  }

  std::shared_ptr<RendererHandle> owner;
  SDL_Renderer* renderer;
  SDL_Surface* surface;
  SDL_Texture* target = nullptr;
  bool targetSelected = false;
  int width;
  int height;
};

}  // namespace

std::unique_ptr<GraphicsDevice> MakeSoftwareGraphicsDevice(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr)
    return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto device = std::make_unique<SdlGraphicsDevice>(renderer, surface, width, height);
  if (!device->Init())
    return nullptr;
  return device;
}

std::unique_ptr<GraphicsDevice> MakeWindowGraphicsDevice(SDL_Window* window,
                                                         int width,
                                                         int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer == nullptr)
    return nullptr;
  auto device = std::make_unique<SdlGraphicsDevice>(renderer, nullptr, width, height);
  if (!device->Init())
    return nullptr;
  return device;
}

}  // namespace tamiru
