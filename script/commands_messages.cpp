// The commands that show text: the message window's text layer, the messages themselves with
// their voices, the choice menu, and the standing pictures with their faces beside the
// message window. Also the rebuilding of the picture when a saved game resumes.
#include <string>

#include "graphics/sprite.h"
#include "layers/system_motions.h"
#include "layers/text_layer.h"
#include "platform/numeric.h"
#include "platform/text_encoding.h"
#include "script/script_context.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

constexpr std::string_view kHideMotion = "sysHide_0ms";
// A voice file larger than this is streamed; smaller ones are loaded whole.
constexpr int64_t kLargestWholeVoice = 29999;
constexpr Argb kTextColour = 0xFFFFFFFFu;
constexpr Argb kClearedTextColour = 0x00FFFFFFu;

// The picture that marks an empty standing-picture layer.
constexpr std::string_view kStandPlaceholder = "data/st/dummy.png";
// The faces beside the message window.
constexpr int kFaceWidth = 170;
constexpr int kFaceHeight = 128;
constexpr std::string_view kFaceLayers[] = {"lay_if10", "lay_if11", "lay_if12"};
constexpr std::string_view kFaceShowMotions[] = {"Show_S_C_F", "Show_S_L_F", "Show_S_R_F"};
constexpr std::string_view kFaceFadeMotions[] = {"FadeShow_S_C_F", "FadeShow_S_L_F",
                                                 "FadeShow_S_R_F"};

// `name` without its last `cut` bytes, followed by `suffix`.
std::string ReplaceEnd(std::string_view name, size_t cut, std::string_view suffix) {
  std::string result(name.substr(0, name.size() > cut ? name.size() - cut : 0));
  result.append(suffix);
  return result;
}

Motion* FindMotion(MotionTable& motions, std::string_view name) {
  int32_t id = motions.Find(name);
  return id >= 0 ? &motions.at(id) : nullptr;
}

// Where a face goes for each placement state, by slot: states 1 and 2, 3 and 4, 5 and 6,
// 7 and 8. Slots 0 and 2 have no places for states 5 to 8.
struct FacePlace {
  bool set;
  int x;
  int y;
};
constexpr FacePlace kFacePlaces[3][4] = {
    {{true, 316, 111}, {true, 311, 71}, {false, 0, 0}, {false, 0, 0}},
    {{true, 116, 111}, {true, 111, 71}, {true, 321, 188}, {true, 319, 138}},
    {{true, 516, 111}, {true, 511, 71}, {false, 0, 0}, {false, 0, 0}},
};

}  // namespace

void ScriptContext::LoadTextLayer() {
  std::string layerName, pictureName;
  if (!TwoStrings(&layerName, &pictureName))
    return;
  int32_t position = FindSceneLayer(layerName);
  if (position < 0) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  // The message window is always the picture of the player's chosen opacity.
  const int32_t alpha = host.TextboxAlpha();
  host.SceneLayers()->at(position).LoadPicture("data/if/IF_game_textbox_" + std::to_string(alpha) +
                                               "_obj.png");
  host.GameState().SetLayerPicture(position, pictureName);
  host.SetMessageWindow(position, alpha);
}

