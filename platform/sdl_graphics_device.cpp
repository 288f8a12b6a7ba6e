#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/renderer_choice.h"
#include "platform/sdl_internal.h"
#include "platform/texel_blend.h"

namespace tamiru {
namespace {

// The renderer and, when headless, the memory surface it draws into. Shared by the device and
// every texture it made, so that a texture released after its device still frees into a live
// renderer (SDL frees all textures with their renderer).
struct RendererHandle {
  RendererHandle(SDL_Renderer* renderer, SDL_Surface* surface, std::unique_ptr<Argb[]> pixels)
      : renderer(renderer), surface(surface), pixels(std::move(pixels)) {}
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
  std::unique_ptr<Argb[]> pixels;  // the surface's pixels, when it does not own them
};

// ARGB texels, blended by alpha and sampled nearest. Resetting the device re-creates only the
// back buffer's target, so these keep their texels through a Reset.
//
// On the software renderer a texture is streaming: its texels are then SDL's own surface, which
// the device reads to draw unscaled quads itself. Elsewhere a new texture's texels are undefined
// until written; they are cleared to transparent black only when something is drawn with them or
// written to part of them first, so a texture filled whole on creation is uploaded only once.
//
// A streaming texture keeps in memory only the part from its top-left corner to the last texel
// that is not transparent black (0): the texels past it are known to be 0. A picture tile at the
// right or bottom edge of a picture is mostly such texels (a full-screen layer's twelve 256x256
// tiles hold 800x600 texels of picture and 1024x768 in all), and every layer's memory is in
// its tiles. An unscaled copy draws the stored part alone: a texel of 0 blended over a pixel
// leaves it as it was, so the picture is the same. Any other quad first stores the texture
// whole, so SDL samples the same texels as it always did.
class SdlDeviceTexture final : public DeviceTexture {
 public:
  SdlDeviceTexture(std::shared_ptr<RendererHandle> owner,
                   SDL_Texture* texture,
                   int width,
                   int height,
                   bool streaming)
      : owner(std::move(owner)),
        texture(texture),
        streaming(streaming),
        width(width),
        height(height),
        defined(streaming) {}
  ~SdlDeviceTexture() override {
    if (texture != nullptr)
      SDL_DestroyTexture(texture);
  }

  int Width() const override { return width; }
  int Height() const override { return height; }

  bool Update(int x, int y, int w, int h, const Argb* pixels, int pitch) override {
    if (w == 0 || h == 0)
      return true;
    if (x < 0 || y < 0 || w < 0 || h < 0 || w > width - x || h > height - y || pitch < w ||
        pixels == nullptr) {
      return false;
    }
    if (streaming)
      return UpdateStored(x, y, w, h, pixels, pitch);
    if (!defined && (w != width || h != height) && !Define())
      return false;
    SDL_Rect rect{x, y, w, h};
    if (SDL_UpdateTexture(texture, &rect, pixels, pitch * 4) != 0)
      return false;
    defined = true;
    return true;
  }

  // Makes undefined texels transparent black; false when the device refused the upload.
  bool Define() {
    if (defined)
      return true;
    std::vector<Argb> clear(static_cast<size_t>(width) * height, 0);
    SDL_Rect rect{0, 0, width, height};
    defined = SDL_UpdateTexture(texture, &rect, clear.data(), width * 4) == 0;
    return defined;
  }

  // The texels a streaming texture keeps: storedWidth x storedHeight from the top-left corner,
  // in `texture` (null while every texel is 0).
  int StoredWidth() const { return storedWidth; }
  int StoredHeight() const { return storedHeight; }

  // Cuts the source rectangle of an unscaled, unmirrored copy to the stored part, and its
  // destination with it; false when none of the source is stored (the copy changes nothing).
  bool CutToStored(SDL_Rect* source, SDL_Rect* destination) const {
    const int right = std::min(source->x + source->w, storedWidth);
    const int bottom = std::min(source->y + source->h, storedHeight);
    if (right <= source->x || bottom <= source->y)
      return false;
    destination->w -= source->x + source->w - right;
    destination->h -= source->y + source->h - bottom;
    source->w = right - source->x;
    source->h = bottom - source->y;
    return true;
  }

  // Stores a streaming texture whole (for any quad but an unscaled copy); false when the
  // device refused a texture.
  bool StoreWhole() { return Store(width, height, /*keep=*/true); }

  const std::shared_ptr<RendererHandle> owner;
  SDL_Texture* texture;
  // Made with streaming access on the software renderer: SDL_LockTexture hands out the texels.
  const bool streaming;

