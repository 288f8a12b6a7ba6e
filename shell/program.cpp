#include "shell/program.h"

#include <stdio.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/system.h"
#include "platform/user_dirs.h"
#include "resources/data_file.h"
#include "screens/scenario_screen.h"
#include "shell/game_app.h"
#include "shell/registry_key.h"
#include "shell/run_driver.h"
#include "shell/run_options.h"
#include "shell/session_recorder.h"
#include "shell/startup_box.h"

namespace tamiru {
namespace {

constexpr const char* kRegistryBase = "Software\\velmorado";
constexpr const char* kRegistrySubkey = "tamiru";

// Under the box's Japanese text when no game is installed: how a Linux player starts one.
constexpr const char* kHowToStart =
    "To play: tamiru GAME_DIR, or tamiru --install GAME_DIR";

int UsageError(const std::string& message) {
  fprintf(stderr, "tamiru: %s\n(tamiru --help shows the usage)\n", message.c_str());
  return 2;
}

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool IsDirectory(const std::string& path) {
  std::string cwd = CurrentDirectory();
  if (!ChangeDirectory(path)) return false;
  ChangeDirectory(cwd);
  return true;
}

int Install(const RunOptions& options) {
  std::string dir = AbsolutePath(options.installDir);
  if (!IsDirectory(dir)) return UsageError("the directory " + dir + " does not exist");
  auto registry = MakeFileRegistry(DefaultRegistryPath());
  RegistryKey key(*registry, kCurrentUser, kRegistryBase);
  std::string path = key.FullPath(kRegistrySubkey);
  std::string cdPath = options.installCdPath.empty() ? WithTrailingSlash(dir)
                                                     : WithTrailingSlash(options.installCdPath);
  if (key.CreateSubkey(kRegistrySubkey) != RegistryResult::kOk ||
      registry->WriteString(path, "instpath", dir) != RegistryResult::kOk ||
      registry->WriteString(path, "CDPath", cdPath) != RegistryResult::kOk ||
      registry->WriteNumber(path, "insttype", options.installType) != RegistryResult::kOk) {
    fprintf(stderr, "tamiru: cannot write the installation values to %s\n",
            DefaultRegistryPath().c_str());
    return 1;
  }
  printf("tamiru: installed %s (medium %s, type %u) in %s\n", dir.c_str(), cdPath.c_str(),
         options.installType, DefaultRegistryPath().c_str());
  return 0;
}

// Whether `folder` holds an archive of the game's files (NAME.cab), itself or in its data/.
bool HoldsArchives(const std::filesystem::path& folder) {
  std::error_code error;
  for (const std::filesystem::path& where : {folder, folder / "data"}) {
    for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
      if (entry.path().extension() == ".cab")
        return true;
    }
  }
  return false;
}

// Whether the current folder holds a game: its first script can be read (loose or from an
// archive), or it has archives of its own. A folder that does not is refused before anything
// is made in it, with a box and a line that say what is missing. A run that names its own
// script drives the scripts on whatever folder it is given.
bool HoldsAGame(const RunOptions& options, Platform& platform) {
  if (!options.scriptPath.empty())
    return true;
  const std::string first = ScenarioScreen::kNewGameScript;
  DataFile script(nullptr);
  const std::string folder = CurrentDirectory();
  if (script.OpenData(first) == 0 || HoldsArchives(folder))
    return true;
  const std::string missing = folder + " is not a game: it has no " + first +
                              " and no archives (.cab) of a game";
  const char* text = "ゲームのデータが見つかりません。";
  ReportError(missing, text);
  ShowStartupBox(platform, "エラー", std::string(text) + "\n" + missing + ".");
  return false;
}

// Reads the input file: the events for the window, and the dumps and shots for the run's
// driver (their paths made absolute). False, with `error`, when it cannot be read or parsed.
bool ReadInputFile(const std::string& path, std::vector<ScriptedEvent>* windowEvents,
                   std::vector<ScriptedEvent>* outputs, std::string* error) {
  // A named pipe given as the input file is refused rather than waited on.
  std::string text;
  if (!ReadRegularFile(path, &text)) {
    *error = "cannot read the input file " + path;
    return false;
  }
  std::vector<ScriptedEvent> events;
  if (!ParseInputScript(text, &events, error)) {
    *error = path + ": " + *error;
    return false;
  }
  for (ScriptedEvent& e : events) {
    bool output = e.kind == ScriptedEvent::Kind::kDump || e.kind == ScriptedEvent::Kind::kShot;
    if (output) e.path = AbsolutePath(e.path);
    (output ? outputs : windowEvents)->push_back(std::move(e));
  }
  return true;
}

}  // namespace

