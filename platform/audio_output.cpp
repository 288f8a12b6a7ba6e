// The mixer shared by both outputs, the SDL audio device, the null output and the WAVE reader.
#include "platform/audio_output.h"

#include <SDL.h>
#include <stdio.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace tamiru {

namespace {

constexpr int kOutputFrameBytes = kOutputChannels * static_cast<int>(sizeof(float));
// The mixer works through its output in pieces of at most this many frames, so its buffers
// have a fixed size and nothing is allocated while mixing.
constexpr size_t kChunkFrames = 1024;
// Silence put behind the last frames of a sound before the converter is flushed: SDL's
// resampler can otherwise drop the last few milliseconds. Only the sound's own frames are
// played; the silence is never mixed.
constexpr size_t kTailSilenceFrames = 2048;

SDL_AudioFormat ToSdl(SampleType type) {
  switch (type) {
    case SampleType::kU8:
      return AUDIO_U8;
    case SampleType::kS16:
      return AUDIO_S16LSB;
    case SampleType::kS32:
      return AUDIO_S32LSB;
    case SampleType::kF32:
      return AUDIO_F32LSB;
  }
  return AUDIO_S16LSB;
}

}  // namespace

int PcmFormat::BytesPerSample() const {
  switch (sampleType) {
    case SampleType::kU8:
      return 1;
    case SampleType::kS16:
      return 2;
    case SampleType::kS32:
    case SampleType::kF32:
      return 4;
  }
  return 2;
}

bool IsPlayableFormat(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) && format.rate >= 1000 &&
         format.rate <= 384000;
}

// Converts every source to the output format with an SDL_AudioStream of its own and sums
// them. Not locked itself: its owner holds the output's lock around every call.
class SourceMixer {
 public:
  SourceMixer() : chunk(kChunkFrames * kOutputChannels) {}
  ~SourceMixer() {
    for (Entry& entry : entries)
      SDL_FreeAudioStream(entry.stream);
  }
  SourceMixer(const SourceMixer&) = delete;
  SourceMixer& operator=(const SourceMixer&) = delete;

  bool Add(AudioSource* source) {
    if (Entry* entry = Find(source)) {
      Reset(*entry);
      return true;
    }
    PcmFormat format = source->Format();
    if (!IsPlayableFormat(format))
      return false;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(ToSdl(format.sampleType), static_cast<Uint8>(format.channels),
                           format.rate, AUDIO_F32SYS, kOutputChannels, kOutputRate);
    if (stream == nullptr)
      return false;
    Entry entry;
    entry.source = source;
    entry.format = format;
    entry.stream = stream;
    // Enough source frames for one chunk of output at the source's rate, with some to spare
    // for the resampler's rounding.
    size_t frames = std::max(kChunkFrames * static_cast<size_t>(format.rate) / kOutputRate + 16,
                             kTailSilenceFrames);
    entry.scratch.resize(frames * static_cast<size_t>(format.FrameBytes()));
    entries.push_back(std::move(entry));
    return true;
  }

