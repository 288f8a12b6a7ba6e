// Opening Ogg Vorbis files: the time to open the test music, and the resident memory before and
// after a thousand refused opens of a malformed file (it must stay flat: a refused open keeps
// nothing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/ogg_decoder.h"

namespace tamiru {
namespace {

// The resident size of this process in kilobytes, or -1 when it cannot be read.
long ResidentKilobytes() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr)
    return -1;
  long pages = 0;
  long resident = 0;
  int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void BM_OpenMusic(benchmark::State& state) {
  for (auto _ : state) {
    auto decoder = OggDecoder::OpenFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-sketch008.ogg");
    if (!decoder) {
      state.SkipWithError("the test music cannot be opened");
      return;
    }
    benchmark::DoNotOptimize(decoder.get());
  }
}
BENCHMARK(BM_OpenMusic)->Unit(benchmark::kMillisecond);

// One iteration: a thousand opens of the file the sound fuzzer found, each refused.
void BM_ThousandRefusedOpens(benchmark::State& state) {
  const std::string path = TAMIRU_TESTDATA_DIR "/ogg/refused-open-leak.ogg";
  long before = 0;
  long after = 0;
  for (auto _ : state) {
    before = ResidentKilobytes();
    for (int i = 0; i < 1000; ++i) {
      if (OggDecoder::OpenFile(path) != nullptr) {
        state.SkipWithError("the malformed file was opened");
        return;
      }
    }
    after = ResidentKilobytes();
  }
  std::printf("resident before: %ld KB, after 1,000 refused opens: %ld KB\n", before, after);
  state.counters["rss_before_kb"] = static_cast<double>(before);
  state.counters["rss_after_kb"] = static_cast<double>(after);
}
BENCHMARK(BM_ThousandRefusedOpens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