void ScriptContext::DrawMessage() {
  GameStateBlock& record = host.GameState();
  record.resumeLine = linesRead;
  record.msgNumber = 0;
  double number = 1;
  if (!NumberOr(1, &number))
    return;
  record.msgNumber = TruncateToInt32(number);
  std::string layerName, motionName, voice;
  if (!TwoStrings(&layerName, &motionName))
    return;
  int32_t error = StringParam(&voice);
  if (error == static_cast<int32_t>(ScriptErrorKind::kStringMissing)) {
    voice.clear();
  } else if (error != 0) {
    Record(error);
    return;
  }
  GameStateBlock::SetText(record.msgParam2, layerName, 64);
  GameStateBlock::SetText(record.msgParam1, motionName, 64);
  if (host.InstallType() == 2 && !voice.empty())
    voice = std::string(host.MediumPath()) + voice;

  // The text: the body lines, each ended by a line feed. With the interface hidden the body
  // is not read (its lines pass as comments) and the text is one empty line.
  std::string text;
  const bool interfaceShown = host.IfMode() >= 1;
  if (interfaceShown) {
    bool read = ReadBody([&text](const std::string& line) {
      text += line;
      text += '\n';
      return true;
    });
    if (!read)
      return;
  } else {
    text = "\n";
    textPending = 0;
  }
  GameStateBlock::SetText(record.msgText, text, 256);
  if (BacklogStore* backlog = host.Backlog())
    backlog->Append(text, voice);

  const int32_t position = FindSceneLayer(layerName);
  if (position < 0) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  const int32_t motionId = host.Motions().Find(motionName);
  if (motionId < 0) {
    Record(ScriptErrorKind::kMotionUndefined);
    return;
  }
  messageLayer = position;
  messageMotion = motionId;
  Layer& layer = host.SceneLayers()->at(position);
  auto* textLayer = dynamic_cast<TextLayer*>(&layer);
  TextRenderer* renderer = host.Text();
  if (text.empty()) {
    if (textLayer != nullptr && renderer != nullptr)
      textLayer->RenderText(*renderer, kClearedTextColour);
    return;
  }

  StopSkipAtUnreadMessage();

  Motion* motion = &host.Motions().at(motionId);
  layer.AttachMotion(motion);
  if (textLayer != nullptr) {
    textLayer->SetText(text);
    textLayer->AttachMotionToText(motion, host.TextSpeed());
  }
  StartTextWait(interfaceShown);
  if (textLayer != nullptr && renderer != nullptr)
    textLayer->RenderText(*renderer, kTextColour);
  narratedMessage = ShiftJisToUtf8(text);
  while (!narratedMessage.empty() && narratedMessage.back() == '\n')
    narratedMessage.pop_back();
  messageNarratedWhole = false;
  host.Narrator().MessageStarted(narratedMessage);
  if (record.msgNumber >= 1)
    host.MarkMessageRead(record.msgNumber);

  PlayMessageVoice(voice);

  // The click-wait mark goes until the text has appeared.
  LayerManager* buttons = host.ButtonLayers();
  if (buttons != nullptr && buttons->size() > 0 && host.Motions().size() > kSysHide)
    buttons->at(0).AttachMotion(&host.Motions().at(kSysHide));
  clickMarkShown = false;
}

// A message never shown before stops a skip that only passes over text already read.
void ScriptContext::StopSkipAtUnreadMessage() {
  const GameStateBlock& record = host.GameState();
  const bool skipping = skipShown == 1 || host.SkipMode() == 1;
  if (!host.MessageRead(record.msgNumber) && host.SkipReadOnly()) {
    host.SkipMode() = skipShown == 1 ? 2 : 0;
    skipShown = 0;
    if (skipping)
      host.SetLayerSkip(false);
  }
}

// Whether the step waits for the message's characters to appear.
void ScriptContext::StartTextWait(bool interfaceShown) {
  if (!interfaceShown) {
    textPending = 0;
  } else if (skipShown == 1 || host.SkipMode() == 1) {
    // Skipping: the running skip keeps the characters short and nothing waits for them.
    textPending = 0;
    choiceSinceSkippedMessage = false;
  } else if (choiceSinceSkippedMessage) {
    // The first message after a choice picked while skipping passes like a skipped one.
    choiceSinceSkippedMessage = false;
    skipShown = 1;
    textPending = 0;
  } else {
    skipShown = 0;
    textPending = 1;
  }
}

