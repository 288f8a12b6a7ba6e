// The screenshot key (F11): the picture the game shows, saved as a PNG in the player's pictures
// folder, named after the date and time, never over an existing file.
#ifndef TAMIRU_SHELL_SCREENSHOT_H_
#define TAMIRU_SHELL_SCREENSHOT_H_

#include <string>

#include "platform/clock.h"
#include "platform/graphics_device.h"

namespace tamiru {

// Where screenshots go: tamiru/ in the pictures folder ($XDG_PICTURES_DIR, else the one the
// user-dirs file names, else ~/Pictures). Empty when no such folder is known.
std::string ScreenshotFolder();

// Writes the last picture `device` drew (the one the --screenshot option writes) as a new file
// tamiru-YYYY-MM-DD_hh-mm-ss.png in `folder` (made when missing), with "-2", "-3", ... before
// the extension when a file of that name exists. Says on standard error where it was saved,
// or why it could not be; returns the path, or empty.
std::string SaveScreenshot(GraphicsDevice* device,
                           const LocalTime& time,
                           const std::string& folder);

}  // namespace tamiru

#endif  // TAMIRU_SHELL_SCREENSHOT_H_
