// The font rasteriser over FreeType and fontconfig.
//
// fontconfig lists the installed faces that cover Japanese and resolves the face names games ask
// for (the Windows Gothic and Mincho faces) through alias rules of our own; FreeType renders.
// Sizes, metrics and advances follow the rules of the Windows font engine the games were laid
// out with, so that lines break and characters sit where they did there.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <future>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/font_rasteriser.h"
#include "platform/text_encoding.h"

namespace tamiru {
namespace {

template <auto Release>
struct Releaser {
  template <typename T>
  void operator()(T* object) const {
    Release(object);
  }
};

using FcConfigPtr = std::unique_ptr<FcConfig, Releaser<FcConfigDestroy>>;
using FcPatternPtr = std::unique_ptr<FcPattern, Releaser<FcPatternDestroy>>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, Releaser<FcFontSetDestroy>>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, Releaser<FcObjectSetDestroy>>;
using FcLangSetPtr = std::unique_ptr<FcLangSet, Releaser<FcLangSetDestroy>>;
using FtLibraryPtr = std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>>;
// A face owns its sizes: FT_Done_Face releases them too.
using FtFacePtr = std::unique_ptr<FT_FaceRec_, Releaser<FT_Done_Face>>;

// The face the default font and "ＭＳ ゴシック" name.
constexpr const char* kGothicFace = "ＭＳ ゴシック";
constexpr int32_t kDefaultHeight = 16;
// Heights and widths beyond this many pixels make no font: nothing a game shows is that large,
// and the bitmaps would be huge.
constexpr int32_t kLargestSize = 1024;
// OS/2 panose proportion value of monospaced faces.
constexpr int kPanoseMonospaced = 9;

// The Windows face names games use and the installed faces that stand in for them, best first.
// The monospaced faces come before the proportional ones: the Windows Gothic and Mincho faces are
// monospaced, and text is laid out on their fixed cells.
struct Alias {
  std::vector<const char*> names;
  std::vector<const char*> standIns;
};

const std::vector<Alias>& Aliases() {
  static const std::vector<Alias> aliases = {
      {{"ＭＳ ゴシック", "MS Gothic"}, {"IPAGothic", "IPAexGothic", "TakaoGothic"}},
      {{"ＭＳ 明朝", "MS Mincho"}, {"IPAMincho", "IPAexMincho", "TakaoMincho"}},
      {{"ＭＳ Ｐゴシック", "MS PGothic"}, {"IPAPGothic", "IPAexGothic", "TakaoPGothic"}},
      {{"ＭＳ Ｐ明朝", "MS PMincho"}, {"IPAPMincho", "IPAexMincho", "TakaoPMincho"}},
  };
  return aliases;
}

// The aliases as fontconfig rules. Binding "same" gives the stand-ins the strong binding of the
// name that was asked for, which is how a resolved name is told from the weak generic fallbacks
// (sans-serif and the like) that the system rules append to every pattern.
std::string AliasRules() {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const Alias& alias : Aliases()) {
    for (const char* name : alias.names) {
      xml += "<alias binding=\"same\"><family>";
      xml += name;
      xml += "</family><accept>";
      for (const char* standIn : alias.standIns) {
        xml += "<family>";
        xml += standIn;
        xml += "</family>";
      }
      xml += "</accept></alias>\n";
    }
  }
  xml += "</fontconfig>\n";
  return xml;
}

// GDI's MulDiv for the non-negative values used here: a * b / c rounded to nearest.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
  return (a * b + c / 2) / c;
}

// n / d rounded up, for n >= 0 and d > 0.
int64_t DivideRoundingUp(int64_t n, int64_t d) {
  return (n + d - 1) / d;
}

// Whether two family names are the same to fontconfig, which ignores spaces and ASCII case.
bool SameFamilyName(std::string_view a, std::string_view b) {
  auto next = [](std::string_view text, size_t* i) {
    while (*i < text.size() && text[*i] == ' ')
      ++*i;
    if (*i == text.size())
      return -1;
    char c = text[(*i)++];
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c);
  };
  size_t i = 0;
  size_t j = 0;
  while (true) {
    int ca = next(a, &i);
    int cb = next(b, &j);
    if (ca != cb)
      return false;
    if (ca < 0)
      return true;
  }
}

// One installed family: all its names (first the one listed) and the file of its regular style.
struct InstalledFace {
  std::vector<std::string> names;
  std::string file;
  int index = 0;
  // How far the style is from the upright regular one; the closest style stands for the family.
  int styleDistance = 0;
};

