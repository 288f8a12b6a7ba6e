#include "shell/run_driver.h"

#include <stdio.h>

#include <fstream>

#include "platform/png_file.h"
#include "shell/state_dump.h"

namespace tamiru {

RunDriver::RunDriver(GameApp& gameApp, std::vector<ScriptedEvent> requested)
    : app(gameApp), outputs(std::move(requested)) {}

void RunDriver::AfterFrame() {
  int64_t frame = app.CurrentFrame();
  while (nextOutput < outputs.size() && outputs[nextOutput].frame <= frame) {
    const ScriptedEvent& output = outputs[nextOutput++];
    if (output.kind == ScriptedEvent::Kind::kDump) {
      WriteText(output.path, BuildStateDump(app));
    } else if (output.kind == ScriptedEvent::Kind::kShot) {
      WritePicture(output.path);
    }
  }
  if (app.options.frames && frame >= *app.options.frames && !endRequested) {
    endRequested = true;
    app.EndRun();
  }
}

void RunDriver::BeforeEnd() {
  if (!app.options.dumpPath.empty()) finalDump = BuildStateDump(app);
  if (!app.options.screenshotPath.empty() && app.device() != nullptr) {
    Picture picture;
    if (app.device()->ReadPixels(&picture)) finalPicture = std::move(picture);
  }
}

bool RunDriver::Finish() {
  bool ok = true;
  if (!app.options.dumpPath.empty()) {
    // A run that ended before its main loop (no installation, a second instance) still
    // leaves a dump of what there is, the message boxes above all.
    ok = WriteText(app.options.dumpPath, finalDump ? *finalDump : BuildStateDump(app)) && ok;
  }
  if (!app.options.screenshotPath.empty()) {
    if (finalPicture) {
      ok = WritePng(app.options.screenshotPath, *finalPicture) && ok;
      if (!ok) fprintf(stderr, "tamiru: cannot write %s\n", app.options.screenshotPath.c_str());
    } else {
      fprintf(stderr, "tamiru: no frame was drawn; no screenshot written\n");
    }
  }
  return ok;
}

bool RunDriver::WriteText(const std::string& path, const std::string& text) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    fprintf(stderr, "tamiru: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool RunDriver::WritePicture(const std::string& path) const {
  Picture picture;
  if (app.device() == nullptr || !app.device()->ReadPixels(&picture) ||
      !WritePng(path, picture)) {
    fprintf(stderr, "tamiru: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace tamiru
