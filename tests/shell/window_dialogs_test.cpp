// The game's own boxes, driven on the headless window by timed events and read back from the
// software-rendered picture.
#include "shell/window_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

constexpr Argb kScene = 0xFF4080C0u;
constexpr int64_t kFrameMicros = 16'000;

// Counts what reaches the dialogs a box falls back to.
class CountingDialogs final : public Dialogs {
 public:
  void Inform(std::string_view, std::string_view, DialogIcon) override { ++informs; }
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override {
    ++questions;
    return true;
  }
  int informs = 0;
  int questions = 0;
};

int Luminance(Argb pixel) {
  return (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

class WindowDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    fonts = OpenFontRasteriser(&error);
    if (!fonts)
      GTEST_SKIP() << "no Japanese font installed";
    renderer = std::make_unique<TextRenderer>(*fonts);
    boxFonts.caption = fonts->CreateFont("ＭＳ ゴシック", 20, 0);
    boxFonts.text = fonts->CreateFont("ＭＳ ゴシック", 22, 0);
    boxFonts.button = boxFonts.caption;
  }

  // A headless platform whose window delivers `script` (input-file lines) on the virtual clock
  // the box's waits move on, and a box over a plain blue scene. Each script ends with the close
  // box at frame 200, so a box the script fails to end still ends.
  void Start(const std::string& script, std::vector<ScriptedEvent> extra = {}) {
    PlatformOptions options;
    options.headless = true;
    options.registryPath = dir.Join("user.reg");
    std::string error;
    ASSERT_TRUE(ParseInputScript(script + "\n200 close\n", &options.input, &error)) << error;
    options.input.insert(options.input.end(), extra.begin(), extra.end());
    std::stable_sort(
        options.input.begin(), options.input.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    platform = MakePlatform(std::move(options));
    platform->window->SetFrameSource([this] { return Frame(); });
    device = platform->window->CreateGraphicsDevice(800, 600);
    ASSERT_NE(device, nullptr);
    boxes = std::make_unique<WindowDialogs>(
        *platform->window, *device, renderer.get(), boxFonts, fallback,
        [this] {
          device->Clear(kScene);
          ++sceneDraws;
        },
        [this](const WindowEvent& event) {
          passedOn.push_back(event.type);
          if (event.type == WindowEvent::Type::kFocusGained)
            device->ReadPixels(&shown);
        });
  }
  int64_t Frame() const { return platform->virtualClock->NowMicros() / kFrameMicros; }

  BoxLayout Layout(std::string_view caption, std::string_view text, bool question) {
    return LayOutBox(*renderer, boxFonts, Utf8ToShiftJis(caption), Utf8ToShiftJis(text),
                     WindowDialogs::Labels(question));
  }
  static std::string Centre(const BoxRect& rect) {
    return std::to_string(rect.x + rect.width / 2) + " " + std::to_string(rect.y + rect.height / 2);
  }

  testing::TempDir dir;
  std::unique_ptr<FontRasteriser> fonts;
  std::unique_ptr<TextRenderer> renderer;
  BoxFonts boxFonts;
  CountingDialogs fallback;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<GraphicsDevice> device;
  std::unique_ptr<WindowDialogs> boxes;
  int sceneDraws = 0;
  std::vector<WindowEvent::Type> passedOn;
  Picture shown;  // the picture when the box passed on a focus gain
};

TEST_F(WindowDialogsTest, KeysAndMouseChooseAButton) {
  const BoxLayout layout = Layout("終了確認", "終了しますか？", true);
  const std::string yes = Centre(layout.buttons[0]);
  const std::string no = Centre(layout.buttons[1]);
  const std::string away = std::to_string(layout.panel.x - 10) + " 10";
  struct Case {
    const char* what;
    std::string script;
    bool yes;
  };
  const Case cases[] = {
      {"Return chooses the default", "1 press Return", true},
      {"keypad Enter too", "1 press KP_Enter", true},
      {"Escape answers no", "1 press Escape", false},
      {"Right moves to no", "1 press Right\n3 press Return", false},
      {"Left moves back", "1 press Right\n3 press Left\n5 press Return", true},
      {"the close box answers no", "1 close", false},
      {"a click on no", "1 click " + no, false},
      {"a click on yes after hovering no", "1 move " + no + "\n3 click " + yes, true},
      {"hovering no selects it for Return", "1 move " + no + "\n3 press Return", false},
      {"a press dragged off the button chooses nothing",
       "1 move " + no + "\n2 down left\n3 move " + away +
           "\n4 up left\n6 press Left\n8 press Return",
       true},
      // The release of an Escape pressed before the box (the one that opened it) is passed
      // on; it must not answer.
      {"a release without its press is passed on", "1 key Escape up\n3 press Return", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    EXPECT_EQ(boxes->AskYesNo("終了確認", "終了しますか？", DialogIcon::kQuestion), c.yes);
    EXPECT_LT(Frame(), 100) << "the box was not ended by its script";
    EXPECT_GE(sceneDraws, 1);
    EXPECT_EQ(fallback.questions, 0);
  }
  EXPECT_EQ(passedOn, std::vector<WindowEvent::Type>{WindowEvent::Type::kKeyUp});
}

// The keys' moves are told (for reading aloud), each once: Right past the last button says
// nothing more.
TEST_F(WindowDialogsTest, TheKeysSayWhichButtonTheyPointAt) {
  Start("1 press Right\n3 press Right\n5 press Left\n7 press Return");
  std::vector<std::string> pointed;
  boxes->SetPointedListener([&](std::string_view label) { pointed.emplace_back(label); });
  EXPECT_TRUE(boxes->AskYesNo("終了確認", "終了しますか？", DialogIcon::kQuestion));
  EXPECT_EQ(pointed, (std::vector<std::string>{"いいえ", "はい"}));
}

TEST_F(WindowDialogsTest, InformEndsWithAClickOnOk) {
  const BoxLayout layout = Layout("情報", "セーブしました。", false);
  ASSERT_EQ(layout.buttons.size(), 1u);
  Start("2 click " + Centre(layout.buttons[0]));
  boxes->Inform("情報", "セーブしました。", DialogIcon::kInformation);
  EXPECT_EQ(Frame(), 3);  // the click's release comes a frame after its press
  EXPECT_EQ(fallback.informs, 0);
}

TEST_F(WindowDialogsTest, TerminateEndsTheBoxWithNoAndIsPassedOn) {
  ScriptedEvent terminate;
  terminate.frame = 4;
  terminate.event.type = WindowEvent::Type::kTerminate;
  Start("1 focus lost\n2 focus gained", {terminate});
  EXPECT_FALSE(boxes->AskYesNo("確認", "タイトルに戻りますか？", DialogIcon::kQuestion));
  EXPECT_EQ(Frame(), 4);
  EXPECT_EQ(passedOn, (std::vector<WindowEvent::Type>{WindowEvent::Type::kFocusLost,
                                                      WindowEvent::Type::kFocusGained,
                                                      WindowEvent::Type::kTerminate}));
}

TEST_F(WindowDialogsTest, TheBoxShowsItsTextOverTheDimmedScene) {
  const char* text = "終了しますか？";
  const BoxLayout layout = Layout("終了確認", text, true);
  Start("1 focus gained\n3 press Escape");
  boxes->AskYesNo("終了確認", text, DialogIcon::kQuestion);
  ASSERT_EQ(shown.width, 800);
  auto at = [&](int x, int y) { return shown.pixels[static_cast<size_t>(y) * 800 + x]; };

  // Outside the panel the scene still shows, darkened.
  const Argb outside = at(5, 5);
  EXPECT_NE(outside, kScene);
  EXPECT_GT(outside & 0xFF, 0x20u);
  EXPECT_LT(Luminance(outside), Luminance(kScene) / 2);
  // The panel covers it, and its text is the string's own glyphs where the layout puts them:
  // light where a glyph (nearly) covers a pixel, dark panel where nothing is drawn.
  ASSERT_EQ(layout.lines.size(), 1u);
  const TextExtent extent = renderer->Extent(boxFonts.text, layout.lines[0]);
  std::vector<Argb> glyphs(static_cast<size_t>(extent.cx) * extent.cy);
  renderer->RenderBox({glyphs.data(), extent.cx, extent.cx, extent.cy}, 0, 0, layout.lines[0],
                      0xFFFFFFFFu, boxFonts.text, extent.cx, extent.cy);
  int covered = 0;
  for (int y = 0; y < extent.cy; ++y) {
    for (int x = 0; x < extent.cx; ++x) {
      const Argb alpha = glyphs[static_cast<size_t>(y) * extent.cx + x] >> 24;
      const int light = Luminance(at(layout.textLeft + x, layout.textTop + y));
      if (alpha >= 0xF0) {
        ++covered;
        EXPECT_GT(light, 200) << x << "," << y;
      } else if (alpha == 0) {
        EXPECT_LT(light, 80) << x << "," << y;
      }
    }
  }
  EXPECT_GT(covered, 50);
  // The selected button (はい at first) stands out from the other; both have labels.
  const BoxRect& yes = layout.buttons[0];
  const BoxRect& no = layout.buttons[1];
  EXPECT_GT(Luminance(at(yes.x + 3, yes.y + 3)), Luminance(at(no.x + 3, no.y + 3)) + 60);
  for (const BoxRect& button : layout.buttons) {
    int differing = 0;
    const Argb fill = at(button.x + 3, button.y + 3);
    for (int y = button.y + 2; y < button.y + button.height - 2; ++y) {
      for (int x = button.x + 2; x < button.x + button.width - 2; ++x)
        differing += at(x, y) != fill;
    }
    EXPECT_GT(differing, 20);
  }
}

// A box said before a game runs carries a line under its text in the window (how to start a
// game); the box's own text, as recorded, does not.
TEST_F(WindowDialogsTest, AFootnoteIsDrawnUnderTheText) {
  const char* text = "インストールされていません。";
  const char* footnote = "To play: tamiru GAME_DIR";
  const BoxLayout layout = Layout("エラー", std::string(text) + "\n" + footnote, false);
  ASSERT_EQ(layout.lines.size(), 2u);
  Start("1 focus gained\n3 press Return");
  boxes->SetFootnote(footnote);
  boxes->Inform("エラー", text, DialogIcon::kError);
  ASSERT_EQ(shown.width, 800);
  // The footnote's own glyphs where the layout puts its line, below the text's: light where a
  // glyph covers a pixel, the dark panel where none is drawn.
  const TextExtent extent = renderer->Extent(boxFonts.text, layout.lines[1]);
  std::vector<Argb> glyphs(static_cast<size_t>(extent.cx) * extent.cy);
  renderer->RenderBox({glyphs.data(), extent.cx, extent.cx, extent.cy}, 0, 0, layout.lines[1],
                      0xFFFFFFFFu, boxFonts.text, extent.cx, extent.cy);
  const int top = layout.textTop + layout.lineHeight;
  int matching = 0, wrong = 0;
  for (int y = 0; y < extent.cy; ++y) {
    for (int x = 0; x < extent.cx; ++x) {
      const Argb alpha = glyphs[static_cast<size_t>(y) * extent.cx + x] >> 24;
      const int light =
          Luminance(shown.pixels[static_cast<size_t>(top + y) * 800 + layout.textLeft + x]);
      if (alpha >= 0xF0) {
        (light > 200 ? matching : wrong) += 1;
      } else if (alpha == 0) {
        (light < 80 ? matching : wrong) += 1;
      }
    }
  }
  EXPECT_GT(matching, 1000);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(fallback.informs, 0);
}

TEST_F(WindowDialogsTest, LongTextIsWrappedInsideThePanel) {
  // Japanese breaks between characters but never before a closing mark, wherever the mark
  // falls; Latin text breaks at spaces.
  const std::string latin =
      "file data/scp/a-rather-long-script-name.txt could not be opened because it is missing";
  const std::string closing = Utf8ToShiftJis("。");
  for (int count = 20; count < 40; ++count) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += "あ";
    text += "。あいう\n" + latin;
    const BoxLayout layout = Layout("スクリプトエラー", text, false);
    ASSERT_GE(layout.lines.size(), 3u);
    for (const std::string& line : layout.lines) {
      SCOPED_TRACE(ShiftJisToUtf8(line));
      const int width = renderer->Extent(boxFonts.text, line).cx;
      EXPECT_LE(layout.textLeft + width, layout.panel.x + layout.panel.width);
      EXPECT_NE(line.rfind(closing, 0), 0u) << "a line starts with a closing mark";
      ASSERT_FALSE(line.empty());
      if (line[0] >= 'a' && line[0] <= 'z') {
        size_t at = latin.find(line);
        ASSERT_NE(at, std::string::npos);
        EXPECT_TRUE(at == 0 || latin[at - 1] == ' ') << "a word was split";
      }
    }
  }
  // A text taller than the picture is cut with an ellipsis, and the panel stays inside it.
  std::string tall;
  for (int i = 0; i < 40; ++i)
    tall += "行\n";
  const BoxLayout cut = Layout("エラー", tall, false);
  EXPECT_LT(cut.lines.size(), 40u);
  EXPECT_GE(cut.panel.y, 0);
  EXPECT_LE(cut.panel.y + cut.panel.height, 600);
  EXPECT_EQ(ShiftJisToUtf8(cut.lines.back()), "行…");
}

TEST_F(WindowDialogsTest, RecorderHandsBoxesToThePresenterAfterItsQueue) {
  Start("1 press Escape\n3 press Return");
  DialogRecorder& recorder = *platform->dialogs;
  recorder.SetPresenter(boxes.get());
  platform->answers.Push(true);
  EXPECT_TRUE(recorder.AskYesNo("確認", "タイトルに戻りますか？", DialogIcon::kQuestion));
  EXPECT_EQ(sceneDraws, 0);  // a queued answer shows no box
  EXPECT_FALSE(recorder.AskYesNo("確認", "タイトルに戻りますか？", DialogIcon::kQuestion));
  EXPECT_GE(sceneDraws, 1);
  recorder.Inform("情報", "セーブしました。", DialogIcon::kInformation);
  EXPECT_LT(Frame(), 100);
  // Given back, boxes go to the wrapped (headless) dialogs again, which answer no at once.
  recorder.SetPresenter(nullptr);
  const int64_t before = Frame();
  EXPECT_FALSE(recorder.AskYesNo("終了確認", "終了しますか？", DialogIcon::kQuestion));
  EXPECT_EQ(Frame(), before);
  ASSERT_EQ(recorder.Records().size(), 4u);
  EXPECT_EQ(recorder.Records()[0].answer, "yes");
  EXPECT_EQ(recorder.Records()[1].answer, "no");
  EXPECT_EQ(recorder.Records()[2].answer, "ok");
  EXPECT_EQ(recorder.Records()[3].answer, "no");
}

TEST_F(WindowDialogsTest, WithoutTextRendererTheFallbackShowsTheBox) {
  Start("");
  WindowDialogs plain(*platform->window, *device, nullptr, boxFonts, fallback, nullptr, nullptr);
  EXPECT_TRUE(plain.AskYesNo("終了確認", "終了しますか？", DialogIcon::kQuestion));
  plain.Inform("情報", "セーブしました。", DialogIcon::kInformation);
  EXPECT_EQ(fallback.questions, 1);
  EXPECT_EQ(fallback.informs, 1);
  EXPECT_EQ(Frame(), 0);
}

}  // namespace
}  // namespace tamiru
