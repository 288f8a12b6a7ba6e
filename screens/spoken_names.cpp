/*
 * Turns screen modes, title rows, settings, gallery items and save slots into the UTF-8 strings
 * that narration speaks. Only SaveSlot converts its input, from Shift-JIS; the other functions
 * build their strings from literals and numbers.
 */
#include "screens/spoken_names.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace tamiru::spoken {

std::string_view ScreenName(ScreenMode mode) {
  switch (mode) {
    case kScreenLogo:
      return "ロゴ";
    case kScreenAttention:
      return "注意事項";
    case kScreenTitle:
      return "タイトル";
    case kScreenGame:
      return "ゲーム";
    case kScreenLoadFromTitle:
    case kScreenLoadFromGame:
      return "ロード";
    case kScreenSave:
      return "セーブ";
    case kScreenCgGallery:
      return "CGモード";
    case kScreenSceneGallery:
      return "回想モード";
    case kScreenBgmRoom:
      return "音楽鑑賞";
    case kScreenConfig:
      return "コンフィグ";
    case kScreenBacklog:
      return "バックログ";
    default:
      // The result is empty for Boot, Init, Quit and None, and ScreenStep skips announcing an
      // empty name.
      return {};
  }
}

std::string_view TitleRow(bool extras, int row) {
  // The extras rows open the screens of the same names.
  static constexpr std::string_view kMain[] = {"はじめから", "つづきから", "おまけ", "終了"};
  static constexpr std::string_view kExtras[] = {"CGモード", "回想モード", "音楽鑑賞", kBack};
  // A row outside 0..3, such as -1 when the cursor is on no row, gives an empty string.
  if (row < 0 || row >= 4)
    return {};
  return extras ? kExtras[row] : kMain[row];
}

std::string Setting(std::string_view name, std::string_view value) {
  // For example, Setting(kSkip, kSkipAll) gives the name, one space, then the value.
  return std::string(name) + " " + std::string(value);
}

std::string Percent(int32_t percent) {
  // For example, Percent(50) gives "50%".
  return std::to_string(percent) + "%";
}

std::string GalleryPicture(int32_t number) {
  return "CG " + std::to_string(number);
}

std::string GalleryScene(int32_t number) {
  return "シーン " + std::to_string(number);
}

std::string MusicTrack(int32_t number) {
  return "曲 " + std::to_string(number);
}

std::string SaveSlot(std::string_view caption, std::string_view summary) {
  // The caption's two lines are said as one.
  std::string text = ShiftJisToUtf8(caption);
  std::replace(text.begin(), text.end(), '\n', ' ');
  const std::string rest = ShiftJisToUtf8(summary);
  // An empty summary leaves the caption alone, with no trailing space.
  return rest.empty() ? text : text + " " + rest;
}

}  // namespace tamiru::spoken
