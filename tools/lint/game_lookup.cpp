#include "tools/lint/game_lookup.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/font_rasteriser.h"
#include "resources/data_file.h"

namespace tamiru {
namespace {

// The faces a game's text is drawn in, by the names the settings and the engine give them.
constexpr std::string_view kGothicFace = "ＭＳ ゴシック";
constexpr std::string_view kMinchoFace = "ＭＳ 明朝";
// The message font's cell: the size does not change which characters a face has.
constexpr int32_t kMessageHeight = 22;
constexpr int32_t kMessageWidth = 11;

}  // namespace

std::function<bool(std::string_view path)> DataFileLookup() {
  auto found = std::make_shared<std::map<std::string, bool, std::less<>>>();
  return [found](std::string_view path) {
    auto known = found->find(path);
    if (known != found->end())
      return known->second;
    DataFile file(nullptr);
    const bool exists = file.OpenData(path) == 0;
    found->emplace(std::string(path), exists);
    return exists;
  };
}

std::function<std::vector<std::string>(TextUse use, uint32_t code)> GlyphLookup(
    std::string* error) {
  std::shared_ptr<FontRasteriser> fonts = OpenFontRasteriser(error);
  if (fonts == nullptr)
    return {};
  const int32_t gothic = fonts->CreateFont(kGothicFace, kMessageHeight, kMessageWidth);
  const int32_t mincho = fonts->CreateFont(kMinchoFace, kMessageHeight, kMessageWidth);
  if (gothic < 0 || mincho < 0) {
    *error = "the message fonts cannot be made";
    return {};
  }
  return [fonts, gothic, mincho](TextUse use, uint32_t code) {
    std::vector<std::string> missing;
    if (!fonts->HasGlyph(gothic, code))
      missing.emplace_back(kGothicFace);
    if (use == TextUse::kMessage && !fonts->HasGlyph(mincho, code))
      missing.emplace_back(kMinchoFace);
    return missing;
  };
}

}  // namespace tamiru
