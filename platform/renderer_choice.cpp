/*
 * Feeds the renderer choice: turns the TAMIRU_RENDERER value into a request, matches an OpenGL
 * renderer string against software rasteriser names, and probes a device directory for GPU nodes;
 * the three functions share no state.
 */
#include "platform/renderer_choice.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace tamiru {

RendererRequest ParseRendererRequest(const char* value, std::string* warning) {
  // An empty value counts as unset, so it gives no warning.
  if (value == nullptr || *value == '\0')
    return RendererRequest::kAutomatic;
  const std::string_view text(value);
  if (text == "software")
    return RendererRequest::kSoftware;
  if (text == "gpu")
    return RendererRequest::kGpu;
  *warning = "TAMIRU_RENDERER=" + std::string(text) +
             " is neither software nor gpu; the renderer is chosen automatically";
  return RendererRequest::kAutomatic;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  // Matching a lowered copy lets any capitalisation count; the unsigned char keeps tolower defined
  // for bytes above 127.
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's gallium rasterisers, its classic one ("Software Rasterizer"), and the names it gives
  // them in some builds.
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (lower.find(name) != std::string::npos)
      return true;
  }
  return false;
}

bool HasGpuDeviceNode(const std::string& devDirectory) {
  struct stat info {};
  for (const char* node : {"/nvidiactl", "/dxg"}) {
    if (stat((devDirectory + node).c_str(), &info) == 0)
      return true;
  }
  // The deleter closes the directory on every return.
  std::unique_ptr<DIR, int (*)(DIR*)> dri(opendir((devDirectory + "/dri").c_str()), closedir);
  if (dri == nullptr)
    return false;
  while (const dirent* entry = readdir(dri.get())) {
    // Skips ".", ".." and hidden entries; any other entry counts, whatever its type.
    if (entry->d_name[0] != '.')
      return true;
  }
  return false;
}

}  // namespace tamiru
