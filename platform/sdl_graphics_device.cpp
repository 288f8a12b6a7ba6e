#include <SDL.h>

#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

// The back buffer is an 800x600 picture. On a window it is a target texture that Present
// scales into the window with the aspect ratio kept (black bars); on a memory surface the
// surface itself is the back buffer.
class SdlGraphicsDevice final : public GraphicsDevice {
 public:
  SdlGraphicsDevice(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
      : renderer(renderer), surface(surface), width(width), height(height) {}

  ~SdlGraphicsDevice() override {
    if (target != nullptr) SDL_DestroyTexture(target);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }

  bool Init() {
    if (renderer == nullptr) return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (surface == nullptr) return MakeTarget();
    return true;
  }

  int Clear(Argb colour) override {
    if (!SelectBackBuffer()) return kDeviceLost;
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                           static_cast<Uint8>(colour >> 24));
    return SDL_RenderClear(renderer) == 0 ? kDeviceOk : kDeviceFail;
  }

  int BeginScene() override { return SelectBackBuffer() ? kDeviceOk : kDeviceLost; }
  int EndScene() override { return kDeviceOk; }

  int Present() override {
    if (surface != nullptr) return kDeviceOk;  // the memory surface is the picture
    if (target == nullptr) return kDeviceLost;
    SDL_SetRenderTarget(renderer, nullptr);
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
    if (surface != nullptr) return kDeviceOk;
    if (target != nullptr) SDL_DestroyTexture(target);
    target = nullptr;
    return MakeTarget() ? kDeviceOk : kDeviceNotReset;
  }

  bool ReadPixels(Picture* picture) override {
    if (!SelectBackBuffer()) return false;
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<size_t>(width) * height, 0);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                picture->pixels.data(), width * 4) == 0;
  }

 private:
  bool MakeTarget() {
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               width, height);
    return target != nullptr;
  }

  bool SelectBackBuffer() {
    if (surface != nullptr) return true;
    return target != nullptr && SDL_SetRenderTarget(renderer, target) == 0;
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

  SDL_Renderer* renderer;
  SDL_Surface* surface;
  SDL_Texture* target = nullptr;
  int width;
  int height;
};

}  // namespace

std::unique_ptr<GraphicsDevice> MakeSoftwareGraphicsDevice(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto device = std::make_unique<SdlGraphicsDevice>(renderer, surface, width, height);
  if (!device->Init()) return nullptr;
  return device;
}

std::unique_ptr<GraphicsDevice> MakeWindowGraphicsDevice(SDL_Window* window, int width,
                                                         int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED |
                                                              SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer == nullptr) return nullptr;
  auto device = std::make_unique<SdlGraphicsDevice>(renderer, nullptr, width, height);
  if (!device->Init()) return nullptr;
  return device;
}

}  // namespace tamiru
