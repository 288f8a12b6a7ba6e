// The demo game's pictures, each drawn on a fresh canvas of its final size.
#ifndef TAMIRU_DEMO_GENERATOR_DRAWINGS_H_
#define TAMIRU_DEMO_GENERATOR_DRAWINGS_H_

#include <string_view>

#include "demo/generator/canvas.h"
#include "demo/generator/lettering.h"

namespace tamiru::demo {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// Backgrounds, 800x600 and opaque.
Canvas DrawSchoolStreet();  // daytime
Canvas DrawEveningPark();
Canvas DrawNightRoom();

// Event pictures, 800x600 and opaque.
Canvas DrawNightLibrary();
Canvas DrawTwoUnderTree();
// The night sky over the town with someone on the hill reading a message, with or without the
// shooting star crossing it; the same picture but for the star.
Canvas DrawStarryNight(bool shootingStar);

// The two characters: Hinata, lively, with long dark hair and a sailor uniform, and Rin,
// quiet, with short light hair and a cardigan. Any of them can wear any expression.
enum class Character { kHinata, kRin };
enum class Expression { kSmile, kLaugh, kQuiet, kSurprised };

inline constexpr int kFaceWidth = 170;
inline constexpr int kFaceHeight = 128;
// Where the face lies in a standing picture (and on the screen for the centre position).
inline constexpr int kFaceLeft = 316;
inline constexpr int kFaceTop = 111;

// A standing picture: 800x600, the figure in the middle, transparent around it.
Canvas DrawStanding(Character character, Expression expression);
// Its face picture: the kFaceWidth x kFaceHeight part of the standing picture at
// (kFaceLeft, kFaceTop), which the face layer covers.
Canvas DrawFace(Character character, Expression expression);

// The interface.
// The message window at `opacity` (0..1) of its panel.
Canvas DrawMessageWindow(float opacity);
Canvas DrawClickMark();
enum class ButtonState {
  kNormal,
  kOver,     // under the mouse
  kPressed,  // held down, or chosen
  kInert,    // there but doing nothing: grey and flat
};
// How a glass button looks in one of its states.
struct GlassLook {
  Colour top;  // the body, from top to bottom
  Colour bottom;
  Colour border;
  Colour text;
  float sheen = 0;  // opacity of the light on the upper part
  float press = 0;  // pixels the label lies lower
};
// A glass button filling the picture but for a pixel all round, its label set `fontHeight`
// pixels high in the middle; an empty label makes a blank one.
Canvas DrawGlass(Lettering& lettering,
                 int width,
                 int height,
                 int fontHeight,
                 std::string_view label,
                 const GlassLook& look);
// A button in the game screen's look (dark blue glass), its label set `fontHeight` pixels high
// in the middle; an empty label makes a blank one.
Canvas DrawGlassButton(Lettering& lettering,
                       int width,
                       int height,
                       int fontHeight,
                       std::string_view label,
                       ButtonState state);
// A 40x26 game button.
Canvas DrawGameButton(Lettering& lettering, std::string_view label, ButtonState state);
// A 360x44 choice bar with its text.
Canvas DrawChoice(Lettering& lettering, std::string_view text, ButtonState state);
// Petals on pure green (0, 255, 0), the colour the game keys out. The petals' edges are
// not blended with the green, so no pixel between the two is left to show a green fringe.
Picture DrawSakuraEffect();

// The screens around the game, 800x600.
// The maker's logo, opaque and light: it fades in and out over white.
Canvas DrawLogo(Lettering& lettering);
// The notice shown before the title, opaque.
Canvas DrawAttention(Lettering& lettering);
// The title screen's background: the title above, a calm sky where the menu rows lie.
Canvas DrawTitleScreen(Lettering& lettering);
// One 512x64 row of the title menu with its label.
Canvas DrawTitleRow(Lettering& lettering, std::string_view label, ButtonState state);
// The shortcut menu: a translucent veil over the screen with a small "paused" panel in the
// middle, leaving the corners clear for its button.
Canvas DrawShortcutVeil(Lettering& lettering);

// The menu screens, each in colours of its own: the save screen rose, the load screen blue,
// the config screen lavender, the message history young-leaf green, the picture gallery
// apricot, the scene gallery sky blue and the music room rapeseed gold.
enum class MenuScreen { kSave, kLoad, kConfig, kBacklog, kPictures, kScenes, kMusic };
// A 180x64 button of the screen's right-hand column in the screen's colours.
Canvas DrawMenuButton(Lettering& lettering,
                      MenuScreen screen,
                      std::string_view label,
                      ButtonState state);

// The save and load screens (kSave or kLoad), 800x600 and opaque: ten dark rows at x 50..562,
// y 34 + 42 i .. 66 + 42 i, for the white captions and summaries the screen writes; the
// screen's name, the page plate and room for four buttons on the right.
Canvas DrawSlotScreen(Lettering& lettering, MenuScreen screen);
// The 512x32 light laid over the row under the pointer, clear enough to read the row through.
Canvas DrawSlotHighlight(MenuScreen screen);
// The 116x41 mark of the newest save: a tag pointing left toward the rows.
Canvas DrawNewestMark(Lettering& lettering, MenuScreen screen);
// The page digits: 0 to 9 from the top in cells of kDigitWidth x kDigitHeight, white with a
// dark rim so they read on any background, clear around.
inline constexpr int kDigitWidth = 16;
inline constexpr int kDigitHeight = 29;
Canvas DrawDigitStrip(Lettering& lettering);
// A 31x31 round button with an arrow to the previous or the next page.
enum class PageDirection { kPrevious, kNext };
Canvas DrawPageButton(PageDirection direction, ButtonState state);

// The config screen's background, 800x600 and opaque, with the labels and the slider tracks
// of every row; the radio buttons and the knobs are laid over it.
Canvas DrawConfigScreen(Lettering& lettering);
// A radio button `width` x 30: kNormal not chosen, kPressed chosen, kOver under the mouse.
Canvas DrawRadioButton(Lettering& lettering, int width, std::string_view label, ButtonState state);
// A 32x40 slider knob; every state is plainly a knob.
Canvas DrawSliderKnob(ButtonState state);

// The message history, whose screen writes three messages in white on rows of 705x133 at
// x 36, y 35 + 180 k.
// The background, 800x600 and opaque: a dark band under each row with the place of its voice
// mark (99x28 at x 10, y 3 + 180 k) on its upper left, the rail of the six paging buttons
// (x 766..792, y 115..485), the heading at the lower left and room for the way back to the
// game (x 599..792, y 557..589).
Canvas DrawBacklogScreen(Lettering& lettering);
// The 705x133 light over the row under the pointer, clear enough to read the row through.
Canvas DrawBacklogHighlight();
// The 99x28 mark of a row that has a voice: a speaker and the word ボイス.
Canvas DrawVoiceMark(Lettering& lettering);
// The paging buttons, 26x60, from the oldest message to the newest.
enum class BacklogStep { kOldest, kThreeBack, kOneBack, kOneForward, kThreeForward, kNewest };
Canvas DrawBacklogButton(BacklogStep step, ButtonState state);
// The 193x32 button back to the game.
Canvas DrawBacklogReturnButton(Lettering& lettering, ButtonState state);

// The picture gallery (kPictures) and the scene gallery (kScenes): 800x600 and opaque, with
// twelve frames of kThumbnailWidth x kThumbnailHeight at x 25, 195, 360 and y 25, 150, 280,
// 405, the heading, a plate for the page arrows (x 533 and 651, y 543, 31x31) and the page
// number between them (x 566..599, y 543..572), and room for the button back to the title
// (x 703..780, y 530..582).
inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 120;
Canvas DrawGalleryScreen(Lettering& lettering, MenuScreen gallery);
// The thumbnail of an event or a scene not yet seen: a card with a question mark, the same for
// both galleries.
Canvas DrawLockedThumbnail(Lettering& lettering);
// A place with nothing to show: a faint frame, clear inside.
Canvas DrawEmptyThumbnail();
// An 800x600 picture as a thumbnail in its gallery's frame: white at rest, lit under the
// mouse, darker and sunk when pressed. A scene's thumbnail carries its title (none: empty).
Canvas DrawThumbnail(Lettering& lettering,
                     MenuScreen gallery,
                     const Canvas& picture,
                     std::string_view title,
                     ButtonState state);
// The 77x52 button back to the title of a gallery or the music room, in its colours.
Canvas DrawBackToTitleButton(Lettering& lettering, MenuScreen screen, ButtonState state);
// The 255x255 backdrop the viewer stretches over the screen behind a picture.
Canvas DrawViewerBackdrop();

// The music room: 800x600 and opaque, with nine places of kTrackWidth x kTrackHeight at x 35,
// 285, 535 and y 50, 230, 400, the heading and room for the button back to the title
// (x 703..780, y 530..582).
inline constexpr int kTrackWidth = 230;
inline constexpr int kTrackHeight = 74;
Canvas DrawMusicRoom(Lettering& lettering);
// A track's button: its number, its Japanese name and its English one; kPressed is the track
// playing.
Canvas DrawTrackButton(Lettering& lettering,
                       int number,
                       std::string_view name,
                       std::string_view english,
                       ButtonState state);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_DRAWINGS_H_
