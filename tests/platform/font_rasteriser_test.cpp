// The FreeType rasteriser over the installed IPA fonts: face resolution, GDI's metrics and
// advances, and the grey-level glyph images.
#include "platform/font_rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tamiru {
namespace {

constexpr const char* kGothic = "ＭＳ ゴシック";
constexpr const char* kMincho = "ＭＳ 明朝";
constexpr uint32_t kLetterA = 0x41;
constexpr uint32_t kHiraganaA = 0x82A0;         // あ
constexpr uint32_t kBlackSquare = 0x81A1;       // ■
constexpr uint32_t kHalfWidthKatakanaA = 0xB1;  // ｱ
constexpr uint32_t kFullWidthSpace = 0x8140;

class FontRasteriserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    fonts = OpenFontRasteriser(&error).release();
    ASSERT_NE(fonts, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  void SetUp() override { ASSERT_NE(fonts, nullptr); }

  static FontRasteriser* fonts;
};

FontRasteriser* FontRasteriserTest::fonts = nullptr;

TEST_F(FontRasteriserTest, ListsEachJapaneseFamilyOnceInNameOrder) {
  const std::vector<std::string>& names = fonts->FaceNames();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  // IPAGothic is installed twice over (its own file and the fonts-japanese-gothic.ttf link).
  EXPECT_EQ(std::count(names.begin(), names.end(), "IPAGothic"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "IPAMincho"), 1);
}

TEST_F(FontRasteriserTest, WindowsFaceNamesResolveToTheIpaFaces) {
  int32_t gothic = fonts->CreateFont(kGothic, 16, 0);
  EXPECT_EQ(gothic, FontRasteriser::kDefaultFont);
  for (const char* name : {"MS Gothic", "ms gothic", "IPAGothic", "IPAゴシック"})
    EXPECT_EQ(fonts->CreateFont(name, 16, 0), gothic) << name;

  int32_t mincho = fonts->CreateFont(kMincho, 16, 0);
  ASSERT_GE(mincho, 0);
  EXPECT_NE(mincho, gothic);
  EXPECT_EQ(fonts->CreateFont("MS Mincho", 16, 0), mincho);
  EXPECT_EQ(fonts->CreateFont("IPAMincho", 16, 0), mincho);
  // Really another face, not another number for the same one.
  EXPECT_NE(fonts->Glyph(mincho, kHiraganaA).levels, fonts->Glyph(gothic, kHiraganaA).levels);

  // The proportional face is a face of its own: narrower Latin letters than the Gothic's
  // fixed half-width cell.
  int32_t proportional = fonts->CreateFont("MS PGothic", 16, 0);
  ASSERT_GE(proportional, 0);
  EXPECT_NE(proportional, gothic);
  EXPECT_NE(fonts->Glyph(proportional, 0x20).cellIncrement,
            fonts->Glyph(gothic, 0x20).cellIncrement);
}

TEST_F(FontRasteriserTest, FacesThatAreNotInstalledJapaneseFacesFallBackToTheFirst) {
  int32_t first = fonts->CreateFont(fonts->FaceNames().front(), 18, 0);
  ASSERT_GE(first, 0);
  // Generic names and installed faces without Japanese do not count as resolved either, though
  // the system's rules list Japanese faces among their weak fallbacks ("serif" would be
  // IPAMincho).
  for (const char* name : {"No Such Face", "", "serif", "sans-serif", "DejaVu Sans", "Arial"})
    EXPECT_EQ(fonts->CreateFont(name, 18, 0), first) << name;
}

TEST_F(FontRasteriserTest, GothicMetricsFollowGdi) {
  struct Case {
    int32_t height;
    int32_t ascent;
    int32_t descent;
  };
  // A cell height of 20 gets ppem 19, whose rounded ascent and descent add up to 21. At 21 the
  // first guess, ppem 20, would make a 22-pixel cell, so it is 19 as well. A negative height is
  // the em height: -20 is ppem 20, like a cell height of 22.
  for (const Case& c : {Case{15, 12, 3}, Case{16, 13, 3}, Case{20, 17, 4}, Case{21, 17, 4},
                        Case{22, 18, 4}, Case{-20, 18, 4}}) {
    FontMetrics metrics = fonts->Metrics(fonts->CreateFont(kGothic, c.height, 0));
    EXPECT_EQ(metrics.ascent, c.ascent) << c.height;
    EXPECT_EQ(metrics.descent, c.descent) << c.height;
    EXPECT_EQ(metrics.height, c.ascent + c.descent) << c.height;
  }
}

TEST_F(FontRasteriserTest, MonospacedAdvancesAreWholeHalfAndFullCells) {
  struct Case {
    int32_t height;
    int32_t width;
    int32_t half;
    int32_t full;
  };
  // Height 20 is ppem 19: the half-width advance of 9.5 rounds up to 10 and the full-width one
  // is two of those, not 19. Width 11 at height 22 stretches the average width of 10 to 11.
  for (const Case& c : {Case{15, 0, 7, 14}, Case{20, 0, 10, 20}, Case{22, 0, 10, 20},
                        Case{22, 11, 11, 22}, Case{22, 5, 5, 10}}) {
    int32_t font = fonts->CreateFont(kGothic, c.height, c.width);
    SCOPED_TRACE(testing::Message() << c.height << "x" << c.width);
    for (uint32_t code : {kLetterA, kHalfWidthKatakanaA, 0x20u})
      EXPECT_EQ(fonts->Glyph(font, code).cellIncrement, c.half) << std::hex << code;
    for (uint32_t code : {kHiraganaA, kBlackSquare, kFullWidthSpace})
      EXPECT_EQ(fonts->Glyph(font, code).cellIncrement, c.full) << std::hex << code;
  }
  // The stretch narrows the bitmap too, not only the advance.
  EXPECT_LT(fonts->Glyph(fonts->CreateFont(kGothic, 22, 5), kBlackSquare).boxWidth,
            fonts->Glyph(fonts->CreateFont(kGothic, 22, 0), kBlackSquare).boxWidth);
}

TEST_F(FontRasteriserTest, GlyphImagesAreGreyLevelsInPaddedRowsWithinTheCell) {
  int32_t font = fonts->CreateFont(kGothic, 22, 0);
  FontMetrics metrics = fonts->Metrics(font);
  for (uint32_t code :
       {kLetterA, 0x67u, kHalfWidthKatakanaA, kHiraganaA, kBlackSquare, 0x8ABFu /* 漢 */}) {
    const GlyphImage& glyph = fonts->Glyph(font, code);
    SCOPED_TRACE(testing::Message() << std::hex << code);
    ASSERT_GT(glyph.boxWidth, 0);
    ASSERT_GT(glyph.boxHeight, 0);
    EXPECT_EQ(glyph.pitch % 4, 0);
    EXPECT_GE(glyph.pitch, glyph.boxWidth);
    EXPECT_LT(glyph.pitch, glyph.boxWidth + 4);
    ASSERT_EQ(glyph.levels.size(), static_cast<size_t>(glyph.pitch * glyph.boxHeight));
    EXPECT_LE(*std::max_element(glyph.levels.begin(), glyph.levels.end()), 64);
    for (int32_t y = 0; y < glyph.boxHeight; ++y) {
      for (int32_t x = glyph.boxWidth; x < glyph.pitch; ++x)
        EXPECT_EQ(glyph.levels[y * glyph.pitch + x], 0) << "padding at " << x << "," << y;
    }
    // The black box lies inside the character's cell: right of the pen, below the ascent, above
    // the descent.
    EXPECT_GE(glyph.originX, 0);
    EXPECT_LE(glyph.originX + glyph.boxWidth, glyph.cellIncrement);
    EXPECT_LE(glyph.originY, metrics.ascent);
    EXPECT_GE(glyph.originY - glyph.boxHeight, -metrics.descent);
  }
  // The inside of the black square is fully covered; its box fills most of the full-width cell.
  const GlyphImage& square = fonts->Glyph(font, kBlackSquare);
  EXPECT_EQ(square.levels[(square.boxHeight / 2) * square.pitch + square.boxWidth / 2], 64);
  EXPECT_GE(square.boxWidth, 14);
  // 'A' stands on the baseline (IPAGothic draws it 104/2048 em above, one pixel here), 'g'
  // reaches below it.
  const GlyphImage& a = fonts->Glyph(font, kLetterA);
  EXPECT_EQ(a.originY - a.boxHeight, 1);
  const GlyphImage& g = fonts->Glyph(font, 0x67);
  EXPECT_LT(g.originY - g.boxHeight, 0);
}

TEST_F(FontRasteriserTest, BlanksAndControlCharactersHaveNoBitmap) {
  int32_t font = fonts->CreateFont(kGothic, 22, 11);
  struct Case {
    uint32_t code;
    int32_t cellIncrement;
  };
  for (const Case& c : {Case{0x00, 0}, Case{0x0A, 0}, Case{0x0D, 0}, Case{0x1F, 0}, Case{0x20, 11},
                        Case{kFullWidthSpace, 22}}) {
    const GlyphImage& glyph = fonts->Glyph(font, c.code);
    EXPECT_EQ(glyph.cellIncrement, c.cellIncrement) << std::hex << c.code;
    EXPECT_TRUE(glyph.levels.empty()) << std::hex << c.code;
    EXPECT_EQ(glyph.boxWidth * glyph.boxHeight, 0) << std::hex << c.code;
  }
}

TEST_F(FontRasteriserTest, CodesOutsideTheCodePageRenderTheMissingCharacterGlyph) {
  int32_t font = fonts->CreateFont(kGothic, 22, 0);
  const GlyphImage& missing = fonts->Glyph(font, 0x80);
  EXPECT_GT(missing.cellIncrement, 0);
  // A lone lead byte, a lead byte with a byte that cannot follow it, a byte the code page leaves
  // out, a code wider than two bytes.
  for (uint32_t code : {0x82u, 0x820Au, 0xFDu, 0x4142u, 0x10041u}) {
    const GlyphImage& glyph = fonts->Glyph(font, code);
    EXPECT_EQ(glyph.levels, missing.levels) << std::hex << code;
    EXPECT_EQ(glyph.cellIncrement, missing.cellIncrement) << std::hex << code;
  }
  EXPECT_NE(fonts->Glyph(font, kLetterA).levels, missing.levels);
}

TEST_F(FontRasteriserTest, FontsAndGlyphsAreMadeOnceAndKept) {
  int32_t font = fonts->CreateFont(kGothic, 24, 12);
  EXPECT_EQ(fonts->CreateFont("MS Gothic", 24, 12), font);
  EXPECT_NE(fonts->CreateFont(kGothic, 24, 0), font);
  EXPECT_NE(fonts->CreateFont(kGothic, 25, 12), font);
  EXPECT_EQ(fonts->CreateFont(kGothic, 24, -12), font);
  EXPECT_EQ(fonts->CreateFont(kGothic, 0, 0), FontRasteriser::kDefaultFont);

  const GlyphImage& kept = fonts->Glyph(font, kHiraganaA);
  const std::vector<uint8_t> levels = kept.levels;
  // Enough further glyphs to make the cache grow several times over.
  for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
    fonts->Glyph(font, 0x8800 | trail);
    fonts->Glyph(font, 0x8900 | trail);
  }
  EXPECT_EQ(&fonts->Glyph(font, kHiraganaA), &kept);
  EXPECT_EQ(kept.levels, levels);