// The voice plays once on the voice channel; a message without one silences the last.
void ScriptContext::PlayMessageVoice(const std::string& voice) {
  GameStateBlock& record = host.GameState();
  if (voice.empty()) {
    host.StopVoice();
    GameStateBlock::SetText(record.voiceMotion, "sysSndStop", 64);
    record.voiceFlag = 0;
    record.voiceKind = 0;
  } else {
    const bool streamed = host.PrepareVoice(voice) > kLargestWholeVoice;
    host.PlayVoice(streamed);
    GameStateBlock::SetText(record.voiceMotion, "sysSndPlay2", 64);
    GameStateBlock::SetText(record.voiceFile, voice, 64);
    record.voiceFlag = 1;
    record.voiceKind = streamed ? 1 : 2;
  }
}

void ScriptContext::NarrateWholeMessage() {
  if (messageLayer < 0 || messageNarratedWhole || !MessageTextFinished())
    return;
  messageNarratedWhole = true;
  host.Narrator().MessageFinished(narratedMessage);
}

void ScriptContext::UpdateClickMark() {
  if (messageLayer < 0)
    return;  // only the script that shows messages owns the mark
  const bool waiting = state == ScriptState::kRunning && choiceActive == 0 &&
                       (textPending >= 1 || clickCount >= 1) && MessageTextFinished();
  if (waiting == clickMarkShown)
    return;
  LayerManager* buttons = host.ButtonLayers();
  const int32_t motion = waiting ? kSysShow : kSysHide;
  if (buttons == nullptr || buttons->size() == 0 || host.Motions().size() <= motion)
    return;
  buttons->at(0).AttachMotion(&host.Motions().at(motion));
  clickMarkShown = waiting;
}

bool ScriptContext::ResumeToChoice() {
  CompleteMessageText();
  textPending = 0;
  const int32_t choiceLine = host.GameState().choiceLine;
  if (choiceLine <= linesRead)
    return true;  // not known: the lines run again, with nothing waiting for the player
  std::string line;
  while (linesRead < choiceLine - 1) {
    ReadLineResult result = ReadLine(&line);
    if (result != ReadLineResult::kLineOk) {
      RecordReadError(result);
      return false;
    }
  }
  resumingToChoice = false;
  return true;
}

bool ScriptContext::MessageTextFinished() {
  LayerManager* layers = host.SceneLayers();
  if (layers == nullptr || messageLayer < 0 || messageLayer >= layers->size())
    return true;
  return layers->at(messageLayer).IsFinished();
}

void ScriptContext::CompleteMessageText() {
  LayerManager* layers = host.SceneLayers();
  if (layers == nullptr || messageLayer < 0 || messageLayer >= layers->size())
    return;
  if (auto* textLayer = dynamic_cast<TextLayer*>(&layers->at(messageLayer)))
    textLayer->CompleteText();
}

