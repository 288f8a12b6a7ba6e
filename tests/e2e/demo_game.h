// A copy of the assembled demo in a fresh folder, played headless the way the end-to-end tests
// play it: its own settings and saves, its own runtime folder, the motion seed 1.
#ifndef TAMIRU_TESTS_E2E_DEMO_GAME_H_
#define TAMIRU_TESTS_E2E_DEMO_GAME_H_

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "records/config_record.h"
#include "tests/support/json.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru::testing {

// Input lines of a player who clicks past the logo and the notice and picks "start" on the
// title once it has faded in: the story starts at frame 112.
inline constexpr const char* kStartNewGame = "20 click 400 300\n40 click 400 300\n110 click 400 340\n";
// Where the two choices of the story stand, and a place on no choice and no button.
inline constexpr int kTogetherY = 250;
inline constexpr int kLibraryY = 320;
inline constexpr int kAwayY = 150;

class DemoGame {
 public:
  // A fresh copy of the demo, without settings or saves.
  DemoGame();

  const std::string& dir() const { return folder.path(); }
  // A path below the copy of the game.
  std::string GamePath(const std::string& relative) const { return folder.Join("game/" + relative); }
  // Sets an environment variable for the runs that follow.
  void SetEnvironment(const std::string& name, const std::string& value) {
    environment.emplace_back(name, value);
  }
  // The text of a file below the copy of the game.
  std::string ReadGameFile(const std::string& relative) const { return ReadFile(GamePath(relative)); }
  // Writes a file below the copy of the game (making its folder).
  void WriteGameFile(const std::string& relative, const std::string& content) const;
  // Writes the settings file as the game would make it, with `change` applied.
  void WriteConfig(const std::function<void(ConfigRecord&)>& change) const;

  // Plays `input` (lines of the input file) headless for `frames` frames, with the final state
  // dump written to `finalDump` in dir().
  ProcessResult Play(const std::string& input, int frames,
                     const std::string& finalDump = "d.json") const;
  // Runs `command` (which plays the game in dir() with a window) under a virtual X display
  // (800x600 unless `screen` says otherwise) with no window manager, with `input` written to
  // input.txt and no sound device.
  ProcessResult RunInWindow(const std::vector<std::string>& command, const std::string& input,
                            const std::string& screen = "800x600") const;
  // A dump written by a run, read; a null value when there is none.
  Json Dump(const std::string& name) const;

 private:
  TempDir folder;
  std::vector<std::pair<std::string, std::string>> environment;
};

// "F click X Y" every `every` frames from `first` to `last`.
std::string ClicksEvery(int first, int last, int every, int x, int y);
// "F dump dNNNN.json" every `every` frames from `first` to `last`.
std::string DumpsEvery(int first, int last, int every);

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_E2E_DEMO_GAME_H_
