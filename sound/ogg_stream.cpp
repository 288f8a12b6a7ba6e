#include "sound/ogg_stream.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "sound/sound_device.h"

namespace tamiru {

OggStream::~OggStream() {
  Release();
}

bool OggStream::Open(SoundDevice& newDevice,
                    std::string_view name,
                    int group,
                    int segmentCount,
                    int bufferSeconds) {
  Release();
  segments = segmentCount;
  volumeGroup = group;
  seconds = bufferSeconds;
  AudioOutput* output = newDevice.Output();
  if (output == nullptr || segments <= 0 || seconds <= 0)
    return false;
  std::unique_ptr<OggDecoder> newDecoder = OggDecoder::OpenFile(std::string(name));
  if (newDecoder == nullptr || !IsPlayableFormat(newDecoder->Format()))
    return false;

  // The ring: `seconds` of 16-bit sound, trimmed so that a segment is a multiple of 4 bytes,
  // and segments of whole frames.
  const PcmFormat& format = newDecoder->Format();
  const uint64_t blockAlign = static_cast<uint64_t>(format.FrameBytes());
  const uint64_t count = static_cast<uint64_t>(segments);
  const uint64_t total =
      static_cast<uint64_t>(seconds) * blockAlign * static_cast<uint64_t>(format.rate);
  const uint64_t ringBytes = total - ((total / count) % 4) * count;
  const uint64_t per = ringBytes / count;
  const uint64_t perSegment = per - per % blockAlign;
  if (perSegment == 0)
    return false;
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->format = format;
  pcm->bytes.assign(static_cast<size_t>(ringBytes), 0);
  std::unique_ptr<SoundBuffer> newBuffer = SoundBuffer::Create(*output, std::move(pcm));
  if (newBuffer == nullptr)
    return false;

  buffer = std::move(newBuffer);
  decoder = std::move(newDecoder);
  bufferBytes = static_cast<size_t>(ringBytes);
  segmentBytes = static_cast<size_t>(perSegment);
  scratch.resize(static_cast<size_t>(perSegment * count));
  volume = 0;
  pan = 0;
  fadeFlags = 0;
  fadeStep = 0;
  fadeTarget = 0;
  device = &newDevice;
  device->Register(this);
  fileName = name;
  return true;
}

void OggStream::Release() {
  Stop();
  if (device != nullptr)
    device->Unregister(this);
  buffer.reset();
  device = nullptr;
  decoder.reset();
  loop = false;
  fileName.clear();
  bufferBytes = 0;
  segmentBytes = 0;
  scratch.clear();
}

bool OggStream::Play(int newVolume, int newPan) {
  if (buffer == nullptr)
    return false;
  Stop();
  decoder->SeekSample(0);
  {
    // No worker runs yet; the lock only keeps the rule that the ring is written under it.
    std::lock_guard guard(lock);
    writeCursor = 0;
    pending = 0;
    decodedBytes = 0;
    if (!Refill(segments))
      return false;
  }
  StartWorker();
  {
    std::lock_guard guard(lock);
    volume = newVolume;
    buffer->SetVolume(device->Attenuation(volumeGroup, volume));
    pan = newPan;
    buffer->SetPan(pan);
    playing = true;
  }
  buffer->SetPosition(0);
  buffer->Play(true);
  return true;
}

void OggStream::StartWorker() {
  {
    std::lock_guard guard(eventMutex);
    segmentEvents = 0;
    stopEvent = false;
    handling = false;
    workerEnded = false;
  }
  // One notification at the last byte of each segment.
  std::vector<size_t> offsets;
  for (int i = 1; i <= segments; ++i)
    offsets.push_back(static_cast<size_t>(i) * segmentBytes - 1);
  buffer->SetNotifications(std::move(offsets), [this](size_t) { SegmentPlayed(); });
  threadDone = false;
  worker = std::thread([this] { RunWorker(); });
}

void OggStream::SegmentPlayed() {
  // Every segment end counts: a mixer that reads several segments at once (the null output
  // mixing a long stretch) gets one refill per segment all the same.
  std::lock_guard guard(eventMutex);
  ++segmentEvents;
  eventChanged.notify_all();
}

void OggStream::RunWorker() {
  for (;;) {
    {
      std::unique_lock events(eventMutex);
      eventChanged.wait(events, [this] { return stopEvent || segmentEvents > 0; });
      if (stopEvent) {
        workerEnded = true;
        eventChanged.notify_all();
        return;
      }
      --segmentEvents;
      handling = true;
    }
    bool end = false;
    {
      std::lock_guard guard(lock);
      --pending;
      // A refill that fails stops the stream as a played-out track would.
      if (!Refill(1) || pending <= 0 || !FadeStep()) {
        buffer->Stop();
        buffer->SetNotifications({}, nullptr);
        threadDone = true;
        playing = false;
        end = true;
      }
    }
    std::lock_guard events(eventMutex);
    handling = false;
    if (end)
      workerEnded = true;
    eventChanged.notify_all();
    if (end)
      return;
  }
}

void OggStream::WaitForWorker() {
  std::unique_lock events(eventMutex);
  eventChanged.wait(events, [this] { return workerEnded || (segmentEvents == 0 && !handling); });
}

void OggStream::Stop() {
  if (!worker.joinable())
    return;
  buffer->Stop();
  {
    std::lock_guard events(eventMutex);
    stopEvent = true;
    eventChanged.notify_all();
  }
  // The worker ends only at its wait, never holding the stream's lock, so it is always safe
  // to wait for it.
  worker.join();
  std::lock_guard guard(lock);
  buffer->SetNotifications({}, nullptr);
  playing = false;
}

bool OggStream::Refill(int count) {
  const size_t length = static_cast<size_t>(count) * segmentBytes;
  const size_t first = std::min(length, bufferBytes - writeCursor);
  size_t filled = 0;
  bool ended = !Decode(scratch.data(), first, &filled);
  buffer->Write(writeCursor, scratch.data(), filled);
  // A track that ended leaves the rest of the stretch as it was and the cursors where they
  // are: the segments already counted are played out and the stream then stops.
  if (ended)
    return true;
  if (length > first) {
    Decode(scratch.data(), length - first, &filled);
    buffer->Write(0, scratch.data(), filled);
  }
  pending += count;
  writeCursor = (writeCursor + length) % bufferBytes;
  return true;
}

bool OggStream::Decode(uint8_t* region, size_t length, size_t* filled) {
  *filled = 0;
  // A rewind that brings no sound before the next end (a track without samples, or one that
  // cannot be decoded) ends the track instead of rewinding for ever.
  bool rewound = false;
  while (length > 0) {
    long n = decoder->Read(region + *filled, length);
    if (n > 0) {
      size_t got = static_cast<size_t>(n);
      *filled += got;
      length -= got;
      decodedBytes += got;
      rewound = false;
      continue;
    }
    if (!loop || rewound || !decoder->SeekSample(0))
      return false;
    rewound = true;
  }
  return true;
}

bool OggStream::FadeStep() {
  const uint32_t flags = fadeFlags;
  if ((flags & kFadeRunning) == 0)
    return true;
  // Moved in 64 bits: a step that would pass the target lands on it, and one that does not lies
  // between the volume and the target, so no step size can overflow the volume.
  const int64_t moved = static_cast<int64_t>(volume) + fadeStep;
  if ((fadeStep < 0 && moved <= fadeTarget) || (fadeStep > 0 && moved >= fadeTarget)) {
    volume = fadeTarget;
    fadeFlags &= ~kFadeRunning;
  } else {
    volume = static_cast<int>(moved);
  }
  buffer->SetVolume(device->Attenuation(volumeGroup, volume));
  return !(volume < kSilentVolume + 1 && (flags & kFadeStopsAtSilence) != 0);
}

bool OggStream::SetVolume(int newVolume) {
  if (buffer == nullptr)
    return false;
  std::lock_guard guard(lock);
  volume = newVolume;
  buffer->SetVolume(device->Attenuation(volumeGroup, volume));
  return true;
}

bool OggStream::SetVolumeLinear(float linear) {
  float attenuation = 2000.0f * std::log10(linear);
  // Also catches 0 (minus infinity) and values below 0 (not a number).
  if (!(attenuation >= static_cast<float>(kSilentVolume)))
    return SetVolume(kSilentVolume);
  if (attenuation > 0.0f)
    return SetVolume(0);
  return SetVolume(static_cast<int>(attenuation));
}

bool OggStream::SetPan(int newPan) {
  if (buffer == nullptr)
    return false;
  std::lock_guard guard(lock);
  pan = newPan;
  buffer->SetPan(pan);
  return true;
}

void OggStream::FadeTo(int target, int step) {
  std::lock_guard guard(lock);
  fadeTarget = target;
  fadeStep = step;
  fadeFlags |= kFadeRunning;
}

bool OggStream::FadeOutAndStop(int step) {
  if (buffer == nullptr || step >= 0)
    return false;
  std::lock_guard guard(lock);
  fadeStep = step;
  fadeTarget = kSilentVolume;
  fadeFlags |= kFadeRunning | kFadeStopsAtSilence;
  return true;
}

void OggStream::SetLoop(int flag) {
  std::lock_guard guard(lock);
  loop = flag != 0;
}

bool OggStream::IsPlaying() const {
  std::lock_guard guard(lock);
  return playing;
}

int OggStream::Volume() const {
  std::lock_guard guard(lock);
  return volume;
}

}  // namespace tamiru
