// What the other screens and the scenario's script host need of the game screen's scene.
//
// The game screen owns the scene (its three layer sets and its scripts); the save, load and
// config screens shown over it, and the host through which its scripts reach the game, see it
// only through this.
#ifndef TAMIRU_SCREENS_GAME_SCENE_H_
#define TAMIRU_SCREENS_GAME_SCENE_H_

#include <cstdint>

#include "layers/layer_manager.h"

namespace tamiru {

class GameScene {
 public:
  // The scene's layer sets; null while no game is under way.
  virtual LayerManager* sceneLayers() = 0;
  virtual LayerManager* buttonLayers() = 0;
  virtual LayerManager* standLayers() = 0;

  // Gives the game up: its layer sets and scripts go, and a replay ends with it (loading a
  // game, or going to the title from a screen opened over the scenario).
  virtual void Discard() = 0;
  // The script asked to return to the title: the game screen leaves at the end of its frame.
  virtual void RequestTitleBack() = 0;
  // The message window a TextLayerLoad set up: its place in the scene and the opacity its
  // picture was chosen for.
  virtual void SetMessageWindow(int32_t layer, int32_t alpha) = 0;
  // Back from the config screen: a changed window opacity loads the window's other picture,
  // and the current message is shown again when that or the text speed changed.
  virtual void TakeSettings(int32_t textboxAlpha, bool textSpeedChanged) = 0;

 protected:
  ~GameScene() = default;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_GAME_SCENE_H_
