/*
 * Builds the game screen's extra layer sets. Each Make function creates a LayerManager on the
 * given device, clock and random generator, adds interface layers of fixed size and place with
 * their pictures, and attaches the hide motion to each layer. ShowGameButtons later attaches the
 * show or hide motion to the seven buttons in place.
 */
#include "shell/scenario_sets.h"

#include <string>

#include "layers/system_motions.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

struct Button {
  const char* picture;  // a whole name, or a base that takes "_n.png"
  // True when picture is a base name; "data/if/IF_game_btn_save" then becomes
  // "data/if/IF_game_btn_save_n.png".
  bool base;
  int x;
  int y;
  int width;
  int height;
};

// Table order is the set's layer order, so entry 1 is the first layer ShowGameButtons touches; the
// last entry has no picture, only a place and size.
constexpr Button kButtons[] = {
    {"data/if/IF_game_click_obj.png", false, 680, 535, 27, 32},
    {"data/if/IF_game_btn_save", true, 735, 485, 40, 26},
    {"data/if/IF_game_btn_load", true, 735, 513, 40, 26},
    {"data/if/IF_game_btn_auto", true, 695, 485, 40, 26},
    {"data/if/IF_game_btn_skip", true, 695, 457, 40, 26},
    {"data/if/IF_game_btn_config", true, 695, 513, 40, 26},
    {"data/if/IF_game_btn_backlog", true, 735, 541, 40, 26},
    {"data/if/IF_game_btn_close", true, 735, 457, 40, 26},
    {nullptr, false, 177, 539, 40, 26},
};

void Hide(Layer& layer, MotionTable& motions) {
  // A table without the hide entry leaves the layer with no motion attached rather than indexing
  // past its end.
  if (motions.size() > kSysHide)
    layer.AttachMotion(&motions.at(kSysHide));
}

}  // namespace

std::unique_ptr<LayerManager> MakeButtonSet(GraphicsDevice& device,
                                            const Clock& clock,
                                            CrtRandom& random,
                                            MotionTable& motions,
                                            bool replay) {
  auto set = std::make_unique<LayerManager>(device, clock, random);
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const Button& button = kButtons[i];
    Layer& layer = set->CreateInterfaceLayer("", button.width, button.height);
    std::string picture;
    // In a replay, entries 1 and 2 get other pictures but keep their place and size.
    if (replay && i == 1) {
      picture = "data/if/IF_game_btn_back_n.png";
    } else if (replay && i == 2) {
      picture = "data/if/IF_game_btn_null_n.png";
    } else if (button.picture != nullptr) {
      picture = std::string(button.picture) + (button.base ? "_n.png" : "");
    }
    if (!picture.empty())
      layer.LoadPicture(picture);
    layer.parameters.at(K::kX) = button.x;
    layer.parameters.at(K::kY) = button.y;
    Hide(layer, motions);
  }
  return set;
}

std::unique_ptr<LayerManager> MakeStandSet(GraphicsDevice& device,
                                           const Clock& clock,
                                           CrtRandom& random,
                                           MotionTable& motions,
                                           std::string_view mediumPrefix) {
  auto set = std::make_unique<LayerManager>(device, clock, random);
  for (const char* name : {"lay_if10", "lay_if11", "lay_if12"}) {
    Layer& layer = set->CreateInterfaceLayer(name, 170, 128);
    layer.LoadPicture(std::string(mediumPrefix) + "data/st/dummyf.png");
    Hide(layer, motions);
  }
  return set;
}

void ShowGameButtons(LayerManager& buttons, MotionTable& motions, bool show) {
  const int32_t motion = show ? kSysShow : kSysHide;
  // Same guard as Hide: with a table too short for the motion, no button changes.
  if (motions.size() <= motion)
    return;
  // Stops at 7 and below the set's size, so layer 0 and layer 8 are never shown or hidden by this.
  for (int32_t i = 1; i <= 7 && i < buttons.size(); ++i)
    buttons.at(i).AttachMotion(&motions.at(motion));
}

}  // namespace tamiru
