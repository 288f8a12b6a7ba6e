// A layer set: the ordered list of layers of one screen, which is also their drawing order.
//
// The manager owns its layers and the TextureManager that holds their pictures. Each update
// runs the transitions' hand-over and every layer's motion; each frame draws the visible
// layers in list order, later ones over earlier ones.
#ifndef TAMIRU_LAYERS_LAYER_MANAGER_H_
#define TAMIRU_LAYERS_LAYER_MANAGER_H_

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/texture_manager.h"
#include "layers/layer.h"
#include "platform/clock.h"
#include "platform/crt_random.h"
#include "resources/file_reports.h"

namespace tamiru {

class TextLayer;

class LayerManager {
 public:
  LayerManager(GraphicsDevice& device, const Clock& clock, CrtRandom& random);
  ~LayerManager();

  LayerManager(const LayerManager&) = delete;
  LayerManager& operator=(const LayerManager&) = delete;

  // A new layer at the end of the list. A width or height of 0 or less means the screen size
  // for both.
  Layer& CreatePictureLayer(std::string_view name, int width, int height);
  Layer& CreateInterfaceLayer(std::string_view name, int width, int height);
  // A text layer of width x height (the screen size when either is 0 or less) whose text
  // starts at (textX, textY), with a text texture of textureWidth x textureHeight.
  TextLayer& CreateTextLayer(std::string_view name, int32_t textX, int32_t textY, int width,
                             int height, int textureWidth, int textureHeight);
  // The list position of the first layer named exactly `name`, or -1.
  int32_t Find(std::string_view name) const;
  Layer& at(int32_t position) { return *layers[static_cast<size_t>(position)]; }
  const Layer& at(int32_t position) const { return *layers[static_cast<size_t>(position)]; }
  int32_t size() const { return static_cast<int32_t>(layers.size()); }

  // One update of every layer, in list order.
  void UpdateAll();
  // Draws the visible layers in list order (PrepareFrame first sets the drawing state).
  int DrawAll();
  // The fixed drawing state and the viewport, set before the list is drawn.
  int PrepareFrame();
  // Clears the back buffer to opaque black.
  int Clear();

  // A fingerprint of everything DrawAll would draw: equal fingerprints draw equal pictures, so
  // a frame whose fingerprint did not change need not be drawn again.
  uint64_t DrawSignature() const;

  // Every layer's motion has finished.
  bool AllFinished() const;
  void SetSkipAll(bool skip);
  void MarkAllFinished();

  TextureManager& Textures() { return textures; }
  // Where pictures that cannot be read are reported (none: they are not).
  void SetFileReports(FileReports* reports) { fileReports = reports; }
  FileReports* fileReportsOf() const { return fileReports; }
  const Clock& clock() const { return runClock; }
  CrtRandom& random() { return generator; }

 private:
  Layer& Create(std::string_view name, int width, int height, LayerKind kind);

  GraphicsDevice& device;
  const Clock& runClock;
  CrtRandom& generator;
  TextureManager textures;
  std::vector<std::unique_ptr<Layer>> layers;
  int32_t idCounter = 0;
  FileReports* fileReports = nullptr;
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_LAYER_MANAGER_H_
