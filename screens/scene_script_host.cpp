/*
 * Implements ScriptHost for the scenario by forwarding each call either to the shared
 * ScreenContext (session, settings, sound channels, text, motions) or to the GameScene that owns
 * the layer sets. Besides the two references given at construction, which must outlive the host,
 * its only state is the frame's ScriptInput, replaced through SetInput. The layer-set getters ask
 * the screen on every call, so they may return null, and the layer helpers then do nothing or
 * report finished.
 */
#include "screens/scene_script_host.h"

#include <algorithm>
#include <limits>

#include "screens/game_scene.h"
#include "screens/scenario_sets.h"
#include "screens/screen_context.h"

namespace tamiru {

SceneScriptHost::SceneScriptHost(ScreenContext& screenContext, GameScene& scenario)
    : ctx(screenContext), screen(scenario) {}

VariableStore& SceneScriptHost::Variables() {
  return ctx.session.variables;
}

const Clock& SceneScriptHost::ScriptClock() {
  return ctx.clock;
}

Dialogs& SceneScriptHost::MessageBoxes() {
  return ctx.dialogs;
}

MotionTable& SceneScriptHost::Motions() {
  return ctx.motions;
}

// These mode getters return references, so a script's write goes straight into the session fields.
int32_t& SceneScriptHost::SkipMode() {
  return ctx.session.skipMode;
}

int32_t& SceneScriptHost::AutoMode() {
  return ctx.session.autoMode;
}

int32_t& SceneScriptHost::IfMode() {
  return ctx.session.ifMode;
}

void SceneScriptHost::UnlockPicture(int32_t group, int32_t item) {
  // The unlock is stored at once, so it survives even a game that is never saved.
  if (ctx.config.UnlockPicture(group, item))
    ctx.StoreConfig();
}

// As with pictures, the settings are stored only when UnlockScene returns true.
void SceneScriptHost::UnlockScene(int32_t group, int32_t item) {
  if (ctx.config.UnlockScene(group, item))
    ctx.StoreConfig();
}

void SceneScriptHost::LoveFlag(int32_t which, bool reset) {
  // The counters stop at their largest value (a loaded save may hold anything).
  GameStateBlock& record = ctx.session.gameState;
  auto raise = [](int32_t& counter) {
    if (counter < std::numeric_limits<int32_t>::max())
      ++counter;
  };
  // A which of 1 raises A and 2 raises B; other values raise neither. The reset runs after the
  // raise, so LoveFlag(1, true) leaves both counters at 0.
  if (which == 1)
    raise(record.loveCountA);
  if (which == 2)
    raise(record.loveCountB);
  if (reset)
    record.loveCountA = record.loveCountB = 0;
}

void SceneScriptHost::SetCaption(std::string_view text) {
  ctx.app.SetCaption(text);
}

// The scenario plays its music from 32 segments of a 5-second ring, its effects from 16
// segments of 10 seconds.
void SceneScriptHost::LoadMusic(std::string_view file) {
  ctx.channels.Load(SoundChannels::kMusic, file, 2, 32, 5);
}

void SceneScriptHost::DrawMusic(std::string_view mode, bool skipping) {
  ctx.channels.Draw(SoundChannels::kMusic, mode, skipping);
}

void SceneScriptHost::LoadEffect(int channel, std::string_view file) {
  // The channel is an offset from kEffectA, so channel 0 is kEffectA itself.
  ctx.channels.Load(SoundChannels::kEffectA + channel, file, 1, 16, 10);
}

void SceneScriptHost::DrawEffect(int channel, std::string_view mode, bool skipping) {
  ctx.channels.Draw(SoundChannels::kEffectA + channel, mode, skipping);
}

void SceneScriptHost::TitleBack() {
  // The game screen leaves for the title, and the settings record is stored.
  screen.RequestTitleBack();
  // RequestTitleBack only sets a flag on the screen, so the screen leaves later, when it checks
  // that flag.
  ctx.StoreConfig();
}

void SceneScriptHost::CannotOpenScript(std::string_view path) {
  ctx.fileReports.CannotOpen("script", path);
}

int32_t SceneScriptHost::AutoWait() {
  return ctx.config.autoWait;
}

int32_t SceneScriptHost::SpeedExponent() {
  // Used within 0..6, whatever a settings file holds, as for the layer updates.
  return std::clamp(ctx.config.speedExponent, 0, 6);
}

LayerManager* SceneScriptHost::SceneLayers() {
  return screen.sceneLayers();
}

int32_t SceneScriptHost::InstallType() {
  return static_cast<int32_t>(ctx.installation.installType);
}

std::string_view SceneScriptHost::MediumPath() {
  return ctx.installation.cdPath;
}

GameStateBlock& SceneScriptHost::GameState() {
  return ctx.session.gameState;
}

// A missing scene set counts as all finished, so a script waiting on motions does not stall.
bool SceneScriptHost::AllLayerMotionsFinished() {
  LayerManager* layers = SceneLayers();
  return layers == nullptr || layers->AllFinished();
}

void SceneScriptHost::SetLayerSkip(bool skip) {
  if (LayerManager* layers = SceneLayers())
    layers->SetSkipAll(skip);
}

void SceneScriptHost::MarkLayerMotionsFinished() {
  if (LayerManager* layers = SceneLayers())
    layers->MarkAllFinished();
}

LayerManager* SceneScriptHost::StandLayers() {
  return screen.standLayers();
}

LayerManager* SceneScriptHost::ButtonLayers() {
  return screen.buttonLayers();
}

TextRenderer* SceneScriptHost::Text() {
  return ctx.text.renderer;
}

int32_t SceneScriptHost::CreateMessageFont() {
  // If the text module has not been opened, MessageFont returns the default font instead of
  // creating one.
  return ctx.text.MessageFont(ctx.config.messageFontFace);
}

BacklogStore* SceneScriptHost::Backlog() {
  return &ctx.session.backlog;
}

bool SceneScriptHost::MessageRead(int32_t number) {
  return ctx.config.IsRead(number);
}

void SceneScriptHost::MarkMessageRead(int32_t number) {
  ctx.config.MarkRead(number);
}

bool SceneScriptHost::SkipReadOnly() {
  // The third radio group of the config screen: 6 skips only messages already read.
  return ctx.config.radioChoice[2] == 6;
}

int32_t SceneScriptHost::TextSpeed() {
  return ctx.config.textSpeed;
}

int32_t SceneScriptHost::TextboxAlpha() {
  return ctx.config.textboxAlpha;
}

void SceneScriptHost::SetMessageWindow(int32_t position, int32_t alpha) {
  screen.SetMessageWindow(position, alpha);
}

int64_t SceneScriptHost::PrepareVoice(std::string_view file) {
  return ctx.channels.Prepare(SoundChannels::kScenarioVoice, file);
}

void SceneScriptHost::PlayVoice(bool streamed) {
  // A short voice sits whole in one 10-second segment; a long one streams through 30
  // segments of 2 seconds.
  if (streamed) {
    // Open is called before every play, so the channel is set up again with the layout that suits
    // this voice.
    ctx.channels.Open(SoundChannels::kScenarioVoice, 3, 30, 2);
  } else {
    ctx.channels.Open(SoundChannels::kScenarioVoice, 3, 1, 10);
  }
  // Passes skipping as false whatever the skip mode is.
  ctx.channels.Draw(SoundChannels::kScenarioVoice, "Sound_Play", false);
}

bool SceneScriptHost::VoicePlaying() {
  return ctx.channels.Channel(SoundChannels::kScenarioVoice).IsPlaying();
}

void SceneScriptHost::StopVoice() {
  ctx.channels.Stop(SoundChannels::kScenarioVoice);
}

void SceneScriptHost::PlayOverSound() {
  ctx.sounds.Over();
}

void SceneScriptHost::PlayClickSound() {
  ctx.sounds.Click();
}

Narration& SceneScriptHost::Narrator() {
  return ctx.narration;
}

void SceneScriptHost::StopVoiceAndEffects() {
  // Music is not in this list, so it keeps playing.
  for (int channel :
       {SoundChannels::kScenarioVoice, SoundChannels::kEffectA, SoundChannels::kEffectB}) {
    ctx.channels.Stop(channel);
  }
}

void SceneScriptHost::ShowGameButtons(bool show) {
  if (LayerManager* set = screen.buttonLayers())
    tamiru::ShowGameButtons(*set, ctx.motions, show);
}

}  // namespace tamiru