  // An unknown font number means the default font, for glyphs and metrics alike.
  for (int32_t unknown : {-1, 9999}) {
    EXPECT_EQ(&fonts->Glyph(unknown, kHiraganaA),
              &fonts->Glyph(FontRasteriser::kDefaultFont, kHiraganaA));
    EXPECT_EQ(fonts->Metrics(unknown).height, fonts->Metrics(FontRasteriser::kDefaultFont).height);
  }
}

TEST_F(FontRasteriserTest, SizesNoGameUsesMakeNoFont) {
  EXPECT_EQ(fonts->CreateFont(kGothic, 100000, 0), -1);
  EXPECT_EQ(fonts->CreateFont(kGothic, INT32_MIN, 0), -1);
  EXPECT_EQ(fonts->CreateFont(kGothic, 16, INT32_MIN), -1);
}

TEST_F(FontRasteriserTest, OpeningInTheBackgroundHandsOutTheSameRasteriserOnce) {
  FontRasteriserOpening opening;
  std::string error;
  std::unique_ptr<FontRasteriser> opened = opening.Take(&error);
  ASSERT_NE(opened, nullptr) << error;
  EXPECT_EQ(opened->FaceNames(), fonts->FaceNames());
  EXPECT_EQ(opened->Metrics(FontRasteriser::kDefaultFont).height,
            fonts->Metrics(FontRasteriser::kDefaultFont).height);
  EXPECT_EQ(opening.Take(&error), nullptr);
  EXPECT_FALSE(error.empty());
  // Nobody takes this one: it is waited for and closed when the opening goes.
  FontRasteriserOpening untaken;
}

}  // namespace
}  // namespace tamiru
