/*
 * Creates, finds, updates and draws the layers of one set, and summarises their state for the
 * caller. Creation appends, so list order is both update and drawing order; ids come from a
 * counter and are not list positions. DrawSignature hashes what DrawAll reads and skips the same
 * invisible layers.
 */
#include "layers/layer_manager.h"

#include "layers/fingerprint.h"
#include "layers/text_layer.h"


namespace tamiru {

LayerManager::LayerManager(GraphicsDevice& graphicsDevice, const Clock& clock, CrtRandom& random)
    : device(graphicsDevice), runClock(clock), generator(random), textures(graphicsDevice) {}

LayerManager::~LayerManager() {
  // Layers refer to their textures, which the texture manager owns: layers go first.
  layers.clear();
}

Layer& LayerManager::Create(std::string_view name, int width, int height, LayerKind kind) {
  // Either side at 0 or less gives the screen size for both: 640 x 0 becomes the full screen.
  if (width <= 0 || height <= 0) {
    width = textures.ScreenWidth();
    height = textures.ScreenHeight();
  }
  // Ids are handed out once and never reused; Find returns a list position, not an id.
  layers.push_back(std::make_unique<Layer>(*this, name, width, height, kind, idCounter++));
  return *layers.back();
}

Layer& LayerManager::CreatePictureLayer(std::string_view name, int width, int height) {
  return Create(name, width, height, LayerKind::kPicture);
}

TextLayer& LayerManager::CreateTextLayer(std::string_view name, int32_t textX, int32_t textY,
                                         int width, int height, int textureWidth,
                                         int textureHeight) {
  if (width <= 0 || height <= 0) {
    width = textures.ScreenWidth();
    height = textures.ScreenHeight();
  }
  auto layer = std::make_unique<TextLayer>(*this, name, width, height, idCounter++, textX, textY,
                                           textureWidth, textureHeight);
  // The reference is taken before the pointer moves into the list, so no cast back from Layer is
  // needed.
  TextLayer& created = *layer;
  layers.push_back(std::move(layer));
  return created;
}

Layer& LayerManager::CreateInterfaceLayer(std::string_view name, int width, int height) {
  return Create(name, width, height, LayerKind::kInterface);
}

int32_t LayerManager::Find(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i]->name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

int LayerManager::PrepareFrame() {
  return device.PrepareFrame();
}

int LayerManager::Clear() {
  return device.Clear(0xFF000000u);
}

int LayerManager::DrawAll() {
  int result = 0;
  for (auto& layer : layers) {
    if (!layer->Visible()) continue;
    // Deferred changes are made only for layers about to be drawn; an invisible layer keeps them.
    layer->MakeDeferredPicture();
    int drawn = layer->transitionState == kTransitionBlind ? layer->DrawBlind() : layer->Draw();
    // The result is the last non-zero value any layer returned, or 0 when every draw returned 0.
    if (drawn != 0) result = drawn;
  }
  return result;
}

uint64_t LayerManager::DrawSignature() const {
  Fingerprint print;
  for (size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = *layers[i];
    if (!layer.Visible()) continue;
    // The list position goes in, so two layers trading places changes the fingerprint.
    print.Add(i);
    static constexpr int32_t kDrawn[] = {
        MotionKeyword::kX, MotionKeyword::kY,  MotionKeyword::kW,  MotionKeyword::kH,
        MotionKeyword::kT, MotionKeyword::kSX, MotionKeyword::kSY,
    };
    // Doubles are hashed by their bytes, so 0.0 and -0.0 differ; that only costs a redraw that was
    // not needed.
    for (int32_t keyword : kDrawn) print.Add(layer.parameters.at(keyword));
    int32_t ints[] = {layer.width, layer.height, layer.alignX, layer.alignY,
                      layer.transitionState, layer.blind.frameCounter, layer.blind.currentGroup,
                      layer.blind.stripCount, static_cast<int32_t>(layer.pictureVersion)};
    print.Add(layer.Colour());
    print.Add(ints);
    print.Add(layer.blind.groupCounters);
    print.Add(layer.ExtraSignature());
  }
  return print.Value();
}

bool LayerManager::AllFinished() const {
  for (const auto& layer : layers) {
    // An empty set counts as finished.
    if (!layer->IsFinished()) return false;
  }
  return true;
}

void LayerManager::SetSkipAll(bool skip) {
  for (auto& layer : layers) layer->skip = skip;
}

void LayerManager::MarkAllFinished() {
  for (auto& layer : layers) layer->MarkFinished();
}

}  // namespace tamiru