std::optional<Installation> FindInstallation(const RunOptions& options, Platform& platform) {
  Installation installation;
  if (!options.gameDir.empty()) {
    installation.installDir = options.gameDir;
    installation.cdPath = WithTrailingSlash(options.gameDir);
    installation.installType = 0;
    return installation;
  }
  RegistryKey key(*platform.registry, kCurrentUser, kRegistryBase);
  key.CreateSubkey(kRegistrySubkey);
  const bool found =
      key.ReadString(kRegistrySubkey, "instpath", &installation.installDir) ==
          RegistryResult::kOk &&
      key.ReadString(kRegistrySubkey, "CDPath", &installation.cdPath) == RegistryResult::kOk &&
      key.ReadNumber(kRegistrySubkey, "insttype", &installation.installType) ==
          RegistryResult::kOk;
  if (found)
    return installation;
  const char* text = "インストールされていません。\nSetup.exeを実行してください";
  ReportError("no game is installed for this user and no game directory was given", text);
  fputs("tamiru: to play a game, start it with the game's directory:\n"
        "  tamiru GAME_DIR              play the game in GAME_DIR\n"
        "  tamiru --install GAME_DIR    record GAME_DIR for later runs (then plain tamiru "
        "plays it)\n",
        stderr);
  ShowStartupBox(platform, "エラー", text, kHowToStart);
  return std::nullopt;
}

int RunProgram(const std::vector<std::string>& args) {
  RunOptions options;
  std::string error;
  if (!ParseRunOptions(args, &options, &error)) return UsageError(error);
  if (options.help) {
    fputs(UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    printf("%s\n", VersionText());
    return 0;
  }
  if (options.install) return Install(options);
  if (options.frames && *options.frames < 1) return UsageError("--frames needs at least 1");

  // Paths on the command line are relative to where the program was started, not to the
  // game directory it moves into.
  for (std::string* path :
       {&options.inputPath, &options.dumpPath, &options.screenshotPath, &options.recordPath}) {
    if (!path->empty()) *path = AbsolutePath(*path);
  }
  if (!options.gameDir.empty()) {
    options.gameDir = AbsolutePath(options.gameDir);
    if (!IsDirectory(options.gameDir)) {
      return UsageError("the game directory " + options.gameDir + " does not exist");
    }
  }

  std::vector<ScriptedEvent> windowEvents;
  std::vector<ScriptedEvent> outputs;
  if (!options.inputPath.empty() &&
      !ReadInputFile(options.inputPath, &windowEvents, &outputs, &error)) {
    return UsageError(error);
  }

  SessionRecorder recorder;
  if (!options.recordPath.empty() && !recorder.Open(options.recordPath, &error)) {
    return UsageError(error);
  }

  PlatformOptions platformOptions;
  platformOptions.headless = options.headless;
  platformOptions.verbose = options.verbose;
  platformOptions.recording = recorder.IsOpen();
  platformOptions.input = std::move(windowEvents);
  std::unique_ptr<Platform> platform = MakePlatform(std::move(platformOptions));

  RunDriver driver(options, std::move(outputs), *platform->dialogs);
  const std::optional<Installation> installation = FindInstallation(options, *platform);
  if (!installation) {
    driver.Finish();
    return 1;
  }
  // The game's folder is the current directory from here on; the player's files live there
  // unless it cannot be written.
  ChangeDirectory(installation->installDir);
  if (!HoldsAGame(options, *platform)) {
    driver.Finish();
    return 1;
  }
  const PlayerFiles playerFiles = LocatePlayerFiles(
      CurrentDirectory(), UserDataHome(UserDirsEnvironment::FromProcess()), CanCreateFilesIn);

  GameApp app(*platform, options, *installation, playerFiles);
  driver.Watch(app);
  platform->dialogs->SetFrameSource([&app] { return app.CurrentFrame(); });
  platform->window->SetFrameSource([&app] { return app.DueFrame(); });
  if (recorder.IsOpen()) {
    auto record = [&app, &recorder](const WindowEvent& event) {
      recorder.Event(app.EventFrame(), event, app.IsFullScreen());
    };
    app.SetEventListener(record);
    app.SetBoxEventListener(record);
    platform->dialogs->SetAnswerListener(
        [&app, &recorder](bool yes) { recorder.Answer(app.AnswerFrame(), yes); });
  }

  const int code = app.Run();
  driver.Finish();
  recorder.Finish();
  // A desktop run is over here: its window is gone and the player's settings are on the disk.
  // The sound device, the renderer and the threads are left to the system, which takes them
  // back at once, where closing them one by one takes a tenth of a second or more (a sound
  // device plays out its buffer, a graphics driver may hang). A headless run ends them one by
  // one, so that what it leaves behind can be checked.
  if (!platform->headless)
    EndProcessNow(code);
  return code;
}

}  // namespace tamiru
