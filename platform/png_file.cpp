#include "platform/png_file.h"

#include <stdio.h>

#include "platform/picture_encoder.h"

namespace tamiru {

bool WritePng(const std::string& path, const Picture& picture) {
  const std::string bytes = EncodePng(picture);
  if (bytes.empty())
    return false;
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written;
}

}  // namespace tamiru
