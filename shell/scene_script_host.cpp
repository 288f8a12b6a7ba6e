#include "shell/scene_script_host.h"

#include "platform/text_encoding.h"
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

int32_t& SceneScriptHost::IfMode() {
  return app.ifMode;
}

void SceneScriptHost::UnlockPicture(int32_t group, int32_t item) {
  // The unlock is stored at once, so it survives even a game that is never saved.
  if (app.config.UnlockPicture(group, item)) app.StoreConfig();
}

void SceneScriptHost::UnlockScene(int32_t group, int32_t item) {
  if (app.config.UnlockScene(group, item)) app.StoreConfig();
}

void SceneScriptHost::LoveFlag(int32_t which, bool reset) {
  if (which == 1) ++app.loveCountA;
  if (which == 2) ++app.loveCountB;
  if (reset) app.loveCountA = app.loveCountB = 0;
}

void SceneScriptHost::SetCaption(std::string_view text) {
  app.SetCaptionText(text);
}

// The scenario plays its music from 32 segments of a 5-second ring, its effects from 16
// segments of 10 seconds.
void SceneScriptHost::LoadMusic(std::string_view file) {
  app.channels->Load(SoundChannels::kMusic, file, 2, 32, 5);
}

void SceneScriptHost::DrawMusic(std::string_view mode, bool skipping) {
  app.channels->Draw(SoundChannels::kMusic, mode, skipping);
}

void SceneScriptHost::LoadEffect(int channel, std::string_view file) {
  app.channels->Load(SoundChannels::kEffectA + channel, file, 1, 16, 10);
}

void SceneScriptHost::DrawEffect(int channel, std::string_view mode, bool skipping) {
  app.channels->Draw(SoundChannels::kEffectA + channel, mode, skipping);
}

void SceneScriptHost::TitleBack() {
  // The scenario screen leaves for the title, and the settings record is stored.
  app.screenPhase = kPhaseLeave;
  app.StoreConfig();
}

int32_t SceneScriptHost::AutoWait() {
  return app.config.autoWait;
}

int32_t SceneScriptHost::SpeedExponent() {
  return app.config.speedExponent;
}

LayerManager* SceneScriptHost::SceneLayers() {
  return app.sceneLayers.get();
}

int32_t SceneScriptHost::InstallType() {
  return static_cast<int32_t>(app.installation.installType);
}

std::string_view SceneScriptHost::MediumPath() {
  return app.installation.cdPath;
}

namespace {

// The records keep one 64-byte name per layer position, for the first 32 layers; positions
// past the table are not recorded.
void RecordName(std::array<std::string, GameApp::kLayerRecords>& table, int32_t position,
                std::string_view name) {
  if (position < 0 || position >= GameApp::kLayerRecords) return;
  table[static_cast<size_t>(position)] = CutToField(name, 64);
}

}  // namespace

void SceneScriptHost::RecordLayerName(int32_t position, std::string_view name) {
  RecordName(app.layerName, position, name);
}

void SceneScriptHost::RecordLayerMotion(int32_t position, std::string_view name) {
  RecordName(app.layerMotion, position, name);
}

void SceneScriptHost::RecordLayerPicture(int32_t position, std::string_view name) {
  RecordName(app.layerPicture, position, name);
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
