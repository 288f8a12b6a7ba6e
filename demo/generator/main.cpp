// tamiru-demo-assets OUT_DIR: draws and synthesises every picture and sound of the demo game
// into OUT_DIR. The output depends on nothing but this program and the installed libraries
// and fonts, so every run gives the same bytes.
#include <cstdio>
#include <memory>
#include <string>

#include "demo/generator/asset_writer.h"
#include "demo/generator/lettering.h"
#include "demo/generator/pictures.h"
#include "demo/generator/sounds.h"

int main(int argc, char** argv) {
  using namespace tamiru::demo;
  if (argc != 2) {
    std::fprintf(stderr, "usage: tamiru-demo-assets OUT_DIR\n");
    return 2;
  }
  AssetWriter writer(argv[1]);
  if (!writer.MakeRoot()) {
    std::fprintf(stderr, "tamiru-demo-assets: %s\n", writer.Error().c_str());
    return 1;
  }
  std::string error;
  std::unique_ptr<Lettering> lettering = Lettering::Open(&error);
  if (!lettering) {
    std::fprintf(stderr, "tamiru-demo-assets: no fonts for the text: %s\n", error.c_str());
    return 1;
  }
  WritePictures(writer, *lettering);
  if (!writer.Failed())
    WriteSounds(writer);
  if (writer.Failed()) {
    std::fprintf(stderr, "tamiru-demo-assets: %s\n", writer.Error().c_str());
    return 1;
  }
  std::printf("tamiru-demo-assets: %d files, %llu bytes in %s\n", writer.Files(),
              static_cast<unsigned long long>(writer.Bytes()), argv[1]);
  return 0;
}