void ScriptContext::OpenChoiceMenu() {
  choiceActive = 1;
  GameStateBlock& record = host.GameState();
  record.choiceOpen = 1;
  // Where a load finds the menu again: in the script the record resumes, at this line.
  record.choiceLine = scriptName == record.scriptName ? linesRead : 0;
  resumingToChoice = false;
  choices = {};
  choiceCount = 0;
  // A choice picked while skipping lets the next message pass like a skipped one.
  choiceSinceSkippedMessage = skipShown == 1 || host.SkipMode() == 1;
  const bool read = ReadBody([this](const std::string& line) {
    // Each line: layer, label, number, value, text. The fields are read like parameters of a
    // command line that starts with a comma and ends with a semicolon.
    const std::string text = "," + line;
    const std::string closed = text + ";";
    size_t cursor = 0;
    auto string = [&](std::string* out) {
      int32_t error = cursor >= text.size() ? static_cast<int32_t>(ScriptErrorKind::kStringMissing)
                                            : ReadStringParam(text, &cursor, host.Variables(), out);
      if (error != 0)
        Record(error);
      return error == 0;
    };
    auto number = [&](double* out) {
      EvalResult r = EvalNumParam(closed, &cursor, host.Variables());
      if (int32_t error = EvalStatusError(r.status)) {
        Record(error);
        return false;
      }
      *out = r.status >= 0 ? r.value : 0;
      return true;
    };
    std::string layerName, label, shown;
    double first = 0, second = 0;
    if (!string(&layerName) || !string(&label) || !number(&first) || !number(&second) ||
        !string(&shown)) {
      return false;
    }
    // The menu holds five choices; further lines are read and ignored.
    if (choiceCount >= kChoiceSlots)
      return true;
    ChoiceEntry& entry = choices[static_cast<size_t>(choiceCount++)];
    entry.layer = FindSceneLayer(layerName);
    entry.valid = entry.layer >= 0 ? 1 : 0;
    entry.label = CutToField(label, kNameField);
    entry.number = TruncateToInt32(first);
    entry.value = second;
    entry.text = CutToField(shown, kNameField);
    return true;
  });
  if (!read)
    return;
  waitTimer.Restart();
  keyboardChoice = -1;
  keyboardChoiceMax = choiceCount - 1;
  std::vector<std::string> offered;
  for (int32_t i = 0; i < choiceCount; ++i)
    offered.push_back(ShiftJisToUtf8(choices[static_cast<size_t>(i)].text));
  host.Narrator().ChoicesOpened(offered);
  if (LayerManager* faces = host.StandLayers();
      faces != nullptr && host.Motions().size() > kSysHide) {
    for (int32_t i = 0; i < faces->size() && i < 3; ++i)
      faces->at(i).AttachMotion(&host.Motions().at(kSysHide));
  }
}

void ScriptContext::RunChoiceMenu() {
  LayerManager* layers = host.SceneLayers();
  if (layers == nullptr)
    return;
  const ScriptInput& input = host.Input();
  if (input.pointerMoved)
    keyboardChoice = -1;
  if (keyboardChoiceMax >= 0) {
    const int32_t before = keyboardChoice;
    if (input.downReleased)
      keyboardChoice =
          keyboardChoice < 0 || keyboardChoice >= keyboardChoiceMax ? 0 : keyboardChoice + 1;
    if (input.upReleased)
      keyboardChoice = keyboardChoice <= 0 ? keyboardChoiceMax : keyboardChoice - 1;
    if (keyboardChoice != before && keyboardChoice >= 0)
      host.Narrator().Pointed(ShiftJisToUtf8(choices[static_cast<size_t>(keyboardChoice)].text));
  }
  for (int32_t i = 0; i < choiceCount; ++i) {
    ChoiceEntry& entry = choices[static_cast<size_t>(i)];
    if (entry.valid == 0 || entry.layer >= layers->size())
      continue;
    Layer& layer = layers->at(entry.layer);
    const double x = layer.parameters.at(K::kX);
    const double y = layer.parameters.at(K::kY);
    const int32_t left = TruncateToInt32(x) - AlignOffset(layer.width, layer.alignX);
    const int32_t top = TruncateToInt32(y) - AlignOffset(layer.height, layer.alignY);
    int32_t testX = input.pointerX;
    int32_t testY = input.pointerY;
    if (keyboardChoice >= 0) {
      // The keyboard's choice is tested just inside the top-left corner of its rectangle, the
      // others just outside theirs; the corner, not X and Y, which a centred choice has in
      // its middle.
      const int32_t offset = keyboardChoice == i ? 2 : -2;
      testX = left + offset;
      testY = top + offset;
    }
    const bool inside =
        left <= testX && testX < left + layer.width && top <= testY && testY < top + layer.height;
    if (inside && layer.hoverState == 0) {
      layer.LoadPicture(ReplaceEnd(layer.pictureName, 8, "_o_1.png"));
      layer.hoverState = 1;
      host.PlayOverSound();
    } else if (!inside && layer.hoverState != 0) {
      layer.LoadPicture(ReplaceEnd(layer.pictureName, 8, "_n_1.png"));
      layer.hoverState = 0;
      layer.pressedState = 0;
    }
    if (layer.hoverState != 0 && (input.leftClicked || input.decideReleased)) {
      host.StopVoiceAndEffects();
      layer.pressedState = 2;
      layer.LoadPicture(ReplaceEnd(layer.pictureName, 8, "_c_1.png"));
      entry.picked = 1;
      choiceActive = 0;
      host.GameState().choiceOpen = 0;
      host.GameState().choiceLine = 0;
      choiceSearch = 1 + i;
      choiceLabel = entry.label;
      host.PlayClickSound();
      keyboardChoice = -1;
      return;
    }
  }
}

