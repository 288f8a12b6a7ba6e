/*
 * Gives the scene script access to the running game. Most methods forward to one field or service
 * of the GameApp held by reference, returning references or raw pointers into it, so the host must
 * not outlive that GameApp. The rest fix the sound channel layouts for music, effects and voice,
 * and store the settings record when a gallery unlock changes it or the scenario leaves for the
 * title. PollInput gathers one frame's mouse and key state into the input field.
 */
#include "shell/scene_script_host.h"

#include "platform/text_encoding.h"
#include "shell/game_app.h"
#include "shell/scenario_sets.h"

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

// The settings are written only when UnlockScene returns true, so an unlock already held causes no
// write.
void SceneScriptHost::UnlockScene(int32_t group, int32_t item) {
  if (app.config.UnlockScene(group, item)) app.StoreConfig();
}

// which picks the counter to raise: 1 or 2, and any other value raises none. The reset runs
// afterwards, so LoveFlag(1, true) leaves both counts at 0.
void SceneScriptHost::LoveFlag(int32_t which, bool reset) {
  if (which == 1) ++app.gameState.loveCountA;
  if (which == 2) ++app.gameState.loveCountB;
  if (reset) app.gameState.loveCountA = app.gameState.loveCountB = 0;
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
  // channel is an offset from kEffectA, and every effect channel gets the same 16 segments of 10
  // seconds.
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
  // Null when the GameApp holds no scene set; the set stays owned by the GameApp, as do the other
  // layer sets and the text renderer below.
  return app.sceneLayers.get();
}

int32_t SceneScriptHost::InstallType() {
  return static_cast<int32_t>(app.installation.installType);
}

std::string_view SceneScriptHost::MediumPath() {
  return app.installation.cdPath;
}

GameStateBlock& SceneScriptHost::GameState() {
  return app.gameState;
}

LayerManager* SceneScriptHost::StandLayers() {
  return app.standLayers.get();
}

LayerManager* SceneScriptHost::ButtonLayers() {
  return app.buttonLayers.get();
}

TextRenderer* SceneScriptHost::Text() {
  return app.textRenderer.get();
}

int32_t SceneScriptHost::CreateMessageFont() {
  return app.CreateMessageFont();
}

BacklogStore* SceneScriptHost::Backlog() {
  return &app.backlog;
}

bool SceneScriptHost::MessageRead(int32_t number) {
  return app.config.IsRead(number);
}

void SceneScriptHost::MarkMessageRead(int32_t number) {
  app.config.MarkRead(number);
}

bool SceneScriptHost::SkipReadOnly() {
  // The third radio group of the config screen: 6 skips only messages already read.
  return app.config.radioChoice[2] == 6;
}

int32_t SceneScriptHost::TextSpeed() {
  return app.config.textSpeed;
}

int32_t SceneScriptHost::TextboxAlpha() {
  return app.config.textboxAlpha;
}

void SceneScriptHost::SetMessageWindow(int32_t position, int32_t alpha) {
  app.messageWindowLayer = position;
  app.messageWindowAlpha = alpha;
}

int64_t SceneScriptHost::PrepareVoice(std::string_view file) {
  return app.channels->Prepare(SoundChannels::kScenarioVoice, file);
}

void SceneScriptHost::PlayVoice(bool streamed) {
  // A short voice sits whole in one 10-second segment; a long one streams through 30
  // segments of 2 seconds.
  if (streamed) {
    app.channels->Open(SoundChannels::kScenarioVoice, 3, 30, 2);
  } else {
    app.channels->Open(SoundChannels::kScenarioVoice, 3, 1, 10);
  }
  // Both branches open the channel before this, so the play request always meets a channel laid
  // out for this voice's length.
  app.channels->Draw(SoundChannels::kScenarioVoice, "Sound_Play", false);
}

bool SceneScriptHost::VoicePlaying() {
  return app.channels->Channel(SoundChannels::kScenarioVoice).IsPlaying();
}

void SceneScriptHost::StopVoice() {
  app.channels->Draw(SoundChannels::kScenarioVoice, "Sound_Stop", true);
}

void SceneScriptHost::PlayOverSound() {
  // Without a loaded sound nothing plays and sysOverPlays stays unchanged, so the count only
  // covers calls that reached Play; the click sound below works the same way.
  if (!app.sysOverSound) return;
  app.sysOverSound->Play(0, 0);
  ++app.sysOverPlays;
}

void SceneScriptHost::PlayClickSound() {
  if (!app.sysClickSound) return;
  app.sysClickSound->Play(0, 0);
  ++app.sysClickPlays;
}

void SceneScriptHost::StopVoiceAndEffects() {
  // Music is left playing; only the voice and the two effect channels stop.
  for (int channel : {SoundChannels::kScenarioVoice, SoundChannels::kEffectA,
                      SoundChannels::kEffectB}) {
    app.channels->Draw(channel, "Sound_Stop", true);
  }
}

void SceneScriptHost::ShowGameButtons(bool show) {
  // Before the button set exists, the request is dropped.
  if (app.buttonLayers) tamiru::ShowGameButtons(*app.buttonLayers, app.motions, show);
}

void SceneScriptHost::PollInput() {
  // Cleared on each poll, so a key field the branch below does not fill reads false when there is
  // no input source.
  input = ScriptInput{};
  input.pointerX = app.mouse.mouseX;
  input.pointerY = app.mouse.mouseY;
  // clickReleased starts as the mouse click and is widened below by a released decide key, while
  // leftClicked stays mouse-only.
  input.clickReleased = app.mouse.LeftClicked();
  input.leftClicked = app.mouse.LeftClicked();
  input.pointerMoved = app.mouse.mouseMoved != 0;
  // Without an input source, only the pointer and mouse-click fields are filled.
  if (app.input != nullptr) {
    const KeyRecord& keys = app.input->Record();
    input.decideReleased = keys.ButtonReleasedNow(kButtonDecide);
    input.clickReleased = input.clickReleased || input.decideReleased;
    input.ctrlPressed = keys.btnPressed[kButtonCtrl] != 0;
    input.ctrlReleased = keys.ButtonReleasedNow(kButtonCtrl);
    input.upReleased = keys.DirectionReleasedNow(kDirUp);
    input.downReleased = keys.DirectionReleasedNow(kDirDown);
  }
}

}  // namespace tamiru