  void Remove(AudioSource* source) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [source](const Entry& entry) { return entry.source == source; });
    if (it == entries.end())
      return;
    SDL_FreeAudioStream(it->stream);
    entries.erase(it);
  }

  void Reset(AudioSource* source) {
    if (Entry* entry = Find(source))
      Reset(*entry);
  }

  // Writes the sum of all sources over `out` (2 x frames floats).
  void Mix(float* out, size_t frames) {
    while (frames > 0) {
      size_t n = std::min(frames, kChunkFrames);
      std::fill(out, out + n * kOutputChannels, 0.0f);
      for (size_t i = 0; i < entries.size(); ++i)
        MixEntry(entries[i], out, n);
      for (size_t i = 0; i < n * kOutputChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
      out += n * kOutputChannels;
      frames -= n;
    }
  }

 private:
  struct Entry {
    AudioSource* source = nullptr;
    PcmFormat format;
    SDL_AudioStream* stream = nullptr;
    // Source frames put into the stream and output frames taken out since the last reset.
    uint64_t framesIn = 0;
    uint64_t framesOut = 0;
    // The source has ended; the stream is flushed and only gives out what it holds.
    bool draining = false;
    // Everything has been played; the source is not read until it is reset.
    bool ended = false;
    std::vector<uint8_t> scratch;
  };

  Entry* Find(AudioSource* source) {
    for (Entry& entry : entries) {
      if (entry.source == source)
        return &entry;
    }
    return nullptr;
  }

  static void Reset(Entry& entry) {
    SDL_AudioStreamClear(entry.stream);
    entry.framesIn = 0;
    entry.framesOut = 0;
    entry.draining = false;
    entry.ended = false;
  }

  // Output frames the source's frames so far come to at the output rate.
  static uint64_t ExpectedOutput(const Entry& entry) {
    uint64_t rate = static_cast<uint64_t>(entry.format.rate);
    return (entry.framesIn * kOutputRate + rate / 2) / rate;
  }

  void Fill(Entry& entry, size_t frames) {
    const size_t frameBytes = static_cast<size_t>(entry.format.FrameBytes());
    const int wanted = static_cast<int>(frames) * kOutputFrameBytes;
    while (!entry.draining && SDL_AudioStreamAvailable(entry.stream) < wanted) {
      size_t ask = std::min(frames * static_cast<size_t>(entry.format.rate) / kOutputRate + 16,
                            entry.scratch.size() / frameBytes) *
                   frameBytes;
      size_t got = entry.source->Read(entry.scratch.data(), ask);
      got = std::min(got, ask);
      got -= got % frameBytes;
      // A converter that refuses data (out of memory) ends the sound rather than being asked
      // again and again.
      bool refused = false;
      if (got > 0) {
        refused =
            SDL_AudioStreamPut(entry.stream, entry.scratch.data(), static_cast<int>(got)) != 0;
        if (!refused)
          entry.framesIn += got / frameBytes;
      }
      if (got < ask || refused) {
        uint8_t silence = entry.format.sampleType == SampleType::kU8 ? 0x80 : 0;
        size_t silenceBytes = kTailSilenceFrames * frameBytes;
        std::fill(entry.scratch.begin(), entry.scratch.begin() + silenceBytes, silence);
        SDL_AudioStreamPut(entry.stream, entry.scratch.data(), static_cast<int>(silenceBytes));
        SDL_AudioStreamFlush(entry.stream);
        entry.draining = true;
      }
    }
  }

  void MixEntry(Entry& entry, float* out, size_t frames) {
    if (entry.ended)
      return;
    Fill(entry, frames);
    size_t take = frames;
    if (entry.draining) {
      uint64_t expected = ExpectedOutput(entry);
      take = static_cast<size_t>(
          std::min<uint64_t>(take, expected > entry.framesOut ? expected - entry.framesOut : 0));
    }
    int got = take == 0 ? 0
                        : SDL_AudioStreamGet(entry.stream, chunk.data(),
                                             static_cast<int>(take) * kOutputFrameBytes);
    size_t gotFrames = got > 0 ? static_cast<size_t>(got) / kOutputFrameBytes : 0;
    entry.framesOut += gotFrames;
    StereoGain gain = entry.source->Gain();
    for (size_t i = 0; i < gotFrames; ++i) {
      out[2 * i] += chunk[2 * i] * gain.left;
      out[2 * i + 1] += chunk[2 * i + 1] * gain.right;
    }
    if (entry.draining && gotFrames < frames) {
      entry.ended = true;
      entry.source->Ended();
    }
  }

  std::vector<Entry> entries;
  std::vector<float> chunk;
};

NullAudioOutput::NullAudioOutput() : mixer(std::make_unique<SourceMixer>()) {}
NullAudioOutput::~NullAudioOutput() = default;

bool NullAudioOutput::AddSource(AudioSource* source) {
  std::lock_guard lock(mutex);
  return mixer->Add(source);
}

void NullAudioOutput::RemoveSource(AudioSource* source) {
  std::lock_guard lock(mutex);
  mixer->Remove(source);
}

void NullAudioOutput::ResetSource(AudioSource* source) {
  std::lock_guard lock(mutex);
  mixer->Reset(source);
}

void NullAudioOutput::Lock() {
  mutex.lock();
}

void NullAudioOutput::Unlock() {
  mutex.unlock();
}

const std::vector<float>& NullAudioOutput::MixFrames(size_t count) {
  std::lock_guard lock(mutex);
  mixed.resize(count * kOutputChannels);
  mixer->Mix(mixed.data(), count);
  return mixed;
}

