// Which renderer draws the game window: SDL's software renderer or an accelerated (GPU) one.
//
// An accelerated renderer only pays on a real GPU. Where OpenGL is a software rasteriser (Mesa's
// llvmpipe or softpipe: a machine or a virtual display without a GPU), SDL's software renderer
// shows the same picture with a fraction of the memory and processor time, and starts several
// hundred milliseconds sooner. The environment variable TAMIRU_RENDERER (software or gpu)
// overrides the choice.
#ifndef TAMIRU_PLATFORM_RENDERER_CHOICE_H_
#define TAMIRU_PLATFORM_RENDERER_CHOICE_H_

#include <string>
#include <string_view>

namespace tamiru {

enum class RendererRequest { kAutomatic, kSoftware, kGpu };

// What TAMIRU_RENDERER's value (null when it is not set) asks for. An unknown value asks for the
// automatic choice and sets `warning` to a one-line explanation; otherwise `warning` is left as
// it was.
RendererRequest ParseRendererRequest(const char* value, std::string* warning);

// True when an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// True when `devDirectory` (normally /dev) holds the device node of a GPU: anything in dri/
// (Mesa's and most kernel drivers), nvidiactl (NVIDIA's own driver) or dxg (WSL). Without one,
// OpenGL can only be a software rasteriser, which spares making a GL context to find out.
bool HasGpuDeviceNode(const std::string& devDirectory);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_RENDERER_CHOICE_H_
