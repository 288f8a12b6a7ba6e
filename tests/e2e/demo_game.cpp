/*
 * Prepares a private copy of the demo and runs the game on it, either headless with seed 1 or
 * under xvfb-run with a window. Both kinds of run write the input text to input.txt in the
 * temporary folder. Both point the XDG folders at the copy's runtime folder and append the
 * variables set through SetEnvironment after their own. ClicksEvery and DumpsEvery build input
 * lines to pass to them.
 */
#include "tests/e2e/demo_game.h"

#include <cstdio>
#include <filesystem>

namespace tamiru::testing {

DemoGame::DemoGame() {
  std::filesystem::copy(TAMIRU_DEMO_DIR, folder.Join("game"),
                        std::filesystem::copy_options::recursive);
  // Config and save are removed so each test starts without settings or saves. The runtime folder
  // later serves as XDG_RUNTIME_DIR and XDG_CONFIG_HOME.
  std::filesystem::remove_all(folder.Join("game/config"));
  std::filesystem::remove_all(folder.Join("game/save"));
  std::filesystem::create_directories(folder.Join("runtime"));
}

void DemoGame::WriteConfig(const std::function<void(ConfigRecord&)>& change) const {
  std::filesystem::create_directories(GamePath("config"));
  ConfigRecord record;
  // Defaults first, so change only needs to touch the fields a test cares about.
  record.SetDefaults();
  change(record);
  record.Store(GamePath("config/conf.dat"));
}

void DemoGame::WriteGameFile(const std::string& relative, const std::string& content) const {
  std::filesystem::create_directories(std::filesystem::path(GamePath(relative)).parent_path());
  folder.WriteFile("game/" + relative, content);
}

ProcessResult DemoGame::RunInWindow(const std::vector<std::string>& command,
                                    const std::string& input, const std::string& screen) const {
  folder.WriteFile("input.txt", input);
  ProcessOptions options;
  options.workingDir = folder.path();
  // The desktop libraries keep allocations to the end of the process on purpose; the game's
  // own leaks are checked by the headless runs.
  options.env = {{"XDG_RUNTIME_DIR", folder.Join("runtime")},
                 {"XDG_CONFIG_HOME", folder.Join("runtime")},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"ASAN_OPTIONS", "detect_leaks=0"}};
  options.env.insert(options.env.end(), environment.begin(), environment.end());
  options.timeoutSeconds = 300;
  // -a picks a free display number, and -s passes the screen spec, for example "-screen 0
  // 800x600x24" for the default size.
  std::vector<std::string> argv = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 " + screen + "x24"};
  argv.insert(argv.end(), command.begin(), command.end());
  return RunProcess(argv, options);
}

ProcessResult DemoGame::Play(const std::string& input, int frames,
                             const std::string& finalDump) const {
  folder.WriteFile("input.txt", input);
  ProcessOptions options;
  options.workingDir = folder.path();
  options.env = {{"XDG_RUNTIME_DIR", folder.Join("runtime")},
                 {"XDG_CONFIG_HOME", folder.Join("runtime")},
                 {"TMPDIR", folder.path()}};
  options.env.insert(options.env.end(), environment.begin(), environment.end());
  options.timeoutSeconds = 600;
  return RunProcess({TAMIRU_BINARY, "--headless", "--seed", "1", "--frames",
                     std::to_string(frames), "--input", "input.txt", "--dump", finalDump, "game"},
                    options);
}

Json DemoGame::Dump(const std::string& name) const {
  return Json::Parse(ReadFile(folder.Join(name)));
}

std::string ClicksEvery(int first, int last, int every, int x, int y) {
  std::string lines;
  // For first 160, last 190 and every 15 this gives frames 160, 175 and 190, since last is
  // included.
  for (int frame = first; frame <= last; frame += every)
    lines += std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return lines;
}

std::string DumpsEvery(int first, int last, int every) {
  std::string lines;
  char name[32];
  for (int frame = first; frame <= last; frame += every) {
    // Four digits with leading zeros, so frame 50 gives d0050.json and names below frame 10000
    // sort by frame.
    std::snprintf(name, sizeof(name), "d%04d.json", frame);
    lines += std::to_string(frame) + " dump " + name + "\n";
  }
  return lines;
}

}  // namespace tamiru::testing