namespace {

// Opens the default device for the output's format (44,100 Hz float stereo; SDL converts to
// whatever the hardware takes) with `samples` frames a period, paused; 0 on failure. Without a
// callback the device plays what is queued to it. The caller's destructor quits the audio
// subsystem, also when the opening failed.
SDL_AudioDeviceID OpenOutputDevice(int samples, SDL_AudioCallback callback, void* userdata) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return 0;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = kOutputChannels;
  want.samples = static_cast<Uint16>(samples);
  want.callback = callback;
  want.userdata = userdata;
  SDL_AudioSpec have{};
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

// The SDL audio device; SDL calls Callback on its audio thread with the device locked.
class SdlAudioOutput : public AudioOutput {
 public:
  ~SdlAudioOutput() override {
    if (device != 0)
      SDL_CloseAudioDevice(device);
    mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    // 2,048 frames (46 ms) a period: the audio thread wakes 22 times a second, and an effect
    // still starts within a few frames of the click that plays it.
    device = OpenOutputDevice(2048, &SdlAudioOutput::Callback, this);
    if (device == 0)
      return false;
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  bool AddSource(AudioSource* source) override {
    AudioLock lock(*this);
    return mixer->Add(source);
  }
  void RemoveSource(AudioSource* source) override {
    AudioLock lock(*this);
    mixer->Remove(source);
  }
  void ResetSource(AudioSource* source) override {
    AudioLock lock(*this);
    mixer->Reset(source);
  }
  void Lock() override {
    if (device != 0)
      SDL_LockAudioDevice(device);
  }
  void Unlock() override {
    if (device != 0)
      SDL_UnlockAudioDevice(device);
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioOutput*>(userdata);
    self->mixer->Mix(reinterpret_cast<float*>(stream),
                     static_cast<size_t>(len) / kOutputFrameBytes);
  }

  std::unique_ptr<SourceMixer> mixer = std::make_unique<SourceMixer>();
  SDL_AudioDeviceID device = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(bool verbose) {
  auto output = std::make_unique<SdlAudioOutput>();
  const bool opened = output->Open();
  if (verbose) {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (opened) {
      fprintf(stderr, "tamiru: audio: %s\n", driver != nullptr ? driver : "unknown driver");
    } else {
      fprintf(stderr, "tamiru: audio: none, the game is silent (%s)\n", SDL_GetError());
    }
  }
  if (!opened)
    return nullptr;
  return output;
}

namespace {

class SdlAudioQueue final : public AudioQueue {
 public:
  ~SdlAudioQueue() override {
    if (device != 0)
      SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    device = OpenOutputDevice(1024, nullptr, nullptr);
    if (device == 0)
      return false;
    // A little silence ahead of the first frame's sound absorbs the unevenness of frames.
    std::vector<float> lead(static_cast<size_t>(kOutputRate / 20 * kOutputChannels), 0.0f);
    Queue(lead);
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  void Queue(const std::vector<float>& samples) override {
    SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID device = 0;
};

}  // namespace

std::unique_ptr<AudioQueue> OpenSdlAudioQueue() {
  auto queue = std::make_unique<SdlAudioQueue>();
  if (!queue->Open())
    return nullptr;
  return queue;
}

// A chunk length that claims more bytes than the file holds is cut to what is there: the
// reader would otherwise set aside memory for the claimed size (up to 4 GB) before finding the
// file short.
static std::vector<uint8_t> ClampChunkSizes(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  auto read32 = [&bytes](size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  };
  auto write32 = [&bytes](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
    return bytes;
  if (read32(4) > size - 8)
    write32(4, static_cast<uint32_t>(size - 8));
  size_t offset = 12;
  while (offset + 8 <= size) {
    uint64_t length = read32(offset + 4);
    uint64_t remaining = size - offset - 8;
    if (length > remaining) {
      write32(offset + 4, static_cast<uint32_t>(remaining));
      break;
    }
    offset += 8 + static_cast<size_t>(length) + static_cast<size_t>(length & 1);
  }
  return bytes;
}

bool DecodeWave(const uint8_t* data, size_t size, PcmBuffer* out) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX))
    return false;
  // Only RIFF files of form WAVE are read (the reader would otherwise guess at other layouts).
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  std::vector<uint8_t> clamped = ClampChunkSizes(data, size);
  data = clamped.data();
  // A data chunk cut short (real files written by some tools are) keeps its whole frames;
  // the hint is set here so the environment cannot make it stricter or looser.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "dropframe");
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr)
    return false;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
    SDL_ClearError();
    return false;
  }
  PcmBuffer pcm;
  bool known = true;
  switch (spec.format) {
    case AUDIO_U8:
      pcm.format.sampleType = SampleType::kU8;
      break;
    case AUDIO_S16LSB:
      pcm.format.sampleType = SampleType::kS16;
      break;
    case AUDIO_S32LSB:
      pcm.format.sampleType = SampleType::kS32;
      break;
    case AUDIO_F32LSB:
      pcm.format.sampleType = SampleType::kF32;
      break;
    default:
      known = false;
  }
  pcm.format.channels = spec.channels;
  pcm.format.rate = spec.freq;
  if (known && IsPlayableFormat(pcm.format)) {
    size_t whole = length - length % static_cast<Uint32>(pcm.format.FrameBytes());
    pcm.bytes.assign(buffer, buffer + whole);
  }
  // A sound without a single frame cannot be played, so it is refused like a damaged file.
  known = known && !pcm.bytes.empty();
  SDL_FreeWAV(buffer);
  if (!known)
    return false;
  *out = std::move(pcm);
  return true;
}

}  // namespace tamiru