void ScriptContext::DrawStandingPicture(std::string_view layerName,
                                        std::string_view motionName,
                                        int32_t slot) {
  std::string unused;
  int32_t error = StringParam(&unused);
  if (error != 0 && error != static_cast<int32_t>(ScriptErrorKind::kStringMissing)) {
    Record(error);
    return;
  }
  double stateNumber = 0;
  if (!NumberOr(0, &stateNumber))
    return;
  const int32_t state = TruncateToInt32(stateNumber);
  LayerManager* layers = host.SceneLayers();
  const int32_t companionAt = FindSceneLayer(layerName);
  if (companionAt < 0) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  MotionTable& motions = host.Motions();
  Motion* motion = FindMotion(motions, motionName);
  if (motion == nullptr) {
    Record(ScriptErrorKind::kMotionUndefined);
    return;
  }
  // The standing picture is the layer declared right before its companion.
  const int32_t standAt = companionAt - 1;
  if (standAt < 0) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  Layer& companion = layers->at(companionAt);
  Layer& stand = layers->at(standAt);
  std::string placeholder(kStandPlaceholder);
  if (host.InstallType() == 2)
    placeholder = std::string(host.MediumPath()) + placeholder;
  Motion* hide = FindMotion(motions, kHideMotion);
  GameStateBlock& record = host.GameState();
  const size_t k = static_cast<size_t>(slot);
  LayerManager* faces = host.StandLayers();
  Layer* face = faces != nullptr && slot < faces->size() ? &faces->at(slot) : nullptr;

  if (companion.pictureName == placeholder) {
    // Nothing new to show: the standing picture plays the command's motion (typically it
    // leaves) and the face goes.
    companion.transitionState = kTransitionNone;
    companion.AttachMotion(hide);
    stand.transitionState = kTransitionNone;
    stand.AttachMotion(motion);
    if (face != nullptr && motions.size() > kSysHide)
      face->AttachMotion(&motions.at(kSysHide));
    host.GameState().SetLayerMotion(companionAt, kHideMotion);
    host.GameState().SetLayerMotion(standAt, motionName);
    GameStateBlock::SetText(record.standMotion[k], kHideMotion, 64);
    record.standMode[k] = 0;
    return;
  }

  const std::string newPicture = companion.pictureName;
  if (stand.pictureName == placeholder || stand.parameters.at(K::kA) == 0) {
    // The place is free: the new picture moves onto the standing layer.
    stand.LoadPicture(newPicture);
    companion.LoadPicture(placeholder);
    stand.transitionState = kTransitionNone;
    companion.transitionState = kTransitionNone;
    stand.AttachMotion(motion);
    companion.AttachMotion(hide);
    host.GameState().SetLayerMotion(standAt, motionName);
    host.GameState().SetLayerMotion(companionAt, kHideMotion);
  } else {
    // Someone stands there.
    ReplaceStandingPicture(standAt, companionAt, motionName);
  }
  host.GameState().SetLayerPicture(standAt, stand.pictureName);
  host.GameState().SetLayerPicture(companionAt, companion.pictureName);

  // The face beside the message window: the standing picture's name with "f" before ".png".
  const std::string facePicture = ReplaceEnd(stand.pictureName, 4, "f.png");
  if (face != nullptr) {
    face->LoadPicture(facePicture);
    const bool skippingNow = host.SkipMode() == 1;
    face->AttachMotion(
        FindMotion(motions, skippingNow ? kFaceShowMotions[k] : kFaceFadeMotions[k]));
    PlaceFace(*face, slot, state);
  }
  GameStateBlock::SetText(record.standMotion[k], kFaceFadeMotions[k], 64);
  GameStateBlock::SetText(record.standPicture[k], facePicture, 64);
  GameStateBlock::SetText(record.standLayer[k], kFaceLayers[k], 64);
  record.standMode[k] = state;
}

