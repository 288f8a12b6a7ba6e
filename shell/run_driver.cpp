/*
 * Writes the outputs a run asks for. Watch registers the driver as the game's observer. After each
 * frame it writes the dumps and screenshots that are due, and it ends the run once the frame limit
 * is reached. BeforeEnd captures the final dump and picture while the game still exists, and
 * Finish writes them to disk.
 */
#include "shell/run_driver.h"

#include <cstdio>
#include <fstream>

#include "platform/png_file.h"
#include "shell/state_dump.h"

namespace tamiru {

RunDriver::RunDriver(const RunOptions& runOptions, std::vector<ScriptedEvent> requested,
                     const DialogRecorder& boxes)
    : options(runOptions), outputs(std::move(requested)), dialogs(boxes) {}

void RunDriver::Watch(GameApp& watched) {
  game = &watched;
  game->SetObserver(this);
}

std::string RunDriver::Dump() const {
  return BuildStateDump(game, dialogs.Records());
}

void RunDriver::AfterFrame() {
  const int64_t frame = game->CurrentFrame();
  // Outputs are taken in list order, stopping at the first whose frame is still ahead. Several can
  // be written in one call when frames were skipped.
  while (nextOutput < outputs.size() && outputs[nextOutput].frame <= frame) {
    const ScriptedEvent& output = outputs[nextOutput++];
    if (output.kind == ScriptedEvent::Kind::kDump) {
      WriteText(output.path, Dump());
    } else if (output.kind == ScriptedEvent::Kind::kShot) {
      WritePicture(output.path);
    }
  }
  // Frames may keep coming until the loop stops, so endRequested makes sure EndRun is asked only
  // once.
  if (options.frames && frame >= *options.frames && !endRequested) {
    endRequested = true;
    game->EndRun();
  }
}

void RunDriver::BeforeEnd() {
  if (!options.dumpPath.empty())
    finalDump = Dump();
  Picture picture;
  if (!options.screenshotPath.empty() && game->ReadPicture(&picture))
    finalPicture = std::move(picture);
}

bool RunDriver::Finish() {
  bool ok = true;
  if (!options.dumpPath.empty()) {
    // A run that ended before its main loop (no game, a second instance) still leaves a dump
    // of what there is, the message boxes above all.
    ok = WriteText(options.dumpPath, finalDump ? *finalDump : Dump()) && ok;
  }
  if (!options.screenshotPath.empty()) {
    if (finalPicture) {
      ok = WritePng(options.screenshotPath, *finalPicture) && ok;
      if (!ok)
        std::fprintf(stderr, "tamiru: cannot write %s\n", options.screenshotPath.c_str());
    } else {
      std::fprintf(stderr, "tamiru: no frame was drawn; no screenshot written\n");
    }
  }
  return ok;
}

bool RunDriver::WriteText(const std::string& path, const std::string& text) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Checked after close so that failures to write and to flush both count.
  if (!out) {
    std::fprintf(stderr, "tamiru: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool RunDriver::WritePicture(const std::string& path) const {
  Picture picture;
  // game is null when Watch was never called, and such a shot is reported as not written.
  if (game == nullptr || !game->ReadPicture(&picture) || !WritePng(path, picture)) {
    std::fprintf(stderr, "tamiru: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace tamiru
