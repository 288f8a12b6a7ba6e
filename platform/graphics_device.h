// Drawing into the 800x600 back buffer and showing it.
//
// One implementation over SDL_Renderer serves both runs: an accelerated (or software) renderer
// on the desktop window, and SDL's software renderer on a memory surface when headless.
#ifndef TAMIRU_PLATFORM_GRAPHICS_DEVICE_H_
#define TAMIRU_PLATFORM_GRAPHICS_DEVICE_H_

#include <cstdint>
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

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual int Clear(Argb colour) = 0;
  virtual int BeginScene() = 0;
  virtual int EndScene() = 0;
  // Shows the back buffer; kDeviceLost when the targets were lost.
  virtual int Present() = 0;
  // Re-creates what a lost device lost; 0 when the device works again.
  virtual int Reset() = 0;
  // The picture last drawn (the back buffer before Present, the shown one after).
  virtual bool ReadPixels(Picture* picture) = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_GRAPHICS_DEVICE_H_
