// tamiru-icon: writes the program's icon, the drawing the window shows, as a PNG of the given
// side, for the desktop's icon theme (run by the build; not installed).
//
//   tamiru-icon SIDE FILE
//
// Exit status: 0 written, 1 the file could not be written, 2 a usage error.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/png_file.h"
#include "platform/window_icon.h"

namespace tamiru {
namespace {

constexpr int kLargestSide = 1024;

int Run(int argc, char** argv) {
  int side = 0;
  const char* text = argc == 3 ? argv[1] : "";
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, side);
  if (argc != 3 || ec != std::errc() || ptr != end || side < 1 || side > kLargestSide) {
    std::fprintf(stderr, "usage: tamiru-icon SIDE FILE  (SIDE from 1 to %d pixels)\n",
                 kLargestSide);
    return 2;
  }
  if (!WritePng(argv[2], DrawIcon(side))) {
    std::fprintf(stderr, "tamiru-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace tamiru

int main(int argc, char** argv) {
  return tamiru::Run(argc, argv);
}
