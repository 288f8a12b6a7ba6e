// Reading the game's PNG pictures with libpng and with libspng (platform/png_reader.h), per
// kind of picture. Each iteration reads every picture of its kind once; the counters give the
// time per picture (per_picture, in seconds: 2.5m is 2.5 ms) and the ARGB pixels made per
// second (bytes_per_second).
//
// The pictures are real ones: the demo game's, as the build assembles them into build/demo,
// and tests/data's PngSuite and photographs. Their kinds:
//   backgrounds  800x600 opaque pictures (the demo's screens and its PNG background)
//   characters   standing pictures and faces with alpha (the demo's data/st)
//   interface    buttons, marks and other small pictures with alpha (the demo's data/if)
//   palette      PngSuite's palette pictures (1 to 8 bits, some with transparency), 32x32
//   photographs  PNGs of three photographs, RGB without alpha, about 600x400
//
// Compare the readers with their runs interleaved and take the medians, e.g. with
//   --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/png_reader.h"

namespace tamiru {
namespace {

enum class Kind { kBackgrounds, kCharacters, kInterface, kPalette, kPhotographs };

using Reader = bool (*)(const uint8_t*, size_t, DecodedPicture*);

struct Pictures {
  std::vector<std::string> files;  // the bytes of each file
  double argbBytes = 0;            // the bytes of the pixels they make, all together
};

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Opaque(const DecodedPicture& picture) {
  return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                     [](Argb pixel) { return pixel >> 24 == 0xFF; });
}

// The kind a picture is of, from where it lies and what it holds; false for none.
bool KindOf(const std::string& path,
            const std::string& bytes,
            const DecodedPicture& picture,
            Kind* kind) {
  const bool demo = path.starts_with(TAMIRU_DEMO_DIR);
  const std::string name = std::filesystem::path(path).filename().string();
  const int colourType = static_cast<uint8_t>(bytes[25]);
  if (demo && picture.width == 800 && picture.height == 600 && Opaque(picture)) {
    *kind = Kind::kBackgrounds;
  } else if (demo && path.find("/data/st/") != std::string::npos && !name.starts_with("dummy")) {
    *kind = Kind::kCharacters;
  } else if (demo && path.find("/data/if/") != std::string::npos && !Opaque(picture) &&
             picture.width * picture.height < 800 * 600) {
    *kind = Kind::kInterface;
  } else if (path.find("/pngsuite/") != std::string::npos && colourType == 3) {
    *kind = Kind::kPalette;
  } else if (path.find("/jpeg/") != std::string::npos && picture.width >= 400) {
    *kind = Kind::kPhotographs;
  } else {
    return false;
  }
  return true;
}

// Every picture of the demo and tests/data, by kind; read once.
const std::map<Kind, Pictures>& AllPictures() {
  static const std::map<Kind, Pictures> all = [] {
    std::map<Kind, Pictures> found;
    for (const char* folder : {TAMIRU_DEMO_DIR, TAMIRU_TESTDATA_DIR}) {
      if (!std::filesystem::is_directory(folder))
        continue;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".png")
          continue;
        std::string bytes = ReadBytes(entry.path());
        Kind kind;
        DecodedPicture picture;
        // PngSuite's broken files are left out.
        if (!ReadPngWithLibpng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                               &picture) ||
            !KindOf(entry.path().string(), bytes, picture, &kind)) {
          continue;
        }
        found[kind].argbBytes += static_cast<double>(picture.pixels.size() * sizeof(Argb));
        found[kind].files.push_back(std::move(bytes));
      }
    }
    return found;
  }();
  return all;
}

void BM_ReadPng(benchmark::State& state, Kind kind, Reader reader) {
  const auto found = AllPictures().find(kind);
  if (found == AllPictures().end()) {
    state.SkipWithError("no pictures of this kind (is the demo built?)");
    return;
  }
  const Pictures& pictures = found->second;
  for (auto _ : state) {
    for (const std::string& file : pictures.files) {
      DecodedPicture picture;
      if (!reader(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &picture))
        state.SkipWithError("a picture was refused");
      benchmark::DoNotOptimize(picture.pixels.data());
    }
  }
  const double count = static_cast<double>(pictures.files.size());
  state.counters["pictures"] = count;
  state.counters["per_picture"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_second"] =
      benchmark::Counter(pictures.argbBytes, benchmark::Counter::kIsIterationInvariantRate,
                         benchmark::Counter::kIs1024);
}

BENCHMARK_CAPTURE(BM_ReadPng, backgrounds_libpng, Kind::kBackgrounds, ReadPngWithLibpng);
BENCHMARK_CAPTURE(BM_ReadPng, backgrounds_spng, Kind::kBackgrounds, ReadPngWithSpng);
BENCHMARK_CAPTURE(BM_ReadPng, characters_libpng, Kind::kCharacters, ReadPngWithLibpng);
BENCHMARK_CAPTURE(BM_ReadPng, characters_spng, Kind::kCharacters, ReadPngWithSpng);
BENCHMARK_CAPTURE(BM_ReadPng, interface_libpng, Kind::kInterface, ReadPngWithLibpng);
BENCHMARK_CAPTURE(BM_ReadPng, interface_spng, Kind::kInterface, ReadPngWithSpng);
BENCHMARK_CAPTURE(BM_ReadPng, palette_libpng, Kind::kPalette, ReadPngWithLibpng);
BENCHMARK_CAPTURE(BM_ReadPng, palette_spng, Kind::kPalette, ReadPngWithSpng);
BENCHMARK_CAPTURE(BM_ReadPng, photographs_libpng, Kind::kPhotographs, ReadPngWithLibpng);
BENCHMARK_CAPTURE(BM_ReadPng, photographs_spng, Kind::kPhotographs, ReadPngWithSpng);

}  // namespace
}  // namespace tamiru
