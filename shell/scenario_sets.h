// The game screen's own layer sets beside the scene: the seven small buttons with the
// click-wait mark and the hover layer, and the three faces beside the message window.
#ifndef TAMIRU_SHELL_SCENARIO_SETS_H_
#define TAMIRU_SHELL_SCENARIO_SETS_H_

#include <memory>
#include <string_view>

#include "layers/layer_manager.h"
#include "layers/motion.h"

namespace tamiru {

// The button set: 0 the click-wait mark, 1 save, 2 load, 3 auto, 4 skip, 5 config,
// 6 backlog, 7 close, 8 the hover layer; all hidden. In a scene replay the save button is the
// way back and the load button does nothing.
std::unique_ptr<LayerManager> MakeButtonSet(GraphicsDevice& device,
                                            const Clock& clock,
                                            CrtRandom& random,
                                            MotionTable& motions,
                                            bool replay);
// The standing-picture set: the faces "lay_if10", "lay_if11", "lay_if12", 170 x 128 at the
// top-left, each holding the empty face picture (its name after `mediumPrefix`), hidden.
std::unique_ptr<LayerManager> MakeStandSet(GraphicsDevice& device,
                                           const Clock& clock,
                                           CrtRandom& random,
                                           MotionTable& motions,
                                           std::string_view mediumPrefix);
// Shows (motion 4) or hides (motion 5) buttons 1 to 7.
void ShowGameButtons(LayerManager& buttons, MotionTable& motions, bool show);

}  // namespace tamiru

#endif  // TAMIRU_SHELL_SCENARIO_SETS_H_
