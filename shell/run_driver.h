// Carries out the run's own requests: dumps and pictures at chosen frames, the frame limit,
// and the final dump and screenshot.
#ifndef TAMIRU_SHELL_RUN_DRIVER_H_
#define TAMIRU_SHELL_RUN_DRIVER_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_recorder.h"
#include "platform/graphics_device.h"
#include "platform/input_script.h"
#include "shell/game_app.h"
#include "shell/run_options.h"

namespace tamiru {

class RunDriver final : public RunObserver {
 public:
  // `outputs` are the input file's dump and shot lines, ordered by frame; `dialogs` records
  // every box of the run.
  RunDriver(const RunOptions& options, std::vector<ScriptedEvent> outputs,
            const DialogRecorder& dialogs);

  // Watches the game (and ends it at the run's last frame).
  void Watch(GameApp& game);

  void AfterFrame() override;
  void BeforeEnd() override;

  // Writes the final dump and screenshot asked for on the command line. False when one of them
  // could not be written (the reason is on standard error).
  bool Finish();

 private:
  std::string Dump() const;
  bool WriteText(const std::string& path, const std::string& text) const;
  bool WritePicture(const std::string& path) const;

  const RunOptions& options;
  std::vector<ScriptedEvent> outputs;
  const DialogRecorder& dialogs;
  GameApp* game = nullptr;
  size_t nextOutput = 0;
  bool endRequested = false;
  std::optional<std::string> finalDump;
  std::optional<Picture> finalPicture;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_RUN_DRIVER_H_
