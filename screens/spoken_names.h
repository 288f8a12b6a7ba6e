// What the player's aids are told of the screens, in one place: the name of each screen as the
// player knows it, and the names of the items the keyboard's cursor comes onto. UTF-8.
//
// The game's pictures say these things to the eye; the runtime cannot read them, so it says
// them in its own short words, the same on every game.
#ifndef TAMIRU_SCREENS_SPOKEN_NAMES_H_
#define TAMIRU_SCREENS_SPOKEN_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "screens/screen.h"

namespace tamiru::spoken {

// The screen of a mode; empty for the modes the player never sees (start-up, the quit).
std::string_view ScreenName(ScreenMode mode);
inline constexpr std::string_view kShortcutMenu = "ショートカットメニュー";

// The title menu's rows, top first: the main menu's, then the extras'.
std::string_view TitleRow(bool extras, int row);

// The buttons several screens have.
inline constexpr std::string_view kToTitle = "タイトルへ";
inline constexpr std::string_view kToGame = "ゲームに戻る";
inline constexpr std::string_view kExitGame = "ゲーム終了";
inline constexpr std::string_view kBack = "戻る";
inline constexpr std::string_view kPreviousPage = "前のページ";
inline constexpr std::string_view kNextPage = "次のページ";

// The config screen's settings: a setting's name and its value, "名前 値".
inline constexpr std::string_view kDisplayMode = "画面モード";
inline constexpr std::string_view kFullScreen = "フルスクリーン";
inline constexpr std::string_view kWindow = "ウィンドウ";
inline constexpr std::string_view kEffectSpeed = "エフェクト速度";
inline constexpr std::string_view kSpeedNormal = "通常";
inline constexpr std::string_view kSpeedFast = "高速";
inline constexpr std::string_view kSkip = "スキップ";
inline constexpr std::string_view kSkipRead = "既読のみ";
inline constexpr std::string_view kSkipAll = "すべて";
inline constexpr std::string_view kMusicVolume = "BGM音量";
inline constexpr std::string_view kVoiceVolume = "ボイス音量";
inline constexpr std::string_view kEffectsVolume = "効果音量";
inline constexpr std::string_view kTextSpeed = "文字速度";
inline constexpr std::string_view kAutoWait = "オート速度";
std::string Setting(std::string_view name, std::string_view value);
// A slider's value: where its knob stands on its track, "50%".
std::string Percent(int32_t percent);

// A gallery's picture or scene, and a track of the music room, by number.
std::string GalleryPicture(int32_t number);
std::string GalleryScene(int32_t number);
std::string MusicTrack(int32_t number);

// A save slot as it shows: its caption (the slot's number and the time of the save) and its
// summary (the message it was saved at, or the empty slot's text), given in Shift-JIS.
std::string SaveSlot(std::string_view caption, std::string_view summary);

}  // namespace tamiru::spoken

#endif  // TAMIRU_SCREENS_SPOKEN_NAMES_H_
