#include "platform/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/ogg_chain_check.h"
#include "platform/regular_file.h"

namespace tamiru {

// What vorbisfile reads from: a C file or bytes in memory, behind one set of callbacks.
struct OggDecoder::State {
  OggVorbis_File file{};
  bool open = false;
  std::FILE* cFile = nullptr;
  std::vector<uint8_t> bytes;
  size_t position = 0;

  ~State() {
    // ov_clear closes nothing of ours: the callbacks have no close function.
    if (open)
      ov_clear(&file);
    if (cFile != nullptr)
      std::fclose(cFile);
  }
};

namespace {

size_t ReadCallback(void* out, size_t size, size_t count, void* source) {
  auto* state = static_cast<OggDecoder::State*>(source);
  if (size == 0 || count == 0)
    return 0;
  if (state->cFile != nullptr)
    return std::fread(out, size, count, state->cFile);
  size_t left = state->position < state->bytes.size() ? state->bytes.size() - state->position : 0;
  size_t n = std::min(count, left / size);
  if (n == 0)
    return 0;
  std::memcpy(out, state->bytes.data() + state->position, n * size);
  state->position += n * size;
  return n;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* state = static_cast<OggDecoder::State*>(source);
  if (state->cFile != nullptr) {
    if (offset < LONG_MIN || offset > LONG_MAX)
      return -1;
    return std::fseek(state->cFile, static_cast<long>(offset), whence);
  }
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<ogg_int64_t>(state->position);
  else if (whence == SEEK_END)
    base = static_cast<ogg_int64_t>(state->bytes.size());
  else if (whence != SEEK_SET)
    return -1;
  // Offsets beyond the data's size are refused before they are added, so nothing overflows.
  const auto limit = static_cast<ogg_int64_t>(state->bytes.size());
  if (offset > limit || offset < -limit)
    return -1;
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(state->bytes.size()))
    return -1;
  state->position = static_cast<size_t>(target);
  return 0;
}

long TellCallback(void* source) {
  auto* state = static_cast<OggDecoder::State*>(source);
  if (state->cFile != nullptr)
    return std::ftell(state->cFile);
  return static_cast<long>(state->position);
}

// The whole of `file` for the chain check, leaving the file at its start; false when it cannot
// be read.
bool ReadWholeFile(std::FILE* file, std::vector<uint8_t>* bytes) {
  if (std::fseek(file, 0, SEEK_END) != 0)
    return false;
  long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
    return false;
  bytes->resize(static_cast<size_t>(size));
  size_t read = std::fread(bytes->data(), 1, bytes->size(), file);
  bytes->resize(read);
  return std::ferror(file) == 0 && std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace

OggDecoder::OggDecoder(std::unique_ptr<State> newState) : state(std::move(newState)) {}

OggDecoder::~OggDecoder() = default;

std::unique_ptr<OggDecoder> OggDecoder::OpenFile(const std::string& path) {
  auto state = std::make_unique<State>();
  state->cFile = OpenRegularFile(path);
  if (state->cFile == nullptr)
    return nullptr;
  // The file is read twice: whole for the check, then streamed as it plays.
  {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(state->cFile, &bytes) || !IsCleanVorbisChain(bytes.data(), bytes.size()))
      return nullptr;
  }
  return Open(std::move(state));
}

std::unique_ptr<OggDecoder> OggDecoder::OpenMemory(std::vector<uint8_t> data) {
  if (!IsCleanVorbisChain(data.data(), data.size()))
    return nullptr;
  auto state = std::make_unique<State>();
  state->bytes = std::move(data);
  return Open(std::move(state));
}

std::unique_ptr<OggDecoder> OggDecoder::Open(std::unique_ptr<State> state) {
  // Only data that passed IsCleanVorbisChain comes here: on a chain that fails when vorbisfile
  // maps it, vorbisfile leaves memory allocated that nothing can free (see ogg_chain_check.h).
  ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
  if (ov_open_callbacks(state.get(), &state->file, nullptr, 0, callbacks) != 0)
    return nullptr;
  state->open = true;
  vorbis_info* info = ov_info(&state->file, -1);
  if (info == nullptr || info->channels <= 0 || info->rate <= 0 || info->rate > INT_MAX)
    return nullptr;
  std::unique_ptr<OggDecoder> decoder(new OggDecoder(std::move(state)));
  decoder->format = {SampleType::kS16, info->channels, static_cast<int>(info->rate)};
  // On a chained file whose first section fits in one page, the first read can skip that
  // section; a rewind right after opening reads it.
  if (ov_seekable(&decoder->state->file) != 0 && !decoder->SeekSample(0))
    return nullptr;
  return decoder;
}

int64_t OggDecoder::TotalSamples() const {
  if (ov_seekable(&state->file) == 0)
    return -1;
  ogg_int64_t total = ov_pcm_total(&state->file, -1);
  return total < 0 ? -1 : total;
}

long OggDecoder::Read(uint8_t* out, size_t size) {
  int length = static_cast<int>(std::min<size_t>(size, INT_MAX));
  for (;;) {
    int current = section;
    long n = ov_read(&state->file, reinterpret_cast<char*>(out), length, 0, 2, 1, &current);
    if (n == OV_HOLE)
      continue;
    if (n <= 0)
      return n < 0 ? -1 : 0;
    if (current != section) {
      vorbis_info* info = ov_info(&state->file, current);
      if (info == nullptr || info->channels != format.channels || info->rate != format.rate)
        return 0;
      section = current;
    }
    return n;
  }
}

bool OggDecoder::SeekSample(int64_t sample) {
  if (ov_pcm_seek(&state->file, sample) != 0)
    return false;
  section = state->file.current_link;
  return true;
}

}  // namespace tamiru
