// Group and master volumes and the attenuation they give, and the device's list of sounds.
#include "sound/sound_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "sound/sound.h"

namespace tamiru {
namespace {

// The attenuation a request gets under the master and group volumes. Volumes from a damaged
// settings file reach the device as they were read; each is used as silence (not a number) or
// held to 0..1.
TEST(SoundDeviceTest, Attenuation) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float master;
    float group;
    int volume;
    int expected;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 0, 0},
      {1.0f, 1.0f, -1234, -1234},
      {1.0f, 0.5f, 0, -4800},
      {1.0f, 0.5f, -9600, -9600},
      {0.3f, 0.7f, -9600, -9600},
      {1.0f, 0.0f, 0, -9600},
      {0.0f, 1.0f, -100, -9600},
      {0.5f, 0.5f, 0, -7200},
      // 9600 x 0.9 is formed in single precision: 8640, not 8639.99.
      {1.0f, 0.9f, 0, -960},
      {0.9f, 1.0f, 0, -960},
      // Truncation toward zero: 9599 x 0.5 = 4799.5 -> 4799.
      {1.0f, 0.5f, -1, -4801},
      // Damaged volumes.
      {1.0f, kNaN, 0, -9600},
      {kNaN, 1.0f, -500, -9600},
      {1.0f, kInfinity, -1234, -1234},
      {1.0f, -kInfinity, 0, -9600},
      {1.0f, 1e30f, 0, 0},
      {1e30f, 1e30f, -300, -300},
      {1.0f, -2.0f, 0, -9600},
  };
  for (const Case& c : cases) {
    SoundDevice device;
    device.SetMasterVolume(c.master);
    device.SetGroupVolume(1, c.group);
    EXPECT_EQ(device.Attenuation(1, c.volume), c.expected)
        << c.master << " " << c.group << " " << c.volume;
    EXPECT_GE(device.GroupVolume(1), 0.0f);
    EXPECT_LE(device.GroupVolume(1), 1.0f);
    EXPECT_GE(device.MasterVolume(), 0.0f);
    EXPECT_LE(device.MasterVolume(), 1.0f);
  }
}

// Any request gives an attenuation between silence and the request itself, also at the ends of
// the integer range, whatever the group volume. The product is formed in single precision, so
// near the ends it may stray by the float's spacing there (256).
TEST(SoundDeviceTest, AttenuationIsDefinedForEveryRequest) {
  constexpr int64_t kSpacing = 256;
  for (float group : {0.0f, 0.5f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
    SoundDevice device;
    device.SetGroupVolume(1, group);
    for (int volume : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 9600,
                       std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1}) {
      const int64_t attenuation = device.Attenuation(1, volume);
      EXPECT_GE(attenuation, std::min(volume, kSilentVolume) - kSpacing) << group << " " << volume;
      EXPECT_LE(attenuation, std::max(volume, kSilentVolume) + kSpacing) << group << " " << volume;
    }
  }
}

TEST(SoundDeviceTest, GroupsAreIndependentAndDefaultToOne) {
  SoundDevice device;
  device.SetGroupVolume(2, 0.5f);
  EXPECT_EQ(device.GroupVolume(2), 0.5f);
  EXPECT_EQ(device.GroupVolume(3), 1.0f);
  EXPECT_EQ(device.Attenuation(3, -500), -500);
  EXPECT_EQ(device.Attenuation(2, 0), -4800);
}

TEST(SoundDeviceTest, OpenNeedsAnOutput) {
  SoundDevice device;
  EXPECT_EQ(device.Open(nullptr), 0);
  EXPECT_EQ(device.Output(), nullptr);
  EXPECT_EQ(device.Open(std::make_unique<NullAudioOutput>()), 1);
  EXPECT_NE(device.Output(), nullptr);
}

// Counts its releases and leaves the list as a loaded sound does.
class CountingSound : public Sound {
 public:
  explicit CountingSound(SoundDevice& device) : device(device) { device.Register(this); }
  void Release() override {
    ++releases;
    device.Unregister(this);
  }
  bool Play(int, int) override { return true; }
  SoundDevice& device;
  int releases = 0;
};

TEST(SoundDeviceTest, DestructionReleasesEveryRegisteredSound) {
  auto device = std::make_unique<SoundDevice>();
  CountingSound a(*device);
  CountingSound b(*device);
  CountingSound c(*device);
  c.Release();
  EXPECT_EQ(device->SoundCount(), 2u);
  device.reset();
  EXPECT_EQ(a.releases, 1);
  EXPECT_EQ(b.releases, 1);
  EXPECT_EQ(c.releases, 1);
}

}  // namespace
}  // namespace tamiru
