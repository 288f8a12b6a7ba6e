// The set of platform services one run uses, made for a desktop run or a headless one.
//
// A desktop run gets the steady clock, SDL message boxes and the SDL window; a headless run
// gets the virtual clock, boxes answered from the input file and no window (software
// rendering into memory). Both keep the installation values in the registry file and the
// instance lock in a lock file, and both pass the input file's events through ScriptedWindow.
#ifndef TAMIRU_PLATFORM_PLATFORM_H_
#define TAMIRU_PLATFORM_PLATFORM_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dialog_recorder.h"
#include "platform/font_rasteriser.h"
#include "platform/input_script.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "platform/scripted_window.h"
#include "platform/speech.h"

namespace tamiru {

struct PlatformOptions {
  bool headless = false;
  // A windowed run whose input is recorded: the virtual clock of a headless run, paced on the
  // wall clock (PacedWindow), so that the recording replays headless to the same state.
  bool recording = false;
  // The input file's events (dumps and shots are left to the caller).
  std::vector<ScriptedEvent> input;
  // Say on standard error how the window, its renderer and the sound were set up.
  bool verbose = false;
  // The registry file; empty means DefaultRegistryPath().
  std::string registryPath;
};

struct Platform {
  bool headless = false;
  std::unique_ptr<Clock> clock;
  VirtualClock* virtualClock = nullptr;  // the clock, in a headless or recorded run
  AnswerQueue answers;
  std::unique_ptr<DialogRecorder> dialogs;
  std::unique_ptr<Registry> registry;
  std::unique_ptr<InstanceLock> instanceLock;
  std::unique_ptr<ScriptedWindow> window;
  // The fonts, opened in the background from the start on (see FontRasteriserOpening).
  std::unique_ptr<FontRasteriserOpening> fontsOpening;
  // Connects to the desktop's speech service when self-voicing is turned on.
  std::function<std::unique_ptr<Speech>()> makeSpeech;
};

std::unique_ptr<Platform> MakePlatform(PlatformOptions options);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PLATFORM_H_