// The installed families with outlines that cover Japanese, each once, sorted by name so that
// every run on every machine with the same fonts lists them alike. The same file may be listed
// under several paths (Debian links fonts-japanese-*.ttf to the chosen faces); a family with
// several styles is represented by its regular one.
std::vector<InstalledFace> ListJapaneseFaces(FcConfig* config) {
  FcPatternPtr pattern(FcPatternCreate());
  FcLangSetPtr japanese(FcLangSetCreate());
  FcLangSetAdd(japanese.get(), reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern.get(), FC_LANG, japanese.get());
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  FcObjectSetPtr objects(
      FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr));
  FcFontSetPtr fonts(FcFontList(config, pattern.get(), objects.get()));
  std::map<std::string, InstalledFace> byFamily;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    InstalledFace face;
    FcChar8* text = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &text) == FcResultMatch; ++n)
      face.names.emplace_back(reinterpret_cast<const char*>(text));
    if (face.names.empty() || FcPatternGetString(font, FC_FILE, 0, &text) != FcResultMatch)
      continue;
    face.file = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    face.styleDistance =
        std::abs(weight - FC_WEIGHT_REGULAR) + (slant != FC_SLANT_ROMAN ? 1000 : 0);
    auto [it, added] = byFamily.try_emplace(face.names[0], face);
    const InstalledFace& kept = it->second;
    if (!added && std::tie(face.styleDistance, face.file, face.index) <
                      std::tie(kept.styleDistance, kept.file, kept.index))
      it->second = std::move(face);
  }
  std::vector<InstalledFace> faces;
  for (auto& entry : byFamily)
    faces.push_back(std::move(entry.second));
  return faces;
}

// A GlyphImage for what has no bitmap.
GlyphImage EmptyGlyph(int32_t cellIncrement) {
  GlyphImage glyph;
  glyph.cellIncrement = cellIncrement;
  return glyph;
}

// The Unicode character of a Shift-JIS code, or -1 when code page 932 does not define it.
int32_t CodePoint(uint32_t code) {
  std::string bytes;
  if (code < 0x100) {
    bytes.push_back(static_cast<char>(code));
  } else if (code <= 0xFFFF) {
    bytes.push_back(static_cast<char>(code >> 8));
    bytes.push_back(static_cast<char>(code & 0xFF));
  } else {
    return -1;
  }
  std::vector<int32_t> codePoints = ShiftJisToCodePoints(bytes);
  return codePoints.size() == 1 && codePoints[0] >= 0 ? codePoints[0] : -1;
}

// Made by OpenFontRasteriser, which also makes font 0, the default font, before handing it out.
class FreeTypeFontRasteriser final : public FontRasteriser {
 public:
  FreeTypeFontRasteriser(FcConfigPtr config,
                         FtLibraryPtr library,
                         std::vector<InstalledFace> installed)
      : config(std::move(config)), library(std::move(library)), installed(std::move(installed)) {
    faces.resize(this->installed.size());
    for (const InstalledFace& face : this->installed)
      names.push_back(face.names[0]);
  }

  const std::vector<std::string>& FaceNames() const override { return names; }

  // As in a Windows LOGFONT, a negative height is the em height instead of the cell height and a
  // width's sign does not matter; a height of 0 is the default font's.
  int32_t CreateFont(std::string_view face, int32_t height, int32_t width) override {
    if (height < -kLargestSize || height > kLargestSize || width < -kLargestSize ||
        width > kLargestSize)
      return -1;
    if (height == 0)
      height = kDefaultHeight;
    width = std::abs(width);
    size_t faceIndex = ResolveFace(face);
    auto key = std::make_tuple(faceIndex, height, width);
    if (auto found = fontNumbers.find(key); found != fontNumbers.end())
      return found->second;
    FT_Face ftFace = OpenFace(faceIndex);
    if (ftFace == nullptr)
      return -1;
    Font font;
    if (!MakeFont(ftFace, height, width, &font))
      return -1;
    auto number = static_cast<int32_t>(fonts.size());
    fonts.push_back(font);
    fontNumbers.emplace(key, number);
    return number;
  }

  FontMetrics Metrics(int32_t font) override { return fonts[Known(font)].metrics; }

  const GlyphImage& Glyph(int32_t font, uint32_t code) override {
    size_t number = Known(font);
    uint64_t key = static_cast<uint64_t>(number) << 32 | code;
    auto found = glyphs.find(key);
    if (found == glyphs.end())
      found = glyphs.emplace(key, Render(fonts[number], code)).first;
    return found->second;
  }

  bool HasGlyph(int32_t font, uint32_t code) override {
    const int32_t codePoint = CodePoint(code);
    return codePoint >= 0 &&
           FT_Get_Char_Index(fonts[Known(font)].face, static_cast<FT_ULong>(codePoint)) != 0;
  }

