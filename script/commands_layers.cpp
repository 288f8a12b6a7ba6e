// The commands that declare layers, load pictures into them and set them in motion.
#include <array>

#include "layers/text_layer.h"
#include "script/script_context.h"

namespace tamiru {
namespace {

// This motion name is written to the saved record for a layer that should come back hidden, such
// as one whose picture has been handed over.
constexpr std::string_view kHideMotion = "sysHide_0ms";

}  // namespace

// An optional number. For example, NumberOr(800, &first) with the parameter omitted yields 800 and
// returns true. Statuses below -1 are still errors.
bool ScriptContext::NumberOr(double fallback, double* value) {
  EvalResult r = NumParam();
  if (r.status == -1) {
    *value = fallback;
    return true;
  }
  if (r.status < 0) {
    Record(EvalStatusError(r.status));
    return false;
  }
  *value = r.value;
  return true;
}

// The second string is not read once the first fails, so only the first error is recorded.
bool ScriptContext::TwoStrings(std::string* first, std::string* second) {
  int32_t error = StringParam(first);
  if (error == 0) error = StringParam(second);
  if (error != 0) Record(error);
  return error == 0;
}

// This gives -1 both when no scene layers exist and when the name is unknown, so callers report
// either case as kLayerUndefined.
int32_t ScriptContext::FindSceneLayer(std::string_view name) {
  LayerManager* layers = host.SceneLayers();
  return layers != nullptr ? layers->Find(name) : -1;
}

// Both numbers are read before the layer set is checked, so a faulty parameter is reported ahead
// of a missing set or a duplicate name.
void ScriptContext::DeclareLayer(Command command) {
  std::string name;
  int32_t error = StringParam(&name);
  if (error != 0) {
    Record(error);
    return;
  }
  double first = 0, second = 0;
  if (!NumberOr(800, &first) || !NumberOr(600, &second)) return;
  LayerManager* layers = host.SceneLayers();
  if (layers == nullptr) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  if (layers->Find(name) >= 0) {
    Record(ScriptErrorKind::kLayerDefined);
    return;
  }
  Layer* layer = nullptr;
  if (command == Command::kTextLayer) {
    // A text layer covers the screen; the two numbers place its text.
    layer = &layers->CreateTextLayer(name, TruncateToInt32(first), TruncateToInt32(second), 0, 0,
                                     TextLayer::kTextureWidth, TextLayer::kTextureHeight);
  } else {
    layer = &layers->CreatePictureLayer(name, TruncateToInt32(first), TruncateToInt32(second));
  }
  // The hover and press states start at 0, which RunChoiceMenu takes as not pointed at and not
  // pressed.
  if (command == Command::kSelLayer) {
    layer->selectable = 1;
    layer->hoverState = 0;
    layer->pressedState = 0;
  }
  // The new layer is taken to be the last in the set, so its name is recorded at that position.
  host.GameState().SetLayerName(layers->size() - 1, layer->name);
}

void ScriptContext::LoadLayer() {
  std::string layerName, pictureName;
  if (!TwoStrings(&layerName, &pictureName)) return;
  int32_t position = FindSceneLayer(layerName);
  if (position < 0) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  // The medium path is put in front of the name before loading, and the saved picture is the name
  // that the layer kept.
  if (host.InstallType() == 2) pictureName = std::string(host.MediumPath()) + pictureName;
  Layer& layer = host.SceneLayers()->at(position);
  layer.LoadPicture(pictureName);
  host.GameState().SetLayerPicture(position, layer.pictureName);
}

void ScriptContext::DrawLayer() {
  std::string layerName, motionName, transition, targetName;
  if (!TwoStrings(&layerName, &motionName)) return;
  // The companion layers of the three standing pictures take their own path.
  static constexpr std::string_view kCompanions[] = {"STEF1Lay", "STEF2Lay", "STEF3Lay"};
  // The companion layers are sent off before any further parameter is read, because
  // DrawStandingPicture reads its own.
  for (int32_t slot = 0; slot < 3; ++slot) {
    if (layerName == kCompanions[slot]) {
      DrawStandingPicture(layerName, motionName, slot);
      return;
    }
  }
  LayerManager* layers = host.SceneLayers();
  int32_t position = FindSceneLayer(layerName);
  int32_t motion = host.Motions().Find(motionName);
  Layer* layer = position >= 0 ? &layers->at(position) : nullptr;
  // This motion is saved at once. It is replaced by kHideMotion below if a transition starts.
  if (layer != nullptr) host.GameState().SetLayerMotion(position, motionName);

  // The transition and its target are optional: a missing one is no text at all.
  for (std::string* optional : {&transition, &targetName}) {
    int32_t error = StringParam(optional);
    if (error == static_cast<int32_t>(ScriptErrorKind::kStringMissing)) {
      optional->clear();
    } else if (error != 0) {
      Record(error);
      return;
    }
  }
  // Any text other than "Cross" or "Blind", including a missing one, means no transition.
  int32_t state = transition == "Cross"   ? kTransitionCross
                  : transition == "Blind" ? kTransitionBlind
                                          : kTransitionNone;
  int32_t target = FindSceneLayer(targetName);
  if (layer != nullptr) {
    if (state == kTransitionCross) layer->RestartMotion();
    layer->StartTransition(state, target);
  }

  // All 16 numbers are read even when the layer is unknown, so a faulty number is still recorded.
  std::array<double, 16> numbers{};
  for (double& number : numbers) {
    if (!NumberOr(0, &number)) return;
  }

  if (layer != nullptr && state != kTransitionNone) {
    if (state == kTransitionBlind) {
      layer->blind.mode = TruncateToInt32(numbers[0]);
      layer->blind.stripCount = TruncateToInt32(numbers[1]);
      layer->blind.interval = TruncateToInt32(numbers[2]);
      layer->blind.stripWidth = TruncateToInt32(numbers[3]);
      layer->blind.intervalDecrement = TruncateToInt32(numbers[4]);
      // Numbers 6 to 8 are not read by the wipe; the ninth is the initial hand-over value.
      layer->handOver = TruncateToInt32(numbers[8]);
      layer->ClearBlind();
    }
    // The saved records describe the scene as it will be once the picture is handed over.
    if (target >= 0) {
      Layer& targetLayer = layers->at(target);
      host.GameState().SetLayerPicture(position, targetLayer.pictureName);
      host.GameState().SetLayerPicture(target, layer->pictureName);
      host.GameState().SetLayerMotion(target, motionName);
    }
    host.GameState().SetLayerMotion(position, kHideMotion);
  }

  // These checks come after the transition has started and been recorded, so an unknown motion
  // leaves the transition in place.
  if (layer == nullptr) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  if (motion < 0) {
    Record(ScriptErrorKind::kMotionUndefined);
    return;
  }
  layer->AttachMotion(&host.Motions().at(motion));
}

// Unlike DrawLayer, this checks the layer and the motion before anything is attached or recorded.
void ScriptContext::DrawTextLayer() {
  std::string layerName, motionName;
  if (!TwoStrings(&layerName, &motionName)) return;
  int32_t position = FindSceneLayer(layerName);
  if (position < 0) {
    Record(ScriptErrorKind::kLayerUndefined);
    return;
  }
  int32_t motion = host.Motions().Find(motionName);
  if (motion < 0) {
    Record(ScriptErrorKind::kMotionUndefined);
    return;
  }
  host.SceneLayers()->at(position).AttachMotion(&host.Motions().at(motion));
  host.GameState().SetLayerMotion(position, motionName);
}

// This clears any pending timed wait and the layer skip, and sets both skip mode and auto mode to
// 2.
void ScriptContext::ResetScene() {
  waitSeconds = 0;
  host.SetLayerSkip(false);
  host.SkipMode() = 2;
  host.AutoMode() = 2;
  skipShown = 0;
}

}  // namespace tamiru
