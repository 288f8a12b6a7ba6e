#include "shell/scene_script_host.h"

#include "shell/game_app.h"

namespace tamiru {

SceneScriptHost::SceneScriptHost(GameApp& gameApp) : app(gameApp) {}

VariableStore& SceneScriptHost::Variables() {
  return app.variables;
}

const Clock& SceneScriptHost::ScriptClock() {
  return *app.services().clock;
}

Dialogs& SceneScriptHost::MessageBoxes() {
  return *app.services().dialogs;
}

MotionTable& SceneScriptHost::Motions() {
  return app.motions;
}

int32_t& SceneScriptHost::SkipMode() {
  return app.skipMode;
}

int32_t& SceneScriptHost::AutoMode() {
  return app.autoMode;
}

void SceneScriptHost::TitleBack() {
  // The scenario screen leaves for the title.
  app.screenPhase = kPhaseLeave;
}

void SceneScriptHost::PollInput() {
  input = ScriptInput{};
  input.pointerX = app.mouse.mouseX;
  input.pointerY = app.mouse.mouseY;
  input.clickReleased = app.mouse.LeftClicked();
  if (app.input != nullptr) {
    const KeyRecord& keys = app.input->Record();
    input.clickReleased = input.clickReleased || keys.ButtonReleasedNow(kButtonDecide);
    input.ctrlPressed = keys.btnPressed[kButtonCtrl] != 0;
    input.ctrlReleased = keys.ButtonReleasedNow(kButtonCtrl);
  }
}

}  // namespace tamiru
