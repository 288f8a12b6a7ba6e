/*
 * Saves the picture the graphics device last drew as a PNG in the player's pictures folder, under
 * a time-stamped name. SaveScreenshot checks the folder, reads the pixels back and makes the
 * folder. It then tries numbered names through WriteNewPng until one is new. Every failure goes
 * through Failed, which reports it and yields the empty path.
 */
#include "shell/screenshot.h"

#include <cstdio>
#include <filesystem>

#include "platform/png_file.h"
#include "platform/user_dirs.h"

namespace tamiru {
namespace {

// Enough names for a player holding F11 down for a long second.
constexpr int kMaxNamesPerSecond = 1000;

// number 1 gives the bare time-stamped name, and 2 puts "-2" before ".png"; the 64-byte buffer
// holds the fixed pattern for a four-digit year.
std::string ScreenshotName(const LocalTime& time, int number) {
  char name[64];
  std::snprintf(name, sizeof(name), "tamiru-%04d-%02d-%02d_%02d-%02d-%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  std::string result = name;
  if (number > 1)
    result += "-" + std::to_string(number);
  return result + ".png";
}

std::string Failed(const std::string& why) {
  std::fprintf(stderr, "tamiru: no screenshot saved: %s\n", why.c_str());
  return std::string();
}

}  // namespace

std::string ScreenshotFolder() {
  const std::string pictures = UserPicturesDirectory(UserDirsEnvironment::FromProcess());
  return pictures.empty() ? std::string() : pictures + "/tamiru";
}

std::string SaveScreenshot(GraphicsDevice* device,
                           const LocalTime& time,
                           const std::string& folder) {
  if (folder.empty())
    return Failed("there is no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)");
  Picture picture;
  if (device == nullptr || !device->ReadPixels(&picture))
    return Failed("the picture cannot be read back from the graphics device");
  std::error_code error;
  // The error_code overload reports failure instead of throwing, and a folder that already exists
  // is not an error.
  std::filesystem::create_directories(folder, error);
  if (error)
    return Failed("the folder " + folder + " cannot be made (" + error.message() + ")");
  // kExists moves on to the next number, but a write failure ends the search at once without
  // trying other names.
  for (int number = 1; number <= kMaxNamesPerSecond; ++number) {
    const std::string path = folder + "/" + ScreenshotName(time, number);
    switch (WriteNewPng(path, picture)) {
      case NewFileResult::kWritten:
        std::fprintf(stderr, "tamiru: screenshot saved to %s\n", path.c_str());
        return path;
      case NewFileResult::kExists:
        continue;
      case NewFileResult::kFailed:
        return Failed(path + " cannot be written (is " + folder + " writable and not full?)");
    }
  }
  return Failed("too many screenshots of this second in " + folder);
}

}  // namespace tamiru