void ScriptContext::ReplaceStandingPicture(int32_t standAt, int32_t companionAt,
                                           std::string_view motionName) {
  MotionTable& motions = host.Motions();
  Layer& stand = host.SceneLayers()->at(standAt);
  Layer& companion = host.SceneLayers()->at(companionAt);
  const std::string newPicture = companion.pictureName;
  // The same character in another expression does not fade in again: the motion loses its
  // first four characters ("FadeShow_..." becomes "Show_...").
  const std::string oldPicture = stand.pictureName;
  companion.LoadPicture(oldPicture);
  companion.parameters.at(K::kX) = stand.parameters.at(K::kX);
  companion.AttachMotion(FindMotion(motions, "FadeHide_x2"));
  companion.transitionState = kTransitionNone;
  stand.LoadPicture(newPicture);
  stand.transitionState = kTransitionNone;
  std::string standMotion(motionName);
  const bool sameCharacter = oldPicture.substr(0, 17) == newPicture.substr(0, 17);
  if (sameCharacter && motionName != "Show_B_C" && motionName != "Show_B_L" &&
      motionName != "Show_B_R") {
    standMotion = motionName.size() > 4 ? std::string(motionName.substr(4)) : std::string();
  }
  Motion* shown = FindMotion(motions, standMotion);
  stand.AttachMotion(shown);
  host.GameState().SetLayerMotion(standAt, standMotion);
  host.GameState().SetLayerMotion(companionAt, "FadeHide_x2");
}

void ScriptContext::PlaceFace(Layer& face, int32_t slot, int32_t state) {
  face.width = kFaceWidth;
  face.height = kFaceHeight;
  if (slot < 0 || slot > 2 || state < 1 || state > 8)
    return;
  const FacePlace& place = kFacePlaces[slot][(state - 1) / 2];
  if (!place.set)
    return;
  face.parameters.at(K::kX) = place.x;
  face.parameters.at(K::kY) = place.y;
}

void ScriptContext::RestoreScene() {
  GameStateBlock& record = host.GameState();
  MotionTable& motions = host.Motions();
  if (LayerManager* layers = host.SceneLayers()) {
    for (size_t j = 0; j < record.layerName.size() && !record.layerName[j].empty(); ++j) {
      const int32_t position = layers->Find(record.layerName[j]);
      if (position < 0)
        continue;
      Layer& layer = layers->at(position);
      // A layer that never had a picture keeps the one its definition gave it.
      if (!record.layerPicture[j].empty())
        layer.LoadPicture(record.layerPicture[j]);
      if (Motion* motion = FindMotion(motions, record.layerMotion[j]))
        layer.AttachMotion(motion);
    }
  }
  LayerManager* faces = host.StandLayers();
  if (faces == nullptr)
    return;
  for (int32_t slot = 0; slot < 3 && slot < faces->size(); ++slot) {
    const size_t k = static_cast<size_t>(slot);
    Layer& face = faces->at(slot);
    if (!record.standPicture[k].empty())
      face.LoadPicture(record.standPicture[k]);
    if (record.standMode[k] >= 1) {
      face.AttachMotion(FindMotion(motions, record.standMotion[k]));
      PlaceFace(face, slot, record.standMode[k]);
    } else if (motions.size() > kSysHide) {
      face.AttachMotion(&motions.at(kSysHide));
    }
  }
}

}  // namespace tamiru
