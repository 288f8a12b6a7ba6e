// The slot captions and summaries of one page of saves, and the twenty layers that show them
// over the save and load screens: captions in layers 0 to 9, summaries in 10 to 19, each
// 512 x 64, white text in the interface fonts (15 pixels for the two-line captions, 20 for the
// summaries).
//
// They are made at start-up with the first page's list and live for the whole run; the save
// and load screens move them to their rows and draw the page shown into them.
#ifndef TAMIRU_SCREENS_SLOT_TEXTS_H_
#define TAMIRU_SCREENS_SLOT_TEXTS_H_

#include <memory>

#include "layers/layer_manager.h"
#include "records/save_files.h"
#include "screens/screen_context.h"

namespace tamiru {

class SlotTexts {
 public:
  // Reads (or makes) the first page's list and makes the twenty layers, shown at their
  // start-up places with the list's texts.
  void Make(const ScreenContext& ctx);
  // Shows the twenty layers at the rows of the save and load screens with the texts of
  // `captions`.
  void ShowPage(const ScreenContext& ctx);
  void Hide(const ScreenContext& ctx);

  LayerManager* layers() const { return set.get(); }

  // The list of the page shown (the slot-caption table).
  SlotList captions;

 private:
  // Places layer i and draws its text.
  void Place(const ScreenContext& ctx, int32_t i, double x, double y);

  std::unique_ptr<LayerManager> set;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SLOT_TEXTS_H_