 private:
  // One font: a face at one size, with the GDI figures worked out for it.
  struct Font {
    FT_Face face = nullptr;  // owned by `faces`
    FT_Size size = nullptr;  // owned by its face
    FontMetrics metrics;
    int64_t ppem = 0;
    int64_t unitsPerEm = 0;
    // Horizontal stretch for a given average width: widthNumerator / widthDenominator.
    int64_t widthNumerator = 1;
    int64_t widthDenominator = 1;
    // The half-width advance in font units of a monospaced face, 0 for a proportional one.
    int64_t monospacedHalfWidth = 0;
  };

  size_t Known(int32_t font) const {
    return font >= 0 && static_cast<size_t>(font) < fonts.size() ? static_cast<size_t>(font) : 0;
  }

  // The installed face a name stands for: the first name with a strong binding, after our alias
  // rules and the system's, that is a name of an installed Japanese face; the first face listed
  // otherwise.
  size_t ResolveFace(std::string_view face) {
    FcPatternPtr pattern(FcPatternCreate());
    std::string name(face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcValue value;
    FcValueBinding binding;
    for (int n = 0;
         FcPatternGetWithBinding(pattern.get(), FC_FAMILY, n, &value, &binding) == FcResultMatch;
         ++n) {
      if (binding == FcValueBindingWeak || value.type != FcTypeString)
        continue;
      for (size_t i = 0; i < installed.size(); ++i) {
        for (const std::string& installedName : installed[i].names) {
          if (SameFamilyName(reinterpret_cast<const char*>(value.u.s), installedName))
            return i;
        }
      }
    }
    return 0;
  }

  FT_Face OpenFace(size_t index) {
    if (faces[index] == nullptr) {
      FT_Face face = nullptr;
      const InstalledFace& source = installed[index];
      if (FT_New_Face(library.get(), source.file.c_str(), source.index, &face) != 0)
        return nullptr;
      faces[index].reset(face);
      if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        faces[index].reset();
        return nullptr;
      }
    }
    return faces[index].get();
  }

  // The size GDI picks for a font of cell height `height` (a negative one is the em height)
  // and average character width `width`, and the metrics it reports for it.
  static bool MakeFont(FT_Face face, int32_t height, int32_t width, Font* font) {
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    int64_t upem = face->units_per_EM;
    int64_t ascentUnits = face->ascender;
    int64_t descentUnits = -face->descender;
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
      ascentUnits = os2->usWinAscent;
      descentUnits = os2->usWinDescent;
    }
    int64_t units = ascentUnits + descentUnits;
    if (units <= 0)
      return false;
    int64_t ppem = -static_cast<int64_t>(height);
    if (height > 0) {
      ppem = MulDiv(upem, height, units);
      if (MulDiv(units, ppem, upem) > height)
        --ppem;
    }
    ppem = std::max<int64_t>(ppem, 1);

    font->face = face;
    font->ppem = ppem;
    font->unitsPerEm = upem;
    font->metrics.ascent = static_cast<int32_t>(MulDiv(ascentUnits, ppem, upem));
    font->metrics.descent = static_cast<int32_t>(MulDiv(descentUnits, ppem, upem));
    font->metrics.height = font->metrics.ascent + font->metrics.descent;
    int64_t averageWidth = os2 != nullptr ? MulDiv(os2->xAvgCharWidth, ppem, upem) : 0;
    if (width != 0 && averageWidth > 0) {
      font->widthNumerator = width;
      font->widthDenominator = averageWidth;
    }
    if (os2 != nullptr && os2->panose[3] == kPanoseMonospaced && os2->xAvgCharWidth > 0)
      font->monospacedHalfWidth = os2->xAvgCharWidth;

