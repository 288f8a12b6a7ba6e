/*
 * Checks SaveScreenshot, which writes the device's picture as a PNG into a folder, names it from a
 * LocalTime, and returns the path it wrote or "" when it could not save. A name already in use is
 * never overwritten: a numbered suffix is added instead. Every failure prints a line on stderr
 * that gives its reason.
 */
#include "shell/screenshot.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

// The headless window's software device, cleared to one colour.
class ScreenshotTest : public ::testing::Test {
 protected:
  // The registry path points into the temporary folder, and the 800×600 device is cleared to one
  // opaque colour, so a saved file always has a whole picture to encode.
  ScreenshotTest() {
    PlatformOptions options;
    options.headless = true;
    options.registryPath = dir.Join("user.reg");
    platform = MakePlatform(std::move(options));
    device = platform->window->CreateGraphicsDevice(800, 600);
    device->Clear(0xFF336699u);
  }

  testing::TempDir dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GraphicsDevice> device;
};

TEST_F(ScreenshotTest, NamedByDateAndTimeNeverOverAnExistingFile) {
  const LocalTime time{2024, 3, 9, 7, 5, 1};
  const std::string folder = dir.Join("Pictures/tamiru");
  const std::string first = SaveScreenshot(device.get(), time, folder);
  // The fields 2024, 3, 9, 7, 5, 1 become the zero-padded name "tamiru-2024-03-09_07-05-01.png".
  EXPECT_EQ(first, folder + "/tamiru-2024-03-09_07-05-01.png");
  const std::string png = testing::ReadFile(first);
  ASSERT_GT(png.size(), 8u);
  // A PNG file begins with a signature whose bytes 1 to 3 spell "PNG".
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The same second again, and a name someone else already took.
  dir.WriteFile("Pictures/tamiru/tamiru-2024-03-09_07-05-01-3.png", "kept");
  // Within the same second the second save gets "-2". The "-3" name was taken by the file written
  // above, so the third save goes on to "-4".
  EXPECT_EQ(SaveScreenshot(device.get(), time, folder),
            folder + "/tamiru-2024-03-09_07-05-01-2.png");
  EXPECT_EQ(SaveScreenshot(device.get(), time, folder),
            folder + "/tamiru-2024-03-09_07-05-01-4.png");
  EXPECT_EQ(testing::ReadFile(first), png);
  EXPECT_EQ(testing::ReadFile(folder + "/tamiru-2024-03-09_07-05-01-3.png"), "kept");
}

TEST_F(ScreenshotTest, SaysWhyNothingWasSaved) {
  dir.WriteFile("file", "");
  struct Case {
    std::string folder;
    bool withDevice;
    const char* reason;
  } cases[] = {
      {dir.Join("file/tamiru"), true, "cannot be made"},
      {"", true, "there is no pictures folder"},
      {dir.Join("shots"), false, "cannot be read back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ::testing::internal::CaptureStderr();
    // The cases are a folder under a regular file, which cannot be created; an empty folder name;
    // and a null device, whose picture cannot be read back.
    EXPECT_EQ(SaveScreenshot(c.withDevice ? device.get() : nullptr, LocalTime{}, c.folder), "");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 only matches at the start, so the message must begin with this prefix.
    EXPECT_EQ(err.rfind("tamiru: no screenshot saved: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace tamiru