 private:
  // A write into a streaming texture. A write of the whole texture replaces every texel: the
  // stored part becomes what its texels need. Any other write widens the stored part to take
  // what the block holds that is not 0; the block's zeros that fall outside it change nothing.
  bool UpdateStored(int x, int y, int w, int h, const Argb* pixels, int pitch) {
    const bool whole = x == 0 && y == 0 && w == width && h == height;
    int needWidth = whole ? 0 : storedWidth;
    int needHeight = whole ? 0 : storedHeight;
    for (int row = 0; row < h; ++row) {
      const Argb* line = pixels + static_cast<ptrdiff_t>(row) * pitch;
      int last = w;
      while (last > 0 && line[last - 1] == 0)
        --last;
      if (last > 0) {
        needWidth = std::max(needWidth, x + last);
        needHeight = std::max(needHeight, y + row + 1);
      }
    }
    if (!Store(needWidth, needHeight, /*keep=*/!whole))
      return false;
    const int cutWidth = std::min(w, storedWidth - x);
    const int cutHeight = std::min(h, storedHeight - y);
    if (cutWidth <= 0 || cutHeight <= 0)
      return true;
    SDL_Rect rect{x, y, cutWidth, cutHeight};
    return SDL_UpdateTexture(texture, &rect, pixels, pitch * 4) == 0;
  }

  // Makes the stored part needWidth x needHeight (never smaller than it is when `keep`, which
  // also keeps the stored texels); the texels added are 0.
  bool Store(int needWidth, int needHeight, bool keep) {
    if (keep) {
      needWidth = std::max(needWidth, storedWidth);
      needHeight = std::max(needHeight, storedHeight);
    }
    if (needWidth == 0 || needHeight == 0)
      needWidth = needHeight = 0;
    if (needWidth == storedWidth && needHeight == storedHeight)
      return true;
    SDL_Texture* made = nullptr;
    if (needWidth > 0) {
      // The software renderer zeroes a new texture's texels.
      made = SDL_CreateTexture(owner->renderer, SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_STREAMING, needWidth, needHeight);
      if (made == nullptr || SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND) != 0 ||
          SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest) != 0) {
        if (made != nullptr)
          SDL_DestroyTexture(made);
        return false;
      }
      if (keep && texture != nullptr && !CopyStored(made))
        return false;
    }
    if (texture != nullptr)
      SDL_DestroyTexture(texture);
    texture = made;
    storedWidth = needWidth;
    storedHeight = needHeight;
    return true;
  }

  // Copies the stored texels into the top-left corner of `larger`; destroys it on failure.
  bool CopyStored(SDL_Texture* larger) {
    void* texels = nullptr;
    int texelPitch = 0;
    SDL_Rect rect{0, 0, storedWidth, storedHeight};
    bool copied = SDL_LockTexture(texture, nullptr, &texels, &texelPitch) == 0;
    if (copied) {
      copied = SDL_UpdateTexture(larger, &rect, texels, texelPitch) == 0;
      SDL_UnlockTexture(texture);
    }
    if (!copied)
      SDL_DestroyTexture(larger);
    return copied;
  }

  int width;
  int height;
  bool defined;
  int storedWidth = 0;
  int storedHeight = 0;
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

// The back buffer is an 800x600 picture. With an accelerated renderer it is a target texture
// that Present scales into the window with the aspect ratio kept (black bars). With the software
// renderer it is a memory surface: the picture itself when headless, and on a window copied
// (scaled the same way) into the window's own surface by Present, which leaves SDL's window
// renderer out altogether.
class SdlGraphicsDevice final : public GraphicsDevice {
 public:
  // `window` is null for a memory surface nobody sees, or a target-texture back buffer.
  SdlGraphicsDevice(SDL_Renderer* renderer,
                    SDL_Surface* surface,
                    std::unique_ptr<Argb[]> surfacePixels,
                    SDL_Window* window,
                    UnscaledQuads unscaledQuads,
                    int width,
                    int height)
      : owner(std::make_shared<RendererHandle>(renderer, surface, std::move(surfacePixels))),
        renderer(renderer),
        surface(surface),
        window(window),
        blendUnscaledHere(unscaledQuads == UnscaledQuads::kOwnBlend),
        width(width),
        height(height) {}

  ~SdlGraphicsDevice() override {
    FinishWarmUp();
    if (target != nullptr)
      SDL_DestroyTexture(target);
  }