    if (FT_New_Size(face, &font->size) != 0)
      return false;
    FT_Activate_Size(font->size);
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = ppem * 64;
    request.width = MulDiv(request.height, font->widthNumerator, font->widthDenominator);
    if (FT_Request_Size(face, &request) != 0) {
      FT_Done_Size(font->size);
      return false;
    }
    return true;
  }

  // The cell increment of an advance of `units` font units: the scaled advance rounded up,
  // worked out exactly so that a half-width character of a font made 11 wide is 11 pixels,
  // not 12 after a fixed-point rounding. In a monospaced face everything wider than the half
  // width is exactly two half-width cells, as GDI has it.
  static int32_t CellIncrement(const Font& font, int64_t units) {
    auto scale = [&font](int64_t u) {
      return DivideRoundingUp(u * font.ppem * font.widthNumerator,
                              font.unitsPerEm * font.widthDenominator);
    };
    if (font.monospacedHalfWidth > 0 && units > font.monospacedHalfWidth)
      return static_cast<int32_t>(2 * scale(font.monospacedHalfWidth));
    return static_cast<int32_t>(scale(std::max<int64_t>(units, 0)));
  }

  // Renders with antialiasing from the outlines (the embedded bitmaps of some faces are not
  // what GDI's grey-level glyphs show) through FreeType's autohinter in its light mode, which
  // snaps horizontal strokes and the baseline to whole pixels and leaves the horizontal shapes
  // alone: crisp lines at the small sizes of game text, the same on every run. Unhinted glyphs
  // are blurred, and the IPA faces' own instructions break Latin letters at small sizes (a Mincho
  // 'B' that reads as 'k' at 14 pixels per em). The autohinter is asked for explicitly because
  // which hinter light mode picks for TrueType faces differs between FreeType versions.
  GlyphImage Render(const Font& font, uint32_t code) {
    if (code < 0x20)
      return EmptyGlyph(0);
    int32_t codePoint = CodePoint(code);
    FT_UInt index =
        codePoint >= 0 ? FT_Get_Char_Index(font.face, static_cast<FT_ULong>(codePoint)) : 0;
    FT_Activate_Size(font.size);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(font.face, index, FT_LOAD_NO_SCALE, &advance) != 0)
      advance = 0;
    int32_t cellIncrement = CellIncrement(font, advance);
    if (FT_Load_Glyph(font.face, index,
                      FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
      return EmptyGlyph(cellIncrement);
    const FT_GlyphSlot slot = font.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
      return EmptyGlyph(cellIncrement);

    GlyphImage glyph;
    glyph.originX = slot->bitmap_left;
    glyph.originY = slot->bitmap_top;
    glyph.boxWidth = static_cast<int32_t>(bitmap.width);
    glyph.boxHeight = static_cast<int32_t>(bitmap.rows);
    glyph.cellIncrement = cellIncrement;
    glyph.pitch = (glyph.boxWidth + 3) & ~3;
    glyph.levels.assign(static_cast<size_t>(glyph.pitch) * bitmap.rows, 0);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      // A negative pitch means the rows are stored bottom row first.
      const unsigned char* row =
          bitmap.pitch >= 0
              ? bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch
              : bitmap.buffer - static_cast<ptrdiff_t>(bitmap.rows - 1 - y) * bitmap.pitch;
      uint8_t* out = glyph.levels.data() + static_cast<size_t>(y) * glyph.pitch;
      for (unsigned x = 0; x < bitmap.width; ++x)
        out[x] = static_cast<uint8_t>(row[x] * 65 / 256);
    }
    return glyph;
  }

  FcConfigPtr config;
  FtLibraryPtr library;
  std::vector<InstalledFace> installed;
  std::vector<std::string> names;
  std::vector<FtFacePtr> faces;  // opened on first use, parallel to `installed`
  std::vector<Font> fonts;
  std::map<std::tuple<size_t, int32_t, int32_t>, int32_t> fontNumbers;
  // Node-based, so references handed out stay valid as glyphs are added.
  std::unordered_map<uint64_t, GlyphImage> glyphs;
};

}  // namespace

std::unique_ptr<FontRasteriser> OpenFontRasteriser(std::string* error) {
  // A configuration of our own (the system's rules and fonts plus our aliases) leaves
  // fontconfig's current configuration as it was.
  FcConfigPtr config(FcInitLoadConfigAndFonts());
  if (config == nullptr) {
    *error = "fontconfig cannot load its configuration";
    return nullptr;
  }
  std::string rules = AliasRules();
  if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(rules.c_str()),
                                      FcTrue)) {
    *error = "fontconfig refuses the face aliases";
    return nullptr;
  }
  std::vector<InstalledFace> installed = ListJapaneseFaces(config.get());
  if (installed.empty()) {
    *error = "no font with Japanese characters is installed";
    return nullptr;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType cannot start";
    return nullptr;
  }
  auto rasteriser = std::make_unique<FreeTypeFontRasteriser>(
      std::move(config), FtLibraryPtr(library), std::move(installed));
  if (rasteriser->CreateFont(kGothicFace, kDefaultHeight, 0) != FontRasteriser::kDefaultFont) {
    *error = "the default font cannot be made";
    return nullptr;
  }
  return rasteriser;
}

struct FontRasteriserOpening::Opened {
  struct Result {
    std::unique_ptr<FontRasteriser> fonts;
    std::string error;
  };
  std::future<Result> result;
};

FontRasteriserOpening::FontRasteriserOpening() : opened(std::make_unique<Opened>()) {
  opened->result = std::async(std::launch::async, [] {
    Opened::Result result;
    result.fonts = OpenFontRasteriser(&result.error);
    return result;
  });
}

// The future's destructor waits for a rasteriser nobody took.
FontRasteriserOpening::~FontRasteriserOpening() = default;

std::unique_ptr<FontRasteriser> FontRasteriserOpening::Take(std::string* error) {
  if (!opened->result.valid()) {
    *error = "the fonts were taken already";
    return nullptr;
  }
  Opened::Result result = opened->result.get();
  if (result.fonts == nullptr)
    *error = result.error;
  return std::move(result.fonts);
}

}  // namespace tamiru
