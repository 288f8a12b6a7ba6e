// A layer: a named, animated rectangle cut from a picture.
//
// Every picture the game shows is a layer of some layer set (LayerManager). The layer runs a
// motion (its AnimatedObject part), holds its picture as a TileTexture of its own size, and
// draws the rectangle (SX, SY, width, height) of that picture anchored at (X, Y), scaled by
// W and H and turned by T about the anchor, tinted by R, G, B and faded by A. A layer can hand
// its picture over to another layer at the end of a cross or blind transition.
#ifndef TAMIRU_LAYERS_LAYER_H_
#define TAMIRU_LAYERS_LAYER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/blind.h"
#include "graphics/matrix.h"
#include "graphics/tile_texture.h"
#include "layers/animated_object.h"

namespace tamiru {

class LayerManager;

enum class LayerKind : int32_t { kPicture = 0, kText = 4, kInterface = 5 };

// Transition states of a layer.
inline constexpr int32_t kTransitionNone = 0;
inline constexpr int32_t kTransitionCross = 1;
inline constexpr int32_t kTransitionBlind = 2;

// The picture that empties a layer.
inline constexpr std::string_view kNullPicture = "data/dmy/null.png";

class Layer : public AnimatedObject {
 public:
  // Names are kept in 64-byte fields: at most 63 bytes.
  static constexpr size_t kNameField = 64;

  Layer(LayerManager& manager, std::string_view name, int width, int height, LayerKind kind,
        int32_t id);
  ~Layer() override;

  void Update() override;

  // Clears the blind transition's running state.
  virtual void ClearBlind();
  // Clears the name, the picture name and every field after them.
  virtual void ClearFields();
  // Decodes a picture file from disk (no colour key); its own size becomes the nominal size.
  virtual bool LoadPictureFromPath(const std::string& path);
  // Reads a picture through the data files (loose file or archive, the name tried as given and
  // then with .png, .jpg, .jpeg, .bmp, .gif) with pure green as the colour key; the nominal
  // size becomes the screen size. The name is kept as given, whether or not it loaded.
  virtual bool LoadPicture(std::string_view pictureName);
  // As LoadPicture, but a picture that cannot be read leaves the layer empty (transparent)
  // instead of showing the picture it held before: for screens that show whatever a name
  // stands for, where an old picture would be a wrong one.
  bool LoadPictureOrClear(std::string_view pictureName);
  virtual int Draw();
  virtual int DrawBlind();
  // Sets the finished flag, so that nothing waits for the layer's motion.
  virtual void MarkFinished() { finished = true; }
  // A fingerprint of what the layer draws beyond its own parameters and picture (the
  // characters of a text layer); 0 for a picture layer.
  virtual uint64_t ExtraSignature() const { return 0; }

  // Whether the layer is drawn at all: A or VA is not zero.
  bool Visible() const;
  void StartTransition(int32_t state, int32_t target) {
    transitionState = state;
    transitionTarget = target;
  }

  // Gives the picture a change that only matters once it is seen (the save slots' texts,
  // written at start-up for a screen the player may never open): it is made when the layer is
  // next drawn or its picture loaded, in the order given.
  void DeferPicture(std::function<void()> change) { deferred.push_back(std::move(change)); }
  // Makes the deferred changes now.
  void MakeDeferredPicture();

  LayerManager& manager;
  TileTexture& picture;
  Matrix matrix;             // placement computed by every update
  std::string name;          // Shift-JIS, at most 63 bytes
  std::string pictureName;   // as last passed to a load, at most 63 bytes
  // The text last written into the picture (the interface's text layers), Shift-JIS.
  std::string writtenText;
  LayerKind kind;
  double recordedX = 0;      // the position the buttons test against; the blind's origin
  double recordedY = 0;
  int32_t id;
  int32_t width;
  int32_t height;
  int32_t transitionState = kTransitionNone;
  int32_t transitionTarget = -1;
  BlindState blind;
  int32_t handOver = 0;      // 0 none, 1 picture to be handed over, 2 handed over
  // Counts the changes of the picture's texels (every load); whatever else writes into the
  // picture adds one too, so that a changed picture is drawn again.
  uint32_t pictureVersion = 0;

  // Choice layers (SelLayer): selectable, and the hover and pressed states of the menu.
  int32_t selectable = 0;
  int32_t hoverState = 0;
  int32_t pressedState = 0;

 private:
  std::vector<std::function<void()>> deferred;
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_LAYER_H_
