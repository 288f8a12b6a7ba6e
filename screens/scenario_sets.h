// The game screen's own layer sets beside the scene: the seven small buttons with the
// click-wait mark and the hover layer, and the three faces beside the message window.
#ifndef TAMIRU_SCREENS_SCENARIO_SETS_H_
#define TAMIRU_SCREENS_SCENARIO_SETS_H_

#include <memory>

#include "layers/layer_manager.h"
#include "screens/buttons.h"
#include "screens/screen_context.h"

namespace tamiru {

// Layers of the button set: 0 the click-wait mark, 1 to 7 the buttons, 8 the hover layer.
inline constexpr int32_t kClickMarkLayer = 0;
inline constexpr int32_t kHoverLayer = 8;

// The seven buttons, 40 x 26 each, in the order the pointer is tested against them: save,
// load, auto, skip, config, backlog, close.
inline constexpr ButtonSpec kGameButtons[] = {
    {1, "data/if/IF_game_btn_save", 735, 485, 775, 511},
    {2, "data/if/IF_game_btn_load", 735, 513, 775, 539},
    {3, "data/if/IF_game_btn_auto", 695, 485, 735, 511},
    {4, "data/if/IF_game_btn_skip", 695, 457, 735, 483},
    {5, "data/if/IF_game_btn_config", 695, 513, 735, 539},
    {6, "data/if/IF_game_btn_backlog", 735, 541, 775, 567},
    {7, "data/if/IF_game_btn_close", 735, 457, 775, 483},
};
// In a scene replay the save button is the way back and the load button does nothing.
inline constexpr const char* kReplayBackButton = "data/if/IF_game_btn_back";
inline constexpr const char* kReplayNullButton = "data/if/IF_game_btn_null_n.png";

// The button set, every layer hidden.
std::unique_ptr<LayerManager> MakeButtonSet(const ScreenContext& ctx, bool replay);
// The standing-picture set: the faces "lay_if10", "lay_if11", "lay_if12", 170 x 128 at the
// top-left, each holding the empty face picture, hidden.
std::unique_ptr<LayerManager> MakeStandSet(const ScreenContext& ctx);
// Shows (motion 4) or hides (motion 5) buttons 1 to 7.
void ShowGameButtons(LayerManager& buttons, MotionTable& motions, bool show);

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCENARIO_SETS_H_
