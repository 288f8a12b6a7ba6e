/*
 * Builds the game screen's button set and standing-picture set, and attaches show or hide motions
 * to the buttons. MakeButtonSet creates its layers in a fixed order, so layer indices match
 * kClickMarkLayer, the button numbers and kHoverLayer. Every layer in both sets starts hidden.
 * ShowGameButtons later changes only layers 1 to 7, using motions from the shared table.
 */
#include "screens/scenario_sets.h"

#include <string>

#include "layers/system_motions.h"

namespace tamiru {
namespace {

constexpr const char* kClickMarkPicture = "data/if/IF_game_click_obj.png";
constexpr int kClickMarkX = 680, kClickMarkY = 535, kClickMarkWidth = 27, kClickMarkHeight = 32;
constexpr int kButtonWidth = 40, kButtonHeight = 26;
constexpr int kHoverX = 177, kHoverY = 539;
constexpr const char* kEmptyFace = "data/st/dummyf.png";

}  // namespace

// Creation order sets the indices: the mark is made first and lands at 0, the seven buttons follow
// in kGameButtons order at 1 to 7, and the hover layer comes last at 8. Reordering these calls
// breaks kClickMarkLayer, kHoverLayer and the button.layer numbers.
std::unique_ptr<LayerManager> MakeButtonSet(const ScreenContext& ctx, bool replay) {
  auto set = ctx.NewLayerSet();
  Layer& mark = set->CreateInterfaceLayer("", kClickMarkWidth, kClickMarkHeight);
  mark.LoadPicture(kClickMarkPicture);
  PlaceLayer(mark, kClickMarkX, kClickMarkY);
  for (const ButtonSpec& button : kGameButtons) {
    Layer& layer = set->CreateInterfaceLayer("", kButtonWidth, kButtonHeight);
    // In a replay, layer 1 gets the back button's base name with "_n.png" appended, and layer 2
    // gets the null picture, which is already a full file name; the pointer boxes in kGameButtons
    // stay unchanged.
    if (replay && button.layer == 1) {
      layer.LoadPicture(std::string(kReplayBackButton) + "_n.png");
    } else if (replay && button.layer == 2) {
      layer.LoadPicture(kReplayNullButton);
    } else {
      layer.LoadPicture(button.Picture("_n.png"));
    }
    PlaceLayer(layer, button.left, button.top);
  }
  // The hover layer is given no picture here.
  Layer& hover = set->CreateInterfaceLayer("", kButtonWidth, kButtonHeight);
  PlaceLayer(hover, kHoverX, kHoverY);
  // Hides every layer made above, including the mark and the hover layer.
  for (int32_t i = 0; i < set->size(); ++i)
    ShowLayer(*set, i, ctx, false);
  return set;
}

std::unique_ptr<LayerManager> MakeStandSet(const ScreenContext& ctx) {
  auto set = ctx.NewLayerSet();
  // Each face is created and hidden in the same pass; size() - 1 is the layer just created.
  for (const char* name : {"lay_if10", "lay_if11", "lay_if12"}) {
    Layer& layer = set->CreateInterfaceLayer(name, 170, 128);
    layer.LoadPicture(ctx.installation.MediumPicture(kEmptyFace));
    ShowLayer(*set, set->size() - 1, ctx, false);
  }
  return set;
}

void ShowGameButtons(LayerManager& buttons, MotionTable& motions, bool show) {
  // If the motion table is too short to hold the chosen index, the buttons are left untouched.
  const int32_t motion = show ? kSysShow : kSysHide;
  if (motions.size() <= motion)
    return;
  // Stops at 7 or at the end of the set, whichever comes first, so the mark (0) and the hover
  // layer (8) never get the motion.
  for (int32_t i = 1; i <= 7 && i < buttons.size(); ++i)
    buttons.at(i).AttachMotion(&motions.at(motion));
}

}  // namespace tamiru
