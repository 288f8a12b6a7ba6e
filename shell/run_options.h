// The command line of the program.
//
//   tamiru [--headless] [--frames N] [--input FILE] [--dump FILE] [--screenshot FILE]
//          [--seed N] [--script PATH] [--record FILE] [--verbose] [GAME_DIR]
//   tamiru --install DIR [--cd-path P] [--install-type N]
//   tamiru --help
//   tamiru --version
#ifndef TAMIRU_SHELL_RUN_OPTIONS_H_
#define TAMIRU_SHELL_RUN_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamiru {

struct RunOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<int64_t> frames;  // end after this frame
  std::string inputPath;
  std::string dumpPath;
  std::string screenshotPath;
  std::optional<uint32_t> seed;
  std::string scriptPath;  // relative to the game directory
  std::string recordPath;  // windowed runs: where the player's input is recorded
  bool verbose = false;    // say how the window, renderer and sound were set up
  std::string gameDir;     // stands in for the installation values when set

  // --install: write the installation values and end.
  bool install = false;
  std::string installDir;
  std::string installCdPath;
  uint32_t installType = 0;
};

// Parses argv[1..]. On failure returns false with a one-line reason in `error`.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions* options,
                     std::string* error);

// The text --help prints.
const char* UsageText();
// The line --version prints: the program's name and version, "tamiru 1.0".
const char* VersionText();

}  // namespace tamiru

#endif  // TAMIRU_SHELL_RUN_OPTIONS_H_