  bool Init() {
    if (renderer == nullptr)
      return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (surface == nullptr)
      return MakeTarget();
    // Copied into the window as it is, alpha dropped.
    return SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0;
  }

  // The first frame would otherwise pay for the first touch of every page of the back buffer
  // and of the window's shared-memory image, which on a virtual machine costs several
  // milliseconds each. A helper thread clears both (black) meanwhile, while the game loads its
  // fonts and waits for the first frame; the device waits for it before it uses either.
  // `backBufferReady`: the back buffer's memory was touched before (see BackBufferMemory).
  void WarmUp(bool backBufferReady) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    std::vector<std::pair<void*, size_t>> buffers;
    backBufferWarming = !backBufferReady;
    if (backBufferWarming)
      buffers.emplace_back(surface->pixels, static_cast<size_t>(surface->h) * surface->pitch);
    if (shown != nullptr)
      buffers.emplace_back(shown->pixels, static_cast<size_t>(shown->h) * shown->pitch);
    warmer = std::thread([buffers] {
      for (const auto& [pixels, size] : buffers)
        memset(pixels, 0, size);
    });
  }

  // Says on standard error, once, when the first frame reached the window (wall-clock time, so
  // that a caller who noted when it started the program can tell how long starting took).
  // Also says when the first picture with something of the game in it (a drawn quad, not only
  // a cleared colour) was presented.
  void ReportFirstPresent() { firstPresentReport = firstPictureReport = true; }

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
    if (surface != nullptr && window == nullptr)
      return kDeviceOk;  // the memory surface is the picture
    int result = surface != nullptr ? ShowSurface() : ShowTarget();
    if (result == kDeviceOk && firstPresentReport) {
      firstPresentReport = false;
      SayPresentedNow("first frame");
    }
    if (result == kDeviceOk && firstPictureReport && quadDrawn) {
      firstPictureReport = false;
      SayPresentedNow("first picture of the game");
    }
    quadDrawn = false;
    return result;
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
    // On the software renderer a texture is streaming, which costs it nothing and lets the
    // device read the texels; its texels are all 0 until written, so nothing is stored yet.
    const bool streaming = surface != nullptr;
    if (streaming)
      return std::make_unique<SdlDeviceTexture>(owner, nullptr, w, h, streaming);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr)
      return nullptr;
    auto made = std::make_unique<SdlDeviceTexture>(owner, texture, w, h, streaming);
    if (SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0 ||
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) != 0) {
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
    quadDrawn = quadDrawn || (colour >> 24) != 0;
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
    if (!texture.Define())
      return kDeviceFail;
    // Nor do texels that are all 0 (a streaming texture with nothing stored).
    if (texture.streaming && texture.StoredWidth() == 0)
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

  void FinishWarmUp() {
    if (warmer.joinable())
      warmer.join();
    backBufferWarming = false;
  }

  bool SelectBackBuffer() {
    if (surface != nullptr) {
      // The window's image may still be warming: only Present needs it.
      if (backBufferWarming)
        FinishWarmUp();
      return true;
    }
    if (target == nullptr)
      return false;
    if (!targetSelected)
      targetSelected = SDL_SetRenderTarget(renderer, target) == 0;
    return targetSelected;
  }

  // The target texture scaled into the window by the window's renderer.
  int ShowTarget() {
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

  // The memory surface copied into the window's surface (nearest pixel when the window is
  // larger, as the window's renderer would scale it), with black bars around it. The window's
  // surface is asked for each time, since SDL makes a new one when the window changes size.
  int ShowSurface() {
    FinishWarmUp();
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (shown == nullptr)
      return kDeviceLost;
    SDL_Rect fit = FitRect(shown->w, shown->h);
    if (fit.w != shown->w || fit.h != shown->h)
      SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    if (SDL_BlitScaled(surface, nullptr, shown, &fit) != 0 || SDL_UpdateWindowSurface(window) != 0)
      return kDeviceLost;
    return kDeviceOk;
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
    bool scaled = destination.w != source.w || destination.h != source.h;
    if (texture.streaming) {
      if (!scaled && flip == SDL_FLIP_NONE) {
        if (!texture.CutToStored(&source, &destination))
          return kDeviceOk;  // only texels of 0 there
      } else if (!texture.StoreWhole()) {
        return kDeviceFail;
      }
    }
    SDL_SetTextureColorMod(texture.texture, static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
    SDL_SetTextureAlphaMod(texture.texture, static_cast<Uint8>(colour >> 24));
    auto copy = [&](const SDL_Rect& from, const SDL_Rect& to) {
      return flip == SDL_FLIP_NONE ? SDL_RenderCopy(renderer, texture.texture, &from, &to)
                                   : SDL_RenderCopyEx(renderer, texture.texture, &from, &to, 0,
                                                      nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    if (!scaled && flip == SDL_FLIP_NONE && blendUnscaledHere && texture.streaming)
      return BlendUnscaled(texture, source, destination, colour);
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

  // The unscaled copy of CopyRectangle on the memory surface, blended here row by row with the
  // arithmetic of SDL's blitters (platform/texel_blend.h): the same pixels, several times faster
  // for a texture drawn at partial opacity. Cut to the picture as SDL's blit cuts it.
  int BlendUnscaled(SdlDeviceTexture& texture,
                    const SDL_Rect& source,
                    const SDL_Rect& destination,
                    Argb colour) {
    const int left = std::max(destination.x, 0);
    const int top = std::max(destination.y, 0);
    const int right = std::min(destination.x + destination.w, width);
    const int bottom = std::min(destination.y + destination.h, height);
    if (right <= left || bottom <= top)
      return kDeviceOk;
    // Whatever SDL still holds for the surface is drawn before these pixels change.
    SDL_RenderFlush(renderer);
    void* texels = nullptr;
    int texelPitch = 0;
    if (SDL_LockTexture(texture.texture, nullptr, &texels, &texelPitch) != 0)
      return kDeviceFail;
    const auto* texelBytes = static_cast<const uint8_t*>(texels);
    auto* pixelBytes = static_cast<uint8_t*>(surface->pixels);
    const int firstTexel = source.x + (left - destination.x);
    for (int y = top; y < bottom; ++y) {
      const auto* from = reinterpret_cast<const Argb*>(
          texelBytes + static_cast<ptrdiff_t>(source.y + (y - destination.y)) * texelPitch);
      auto* to = reinterpret_cast<Argb*>(pixelBytes + static_cast<ptrdiff_t>(y) * surface->pitch);
      BlendTexels(from + firstTexel, to + left, right - left, colour);
    }
    SDL_UnlockTexture(texture.texture);
    return kDeviceOk;
  }

  // Any other quad: two triangles with the colour on every corner. The texture's own
  // modulation is reset, since SDL may have left a copy's colour behind on it.
  int DrawTriangles(SdlDeviceTexture& texture, const Quad& quad, Argb colour) {
    if (texture.streaming && !texture.StoreWhole())
      return kDeviceFail;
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
  SDL_Window* window;
  // Unscaled, unmirrored quads on the memory surface are blended by BlendUnscaled.
  bool blendUnscaledHere;
  bool firstPresentReport = false;
  bool firstPictureReport = false;
  bool quadDrawn = false;  // since the last present

  // Says on standard error when `what` was presented, on the wall clock (so that a caller who
  // noted when it started the program can tell how long it took).
  static void SayPresentedNow(const char* what) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(stderr, "tamiru: %s presented at %lld.%06ld s (wall clock)\n", what,
            static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
  }
  std::thread warmer;  // see WarmUp
  bool backBufferWarming = false;  // the warmer touches the back buffer too
  SDL_Texture* target = nullptr;
  bool targetSelected = false;
  int width;
  int height;
};

// SDL's software renderer drawing into a new memory surface; `window`, when given, is where
// Present shows it, and the device clears the surface and the window's image in the background
// (see WarmUp) instead of SDL clearing the surface here.
std::unique_ptr<SdlGraphicsDevice> MakeSurfaceDevice(SDL_Window* window,
                                                     UnscaledQuads unscaledQuads,
                                                     int width,
                                                     int height,
                                                     BackBufferMemory* memory = nullptr) {
  std::unique_ptr<Argb[]> pixels;
  SDL_Surface* surface = nullptr;
  bool backBufferReady = false;
  if (window != nullptr) {
    if (memory != nullptr)
      pixels = memory->Take(width, height);
    backBufferReady = pixels != nullptr;
    if (!backBufferReady)
      pixels = std::make_unique_for_overwrite<Argb[]>(static_cast<size_t>(width) * height);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4,
                                                 SDL_PIXELFORMAT_ARGB8888);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  if (surface == nullptr)
    return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto device = std::make_unique<SdlGraphicsDevice>(renderer, surface, std::move(pixels), window,
                                                    unscaledQuads, width, height);
  if (!device->Init())
    return nullptr;
  if (window != nullptr)
    device->WarmUp(backBufferReady);
  return device;
}

bool LikelyDrawnInSoftware() {
  std::string warning;
  const RendererRequest request = ParseRendererRequest(getenv("TAMIRU_RENDERER"), &warning);
  return request == RendererRequest::kSoftware ||
         (request != RendererRequest::kGpu && !HasGpuDeviceNode("/dev"));
}

// The OpenGL renderer string (GL_RENDERER) of an SDL renderer that draws with OpenGL, read in
// the context SDL made current for it; empty for any other renderer.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).substr(0, 6) != "opengl") {
    return "";
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

BackBufferMemory::BackBufferMemory(int width, int height)
    : preparedWidth(width), preparedHeight(height) {
  if (width <= 0 || height <= 0 || !LikelyDrawnInSoftware())
    return;
  const size_t count = static_cast<size_t>(width) * height;
  pixels = std::make_unique_for_overwrite<Argb[]>(count);
  toucher = std::thread([memory = pixels.get(), count] {
    memset(memory, 0, count * sizeof(Argb));
  });
}

BackBufferMemory::~BackBufferMemory() {
  Finish();
}

void BackBufferMemory::Finish() {
  if (toucher.joinable())
    toucher.join();
}

std::unique_ptr<Argb[]> BackBufferMemory::Take(int width, int height) {
  Finish();
  if (width != preparedWidth || height != preparedHeight)
    return nullptr;
  return std::move(pixels);
}

std::unique_ptr<GraphicsDevice> MakeSoftwareGraphicsDevice(int width,
                                                           int height,
                                                           UnscaledQuads unscaledQuads) {
  return MakeSurfaceDevice(nullptr, unscaledQuads, width, height);
}

std::unique_ptr<GraphicsDevice> MakeWindowGraphicsDevice(SDL_Window* window,
                                                         int width,
                                                         int height,
                                                         bool verbose,
                                                         BackBufferMemory* memory) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  std::string warning;
  const RendererRequest request = ParseRendererRequest(getenv("TAMIRU_RENDERER"), &warning);
  if (!warning.empty())
    fprintf(stderr, "tamiru: %s\n", warning.c_str());

  // An accelerated renderer when one is asked for, or when the machine may have a GPU and
  // OpenGL turns out not to be a software rasteriser.
  SDL_Renderer* accelerated = nullptr;
  std::string reason;
  auto makeAccelerated = [&] {
    accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (accelerated == nullptr)
      reason = std::string("no accelerated renderer could be made: ") + SDL_GetError();
    return accelerated != nullptr;
  };
  if (request == RendererRequest::kSoftware) {
    reason = "TAMIRU_RENDERER=software";
  } else if (request == RendererRequest::kGpu) {
    if (makeAccelerated())
      reason = "TAMIRU_RENDERER=gpu";
  } else if (!HasGpuDeviceNode("/dev")) {
    reason = "no GPU: no graphics device in /dev/dri";
  } else if (makeAccelerated()) {
    const std::string gl = GlRendererName(accelerated);
    if (IsSoftwareRasteriser(gl)) {
      SDL_DestroyRenderer(accelerated);
      accelerated = nullptr;
      reason = "the GL renderer is " + gl + ", a software rasteriser";
    } else {
      reason = gl.empty() ? "an accelerated renderer" : "the GL renderer is " + gl;
    }
  }

  std::unique_ptr<SdlGraphicsDevice> device;
  std::string kind = "software";
  if (accelerated != nullptr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(accelerated, &info);
    kind = std::string("gpu, ") + info.name;
    device = std::make_unique<SdlGraphicsDevice>(accelerated, nullptr, nullptr, nullptr,
                                                 UnscaledQuads::kOwnBlend, width, height);
    if (!device->Init()) {
      device.reset();
      reason += "; its back buffer could not be made";
      kind = "software";
    }
  }
  if (device == nullptr) {
    // SDL would otherwise draw the window's surface through an OpenGL texture of its own
    // ("framebuffer acceleration"): on a software rasteriser that costs more than it saves and
    // adds half a second to the start. The window's surface is then the window system's own
    // shared-memory image.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    device = MakeSurfaceDevice(window, UnscaledQuads::kOwnBlend, width, height, memory);
  }
  if (verbose) {
    fprintf(stderr, "tamiru: renderer: %s (%s)\n", device != nullptr ? kind.c_str() : "none",
            reason.c_str());
    if (device != nullptr)
      device->ReportFirstPresent();
  }
  return device;
}

}  // namespace tamiru
