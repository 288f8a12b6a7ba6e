// Small pictures and a software device for the graphics tests.
#ifndef TAMIRU_TESTS_GRAPHICS_TEST_PICTURES_H_
#define TAMIRU_TESTS_GRAPHICS_TEST_PICTURES_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics_device.h"

namespace tamiru::testing {

// A width x height picture whose pixels are colour(x, y).
Picture MakePicture(int width, int height, const std::function<Argb(int x, int y)>& colour);
// A picture in which every pixel differs from its neighbours: opaque, red = x, green = y,
// blue = (x + y) / 2 (low bytes).
Picture MakePattern(int width, int height);
Argb PatternAt(int x, int y);

// The picture as a PNG file (8-bit RGBA) and as a 24-bit BMP file (alpha dropped).
std::string EncodePng(const Picture& picture);
std::string EncodeBmp(const Picture& picture);

// A GraphicsDevice that passes everything to SDL's software renderer and keeps each quad drawn.
class RecordingDevice final : public GraphicsDevice {
 public:
  RecordingDevice(int width, int height);

  struct DrawnQuad {
    Quad quad;
    Argb colour;
  };
  std::vector<DrawnQuad> quads;

  int Clear(Argb colour) override { return inner->Clear(colour); }
  int BeginScene() override { return inner->BeginScene(); }
  int EndScene() override { return inner->EndScene(); }
  int Present() override { return inner->Present(); }
  int Reset() override { return inner->Reset(); }
  bool ReadPixels(Picture* picture) override { return inner->ReadPixels(picture); }
  std::unique_ptr<DeviceTexture> CreateTexture(int width, int height) override {
    return inner->CreateTexture(width, height);
  }
  int PrepareFrame() override { return inner->PrepareFrame(); }
  int DrawQuad(DeviceTexture& texture, const Quad& quad, Argb colour) override {
    quads.push_back({quad, colour});
    return inner->DrawQuad(texture, quad, colour);
  }

  // The back buffer read back; fails the test when it cannot be read.
  Picture Frame();

 private:
  std::unique_ptr<GraphicsDevice> inner;
};

// Each channel of `actual` within `tolerance` of `expected`.
::testing::AssertionResult ArgbNear(Argb expected, Argb actual, int tolerance);

inline Argb PixelAt(const Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_GRAPHICS_TEST_PICTURES_H_
