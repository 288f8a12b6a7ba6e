// The picture gallery and the scene gallery, opened from the title's extras.
//
// Both show seven pages of twelve thumbnails: an unlocked event or scene shows its thumbnail
// (with its over and pressed pictures), a locked one a "not yet seen" picture, a number past
// the last a "none" picture; those two do not react, and neither does an unlocked one whose
// thumbnail, event picture or replay script the game lacks (it shows "none" too). The picture
// gallery opens an unlocked event in a viewer that steps through its unlocked variations on each
// click; the scene gallery starts an unlocked scene as a replay in the game screen. Both play their
// own music. The arrow keys move a cursor over the thumbnails that react and the three buttons, and
// the decide key acts on the one it is on (in the viewer, it shows the next variation).
#ifndef TAMIRU_SCREENS_GALLERY_SCREEN_H_
#define TAMIRU_SCREENS_GALLERY_SCREEN_H_

#include <array>
#include <memory>
#include <vector>

#include "screens/buttons.h"
#include "screens/key_cursor.h"
#include "screens/screen.h"
#include "screens/screen_context.h"
#include "screens/screen_state.h"

namespace tamiru {

class GalleryScreen final : public Screen {
 public:
  enum class Kind { kPictures, kScenes };
  static constexpr int kThumbnails = 12;
  static constexpr int kPages = 7;

  GalleryScreen(ScreenContext& ctx, ScreenState& state, Kind kind);

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

  // The page shown, 1 to 7 (0 before the first visit).
  int32_t page() const { return currentPage; }

 private:
  // What a thumbnail stands for on the page shown.
  enum class Slot { kUnlocked, kLocked, kNone };

  int32_t LastNumber() const { return kind == Kind::kPictures ? 74 : 81; }
  bool Unlocked(int32_t number) const;
  // The first unlocked variation of an event after `after` (1 to 29), or -1.
  int32_t NextVariation(int32_t number, int32_t after) const;
  void LoadThumbnails();
  // Shows the event's variation in the viewer.
  void ShowPicture(int32_t number, int32_t variation);
  void CloseViewer();
  // The element under the pointer among the thumbnails and the three buttons, or -1.
  int32_t ElementUnderPointer(int32_t x, int32_t y) const;
  // Shows an element's normal ("_n"), over ("_o") or pressed ("_c") picture; false when the
  // picture could not be read.
  bool ShowLook(int32_t element, const char* suffix);
  // Whether the game has what an unlocked number opens: the event picture of its first
  // unlocked variation, or its replay script.
  bool Available(int32_t number) const;
  // Moves the keys' cursor and, while it is on an element, points the frame's input there.
  void FollowKeys(ButtonInput* input);
  Transition Act(int32_t element);

  ScreenContext& ctx;
  ScreenState& state;
  Kind kind;
  std::unique_ptr<LayerManager> set;
  int32_t currentPage = 0;
  std::array<Slot, kThumbnails> slots{};
  int32_t settleFrames = 0;
  int32_t hovered = -1;
  int32_t pressed = -1;
  KeyCursor cursor;
  // The viewer: the event and variation shown, or -1.
  int32_t viewedNumber = -1;
  int32_t viewedVariation = -1;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_GALLERY_SCREEN_H_
