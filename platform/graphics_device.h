// Drawing into the 800x600 back buffer and showing it.
//
// One implementation over SDL_Renderer serves both runs: an accelerated (or software) renderer
// on the desktop window, and SDL's software renderer on a memory surface when headless.
//
// Pictures reach the back buffer as textured quads: a DeviceTexture holds ARGB texels, and
// DrawQuad puts a four-cornered piece of it on the picture, multiplied by one ARGB colour
// (colour and alpha) and blended over what is there by its alpha. Texels are sampled nearest;
// a quad whose corners lie on whole pixels and whose size equals its texel rectangle puts each
// texel exactly on one pixel (pixel centres are at +0.5, with no half-pixel shift).
#ifndef TAMIRU_PLATFORM_GRAPHICS_DEVICE_H_
#define TAMIRU_PLATFORM_GRAPHICS_DEVICE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tamiru {

// A colour as 32-bit ARGB, alpha in the top byte.
using Argb = uint32_t;

// Result codes of the device, passed on unchanged like the original's graphics results.
// 0 is success; negative values are failures.
inline constexpr int kDeviceOk = 0;
inline constexpr int kDeviceFail = -2147467259;      // the general failure code (E_FAIL)
inline constexpr int kDeviceLost = -2005530520;      // the picture's targets were lost
inline constexpr int kDeviceNotReset = -2005530519;  // lost, and ready to be re-created

// A picture read back from the device: width x height ARGB pixels, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Argb> pixels;
};

// One corner of a quad: a position in picture pixels and a texture coordinate, 0..1 across
// the texture.
struct QuadVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
};

// The four corners of a quad in the order top-left, top-right, bottom-left, bottom-right (as
// the picture lies in the texture; after a rotation they may lie anywhere on the screen).
using Quad = std::array<QuadVertex, 4>;

// ARGB texels on the device, transparent black when made. Textures stay valid across a
// Reset of their device; a texture may outlive the device object that made it (it then only
// frees its memory).
class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Writes a width x height block of texels with its top-left corner at (x, y). `pitch` is
  // the distance between the starts of two rows of `pixels`, in pixels. False when the block
  // does not lie inside the texture or the device refuses it.
  virtual bool Update(int x, int y, int width, int height, const Argb* pixels, int pitch) = 0;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual int Clear(Argb colour) = 0;
  virtual int BeginScene() = 0;
  virtual int EndScene() = 0;
  // Shows the back buffer; kDeviceLost when the targets were lost.
  virtual int Present() = 0;
  // Re-creates what a lost device lost; 0 when the device works again. Textures keep their
  // texels.
  virtual int Reset() = 0;
  // The picture last drawn (the back buffer before Present, the shown one after), opaque.
  virtual bool ReadPixels(Picture* picture) = 0;

  // A width x height ARGB texture, transparent black; null when the device cannot make one.
  virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height) = 0;
  // The drawing state every quad relies on: the whole back buffer as viewport, no clipping,
  // source-alpha blending, texture x colour modulation. Set before each list of quads.
  virtual int PrepareFrame() = 0;
  // Draws the quad with the texels of `texture` (made by this device), each multiplied by
  // `colour` in colour and alpha, blended by alpha: colour = src x srcA + dst x (1 - srcA).
  virtual int DrawQuad(DeviceTexture& texture, const Quad& quad, Argb colour) = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_GRAPHICS_DEVICE_H_
