/*
 * Loads, updates and draws single layers, and runs the layer set's update pass with the
 * transitions' hand-over. An update runs the motion, then derives the placement matrix from the
 * new values. Every picture load first makes the pending deferred changes and counts a new picture
 * version, so the draw fingerprint sees it.
 */
#include "layers/layer.h"

#include <cmath>
#include <limits>

#include "graphics/sprite.h"
#include "layers/layer_manager.h"
#include "platform/text_encoding.h"
#include "resources/data_file.h"

namespace tamiru {
namespace {

// Where A sits among the settle flags (X, Y, Z, VX, VY, VZ, W, H, VW, VH, SX, SY, VSX, VSY,
// T, VT, A, ...).
constexpr size_t kSettleA = 16;

}  // namespace

Layer::Layer(LayerManager& owner, std::string_view layerName, int layerWidth, int layerHeight,
             LayerKind layerKind, int32_t layerId)
    : AnimatedObject(owner.clock(), owner.random()),
      manager(owner),
      picture(owner.Textures().NewTexture(layerWidth, layerHeight)),
      name(CutToField(layerName, kNameField)),
      kind(layerKind),
      id(layerId),
      width(layerWidth),
      height(layerHeight) {
  // A new layer holds no picture: transparent black, invisible, finished, no motion.
  picture.Fill(0);
  ResetParameters();
}

Layer::~Layer() = default;

void Layer::Update() {
  AnimatedObject::Update();
  // A zero size, as ClearFields leaves it, is replaced by the picture's content size at the next
  // update; any other size stays.
  if (width == 0) width = picture.ContentWidth();
  if (height == 0) height = picture.ContentHeight();
  // The pivot is the content's centre moved by X and Y: a 200 x 100 content at X = 10, Y = 20
  // turns and scales about (110, 70).
  float px = static_cast<float>(picture.ContentWidth() * 0.5 + parameters.at(MotionKeyword::kX));
  float py = static_cast<float>(picture.ContentHeight() * 0.5 + parameters.at(MotionKeyword::kY));
  matrix = AboutPivot(px, py, static_cast<float>(parameters.at(MotionKeyword::kW)),
                      static_cast<float>(parameters.at(MotionKeyword::kH)),
                      static_cast<float>(parameters.at(MotionKeyword::kT)));
}

void Layer::ClearBlind() {
  blind.ClearProgress();
}

void Layer::ClearFields() {
  deferred.clear();
  name.clear();
  pictureName.clear();
  writtenText.clear();
  kind = LayerKind::kPicture;
  id = 0;
  recordedX = recordedY = 0;
  width = height = 0;
  transitionState = kTransitionNone;
  transitionTarget = 0;
  blind = BlindState{};
  handOver = 0;
}

void Layer::MakeDeferredPicture() {
  if (deferred.empty())
    return;
  std::vector<std::function<void()>> changes;
  // With the list swapped out, a change that loads a picture, and so calls back here, finds no old
  // changes to run again; changes deferred meanwhile wait for the next call.
  changes.swap(deferred);
  for (const std::function<void()>& change : changes)
    change();
}

bool Layer::LoadPictureFromPath(const std::string& path) {
  // The pending changes are made before the load replaces the texels, so none of them lands on the
  // new picture later.
  MakeDeferredPicture();
  pictureName = CutToField(path, kNameField);
  // Counted before the attempt, so a failed load also changes the draw fingerprint.
  ++pictureVersion;
  if (picture.LoadFromPath(path)) return true;
  if (FileReports* reports = manager.fileReportsOf()) reports->CannotOpen("picture", path);
  return false;
}

bool Layer::LoadPicture(std::string_view givenName) {
  MakeDeferredPicture();
  pictureName = CutToField(givenName, kNameField);
  ++pictureVersion;
  // The name as given is tried first: "bg" tries "bg", then "bg.png", "bg.jpg" and so on.
  static constexpr std::string_view kSuffixes[] = {"", ".png", ".jpg", ".jpeg", ".bmp", ".gif"};
  DataFile file(nullptr);
  for (std::string_view suffix : kSuffixes) {
    std::string candidate = std::string(givenName) + std::string(suffix);
    // Non-zero means the candidate did not open. The first candidate that opens decides, so one
    // that opens but fails to decode returns false with no report.
    if (file.OpenData(candidate) != 0) continue;
    ContentRect screen{0, 0, manager.Textures().ScreenWidth(), manager.Textures().ScreenHeight()};
    return picture.LoadFromMemory(file.Data(), file.Size(), screen);
  }
  if (FileReports* reports = manager.fileReportsOf()) reports->CannotOpen("picture", givenName);
  return false;
}

bool Layer::LoadPictureOrClear(std::string_view pictureName) {
  if (LoadPicture(pictureName))
    return true;
  picture.Fill(0);
  return false;
}

bool Layer::Visible() const {
  // VA counts too, so a layer at A = 0 that is fading in is still drawn.
  return parameters.at(MotionKeyword::kA) != 0 || parameters.at(MotionKeyword::kVA) != 0;
}

// SX and SY are cut toward zero to whole texels: 3.7 becomes 3 and -1.5 becomes -1.
int Layer::Draw() {
  return DrawTransformed(picture, static_cast<float>(parameters.at(MotionKeyword::kX)),
                         static_cast<float>(parameters.at(MotionKeyword::kY)),
                         static_cast<int>(std::trunc(parameters.at(MotionKeyword::kSX))),
                         static_cast<int>(std::trunc(parameters.at(MotionKeyword::kSY))), width,
                         height, Colour(), static_cast<float>(parameters.at(MotionKeyword::kW)),
                         static_cast<float>(parameters.at(MotionKeyword::kH)),
                         static_cast<float>(parameters.at(MotionKeyword::kT)), alignX, alignY);
}

int Layer::DrawBlind() {
  blind.x0 = recordedX;
  blind.y0 = recordedY;
  BlindPicture shown{picture,
                     static_cast<float>(parameters.at(MotionKeyword::kX)),
                     static_cast<float>(parameters.at(MotionKeyword::kY)),
                     width,
                     height,
                     Colour(),
                     matrix,
                     alignX,
                     alignY};
  int result = tamiru::DrawBlind(blind, shown);
  // Only 0 becomes 1, so a layer that already handed its picture over (2) does not hand it over
  // again.
  if (blind.handOver == 1 && handOver == 0) handOver = 1;
  return result;
}

void LayerManager::UpdateAll() {
  for (size_t i = 0; i < layers.size(); ++i) {
    Layer& layer = *layers[i];
    if (layer.transitionState == kTransitionCross || layer.transitionState == kTransitionBlind) {
      // A cross transition hands over once the motion has set finished; a blind one waits for
      // DrawBlind to set handOver.
      if (layer.transitionState == kTransitionCross && layer.finished) layer.handOver = 1;
      if (layer.handOver == 1) {
        // The transition is over: the target takes the picture and this layer is emptied.
        if (layer.transitionTarget >= 0 && layer.transitionTarget < size()) {
          // The target reloads by name through the data files, however this layer's picture was
          // loaded; an out-of-range target is skipped, and the layer is emptied anyway.
          at(layer.transitionTarget).LoadPicture(layer.pictureName);
        }
        layer.LoadPicture(kNullPicture);
        layer.transitionState = kTransitionNone;
        // Restarting resets the parameters and attaches the motion again from step 0; the Update
        // below runs that step in this same pass.
        layer.RestartMotion();
        layer.parameters.at(MotionKeyword::kA) = 0;
        layer.parameters.at(MotionKeyword::kVA) = 0;
        layer.settled[kSettleA] = true;
        layer.handOver = 2;
      }
    }
    layer.Update();
  }
}

}  // namespace tamiru
