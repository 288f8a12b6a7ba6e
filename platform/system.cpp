#include "platform/system.h"

#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "platform/paced_window.h"
#include "platform/platform.h"
#include "platform/sdl_internal.h"

namespace tamiru {

bool ChangeDirectory(const std::string& path) {
  return chdir(path.c_str()) == 0;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string();
}

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return "./";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

void EndProcessNow(int status) {
  std::fflush(nullptr);
  _exit(status);
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string cwd = CurrentDirectory();
  if (path.empty() || path == ".") return cwd;
  return cwd + "/" + path;
}

// How a run reaches the speech service of the self-voicing mode. A run on the virtual clock
// waits (at most a few seconds) until the connection is made or has failed, so that the frame on
// which a missing service is reported does not depend on the machine's speed, and it never
// starts a service of its own; a headless one also keeps every text (see everyText).
namespace {

std::function<std::unique_ptr<Speech>()> SpeechMaker(bool headless, bool virtualClock) {
  if (!virtualClock)
    return [] { return MakeSpeechService(); };
  return [headless] {
    SpeechServiceOptions options;
    options.autospawn = false;
    options.everyText = headless;
    std::unique_ptr<Speech> speech = MakeSpeechService(options);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (speech->State().readiness == SpeechReadiness::kConnecting &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return speech;
  };
}

}  // namespace

std::unique_ptr<Platform> MakePlatform(PlatformOptions options) {
  auto platform = std::make_unique<Platform>();
  platform->fontsOpening = std::make_unique<FontRasteriserOpening>();
  platform->headless = options.headless;
  std::unique_ptr<Window> window;
  std::unique_ptr<Dialogs> dialogs;
  if (options.headless) {
    auto clock = std::make_unique<VirtualClock>();
    platform->virtualClock = clock.get();
    window = MakeHeadlessWindow(*clock);
    platform->clock = std::move(clock);
    dialogs = MakeNullDialogs();
  } else if (options.recording) {
    // A recorded run plays in a real window on the frame clock of a headless run.
    auto shared = std::make_shared<SdlShared>(SdlShared{nullptr, options.verbose});
    auto clock = std::make_unique<VirtualClock>();
    platform->virtualClock = clock.get();
    window = std::make_unique<PacedWindow>(MakeSdlWindow(shared), *clock);
    platform->clock = std::move(clock);
    dialogs = MakeSdlDialogs(shared);
  } else {
    auto shared = std::make_shared<SdlShared>(SdlShared{nullptr, options.verbose});
    platform->clock = MakeSteadyClock();
    window = MakeSdlWindow(shared);
    dialogs = MakeSdlDialogs(shared);
  }
  platform->dialogs = std::make_unique<DialogRecorder>(std::move(dialogs), platform->answers);
  platform->window = std::make_unique<ScriptedWindow>(std::move(window), std::move(options.input),
                                                      platform->answers);
  platform->registry = MakeFileRegistry(options.registryPath.empty() ? DefaultRegistryPath()
                                                                     : options.registryPath);
  platform->instanceLock = MakeFileInstanceLock();
  platform->makeSpeech = SpeechMaker(options.headless, platform->virtualClock != nullptr);
  return platform;
}

}  // namespace tamiru
