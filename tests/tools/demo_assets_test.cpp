// The demo's asset generator (TAMIRU_DEMO_ASSETS_BINARY): it writes every picture and sound
// the demo game names, the same bytes on every run, in the formats and sizes the game expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/ogg_decoder.h"
#include "platform/picture_decoder.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::ProcessResult;
using testing::ReadFile;
using testing::TempDir;

// Sanitizer builds draw and encode many times slower.
constexpr int kGeneratorTimeoutSeconds = 600;

// The title menu's rows (main menu and extras) and the shortcut menu's button, every state.
std::vector<std::string> MenuButtons() {
  std::vector<std::string> files;
  for (const char* state : {"n", "o", "c"}) {
    for (const char* row : {"hazime", "tuzuki", "omake", "end", "cg", "sce", "bgm", "back"})
      files.push_back(std::string("data/if/IF_title_btn_") + row + "_" + state + ".png");
    files.push_back(std::string("data/if/IF_shortcut_btn_togame_") + state + ".png");
  }
  return files;
}

struct SizedPicture {
  std::string file;
  int width;
  int height;
};

// Buttons of one size: data/if/PREFIX NAME _n, _o and _c .png for each name.
struct Buttons {
  std::string prefix;
  std::vector<std::string> names;
  int width;
  int height;
};

void AddButtons(const std::vector<Buttons>& table, std::vector<SizedPicture>* pictures) {
  for (const Buttons& buttons : table) {
    for (const std::string& name : buttons.names) {
      for (const char* state : {"n", "o", "c"}) {
        pictures->push_back({"data/if/" + buttons.prefix + name + "_" + state + ".png",
                             buttons.width, buttons.height});
      }
    }
  }
}

// The pictures of the save, load and config screens (and the page digits and buttons the
// galleries share), with their sizes.
std::vector<SizedPicture> MenuScreenPictures() {
  std::vector<SizedPicture> pictures = {
      {"data/if/IF_save_bg.png", 800, 600},      {"data/if/IF_load_bg.png", 800, 600},
      {"data/if/IF_config_bg.png", 800, 600},    {"data/if/IF_number_obj.png", 16, 290},
      {"data/if/IF_save_new_obj.png", 116, 41},  {"data/if/IF_load_new_obj.png", 116, 41},
      {"data/if/IF_save_over_obj.png", 512, 32}, {"data/if/IF_load_over_obj.png", 512, 32}};
  AddButtons(
      {{"IF_save_btn_", {"toload", "totitle", "toend", "togame"}, 180, 64},
       {"IF_load_btn_", {"tosave", "totitle", "toend", "togame"}, 180, 64},
       {"IF_config_btn_", {"title", "toend", "togame"}, 180, 64},
       {"IF_page_btn_", {"l", "r"}, 31, 31},
       {"IF_config_btn_", {"skip_kidoku", "skip_all", "effectspeed_1", "effectspeed_2"}, 54, 30},
       {"IF_config_btn_", {"screen_full"}, 155, 30},
       {"IF_config_btn_", {"screen_window"}, 121, 30},
       {"IF_config_btn_", {"slider"}, 32, 40}},
      &pictures);
  return pictures;
}

std::string TwoDigits(int number) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02d", number);
  return text;
}

// The pictures of the message history, the galleries and the music room, with their sizes
// (the event pictures and the thumbnails come with the unlocks below).
std::vector<SizedPicture> ExtrasPictures() {
  std::vector<SizedPicture> pictures = {
      {"data/if/IF_backlog_bg.png", 800, 600},     {"data/if/IF_backlog_over.png", 705, 133},
      {"data/if/IF_backlog_voice.png", 99, 28},    {"data/if/IF_cg_bg.png", 800, 600},
      {"data/if/IF_scene_bg.png", 800, 600},       {"data/if/IF_bgm_bg.png", 800, 600},
      {"data/if/IF_cg_bg_minyusyu.png", 160, 120}, {"data/if/IF_cg_bg_none.png", 160, 120},
      {"data/if/IF_cg_viewer_bg.png", 255, 255}};
  std::vector<std::string> tracks;
  for (int i = 1; i <= 9; ++i)
    tracks.push_back(TwoDigits(i));
  AddButtons({{"IF_backlog_btn_", {"togame"}, 193, 32},
              {"IF_backlog_btn_", {"01_bg", "02_bg", "03_bg", "04_bg", "05_bg", "06_bg"}, 26, 60},
              {"IF_", {"cg_btn_title", "scene_btn_title", "bgm_btn_title"}, 77, 52},
              {"IF_bgm_btn_", tracks, 230, 74}},
             &pictures);
  return pictures;
}

// What the demo's scripts (their sources, TAMIRU_SOURCE_DIR/demo/scripts) name and unlock.
struct ScriptReferences {
  std::set<std::string> media;              // pictures and sounds named, "data/..."
  std::map<int, std::set<int>> variations;  // #CGFlag,n,v;: event n's variations v
  std::map<int, int> scenes;                // #SCEFlag,n,v;: scene n, its value v
  std::set<std::string> scripts;            // the scripts there are, "sceview01.txt"
};

ScriptReferences ReadScripts() {
  ScriptReferences refs;
  const std::regex medium(R"re("(data/[^"]+\.(png|jpg|bmp|ogg))")re");
  const std::regex pictureFlag(R"(#CGFlag,(\d+),(\d+);)");
  const std::regex sceneFlag(R"(#SCEFlag,(\d+),(\d+);)");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TAMIRU_SOURCE_DIR) + "/demo/scripts")) {
    refs.scripts.insert(entry.path().filename().string());
    const std::string text = ReadFile(entry.path().string());
    for (std::sregex_iterator it(text.begin(), text.end(), medium), end; it != end; ++it)
      refs.media.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), pictureFlag), end; it != end; ++it)
      refs.variations[std::stoi((*it)[1])].insert(std::stoi((*it)[2]));
    for (std::sregex_iterator it(text.begin(), text.end(), sceneFlag), end; it != end; ++it)
      refs.scenes[std::stoi((*it)[1])] = std::stoi((*it)[2]);
  }
  return refs;
}

// The viewer's pictures (800x600) of every variation the story unlocks and the galleries'
// thumbnails (160x120, every state) of every event and scene.
std::vector<SizedPicture> UnlockPictures(const ScriptReferences& refs) {
  std::vector<SizedPicture> pictures;
  for (const auto& [event, variations] : refs.variations) {
    for (int v : variations)
      pictures.push_back(
          {"data/ev/ev_" + TwoDigits(event) + "_" + TwoDigits(v) + ".png", 800, 600});
    for (const char* state : {"n", "o", "c"}) {
      pictures.push_back(
          {"data/if/IF_cg_bg_ev" + TwoDigits(event) + "s_" + state + ".png", 160, 120});
    }
  }
  for (const auto& [scene, value] : refs.scenes) {
    for (const char* state : {"n", "o", "c"}) {
      pictures.push_back(
          {"data/if/IF_sce_bg_ev" + TwoDigits(scene) + "s_" + state + ".png", 160, 120});
    }
  }
  return pictures;
}

std::vector<std::string> ExpectedFiles() {
  std::vector<std::string> files = {"data/bg/bg01.jpg",        "data/bg/bg02.png",
                                    "data/bg/bg03.jpg",        "data/st/dummy.png",
                                    "data/st/dummyf.png",      "data/dmy/null.png",
                                    "data/ef/ef_sakura.bmp",   "data/if/IF_game_click_obj.png",
                                    "data/if/IF_title_bg.png", "data/if/IF_game_btn_null_n.png",
                                    "data/se/se_door.ogg",     "data/se/se_chime.ogg",
                                    "data/se/se_wind.ogg",     "data/voice/v0001.ogg",
                                    "data/voice/v0002.ogg",    "data/voice/v0003.ogg",
                                    "data/sysse/sysover.wav",  "data/sysse/sysclick.wav"};
  for (const char* pose : {"st01_pose_01", "st01_pose_02", "st02_pose_01", "st02_pose_02"}) {
    files.push_back(std::string("data/st/") + pose + ".png");
    files.push_back(std::string("data/st/") + pose + "f.png");
  }
  for (const char* percent : {"0", "25", "50", "75", "100"})
    files.push_back(std::string("data/if/IF_game_textbox_") + percent + "_obj.png");
  for (const char* button :
       {"save", "load", "auto", "skip", "config", "backlog", "close", "back"}) {
    for (const char* state : {"n", "o", "c"})
      files.push_back(std::string("data/if/IF_game_btn_") + button + "_" + state + ".png");
  }
  for (const char* choice : {"sel01", "sel02"}) {
    for (const char* state : {"n", "o", "c"})
      files.push_back(std::string("data/if/") + choice + "_" + state + "_1.png");
  }
  for (const char* screen : {"logo", "attention", "shortcut"})
    files.push_back(std::string("data/if/IF_") + screen + "_bg.png");
  for (const std::string& button : MenuButtons())
    files.push_back(button);
  for (const SizedPicture& picture : MenuScreenPictures())
    files.push_back(picture.file);
  for (const SizedPicture& picture : ExtrasPictures())
    files.push_back(picture.file);
  for (const SizedPicture& picture : UnlockPictures(ReadScripts()))
    files.push_back(picture.file);
  for (int number = 0; number <= 8; ++number)
    files.push_back("data/bgm/bgm-0" + std::to_string(number) + ".ogg");
  return files;
}

std::set<std::string> FilesUnder(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files.insert(std::filesystem::relative(entry.path(), root).generic_string());
  }
  return files;
}

Picture Decode(const std::string& path) {
  Picture picture;
  const std::string bytes = ReadFile(path);
  EXPECT_TRUE(DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &picture))
      << path;
  return picture;
}

Argb At(const Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}

int AlphaAt(const Picture& picture, int x, int y) {
  return static_cast<int>(At(picture, x, y) >> 24);
}

void ExpectEveryFileAndNothingElse(const std::string& out) {
  const std::vector<std::string> expected = ExpectedFiles();
  EXPECT_EQ(FilesUnder(out), std::set<std::string>(expected.begin(), expected.end()));
}

void ExpectTheSameBytes(const std::string& out, const std::string& again) {
  for (const std::string& file : ExpectedFiles()) {
    const std::string bytes = ReadFile(out + "/" + file);
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_TRUE(bytes == ReadFile(again + "/" + file)) << file << " differs between runs";
  }
}

void ExpectPictureSizes(const std::string& out) {
  std::vector<SizedPicture> cases = {{"data/bg/bg01.jpg", 800, 600},
                                     {"data/bg/bg02.png", 800, 600},
                                     {"data/if/IF_title_bg.png", 800, 600},
                                     {"data/if/IF_logo_bg.png", 800, 600},
                                     {"data/if/IF_attention_bg.png", 800, 600},
                                     {"data/if/IF_shortcut_bg.png", 800, 600},
                                     {"data/st/st02_pose_02.png", 800, 600},
                                     {"data/st/st01_pose_01f.png", 170, 128},
                                     {"data/st/dummyf.png", 170, 128},
                                     {"data/if/IF_game_click_obj.png", 27, 32},
                                     {"data/if/IF_game_btn_backlog_o.png", 40, 26},
                                     {"data/if/IF_game_btn_back_c.png", 40, 26},
                                     {"data/if/IF_game_btn_null_n.png", 40, 26},
                                     {"data/if/sel02_c_1.png", 360, 44},
                                     {"data/ef/ef_sakura.bmp", 800, 600}};
  for (const std::string& file : MenuButtons()) {
    const bool row = file.find("IF_title_btn_") != std::string::npos;
    cases.push_back({file, row ? 512 : 193, row ? 64 : 32});
  }
  for (const SizedPicture& picture : MenuScreenPictures())
    cases.push_back(picture);
  for (const SizedPicture& picture : ExtrasPictures())
    cases.push_back(picture);
  for (const SizedPicture& picture : UnlockPictures(ReadScripts()))
    cases.push_back(picture);
  for (const SizedPicture& c : cases) {
    const Picture picture = Decode(out + "/" + c.file);
    EXPECT_EQ(picture.width, c.width) << c.file;
    EXPECT_EQ(picture.height, c.height) << c.file;
  }
}

// The normal, over and pressed pictures of a button are told apart at a glance: at a point of
// its body, off the label, each pair differs clearly in colour.
void ExpectButtonStatesDistinct(const std::string& out) {
  struct Case {
    const char* base;
    int x;
    int y;
  };
  for (const Case& c : {Case{"data/if/IF_title_btn_hazime", 150, 20},
                        Case{"data/if/IF_title_btn_back", 150, 44},
                        Case{"data/if/IF_shortcut_btn_togame", 20, 8},
                        Case{"data/if/IF_game_btn_back", 20, 4},
                        Case{"data/if/IF_save_btn_toload", 90, 10},
                        Case{"data/if/IF_load_btn_togame", 90, 12},
                        Case{"data/if/IF_config_btn_togame", 60, 32},
                        Case{"data/if/IF_page_btn_r", 15, 25},
                        Case{"data/if/IF_page_btn_l", 22, 22},
                        Case{"data/if/IF_config_btn_slider", 16, 33},
                        Case{"data/if/IF_config_btn_skip_kidoku", 6, 15},
                        Case{"data/if/IF_config_btn_screen_full", 12, 20},
                        Case{"data/if/IF_backlog_btn_togame", 40, 6},
                        Case{"data/if/IF_backlog_btn_06_bg", 6, 8},
                        Case{"data/if/IF_backlog_btn_01_bg", 20, 8},
                        Case{"data/if/IF_cg_btn_title", 38, 6},
                        Case{"data/if/IF_scene_btn_title", 38, 6},
                        Case{"data/if/IF_bgm_btn_title", 38, 6},
                        Case{"data/if/IF_bgm_btn_01", 120, 64},
                        Case{"data/if/IF_bgm_btn_09", 200, 20},
                        Case{"data/if/IF_cg_bg_ev01s", 2, 60},
                        Case{"data/if/IF_sce_bg_ev02s", 80, 2}}) {
    std::vector<Argb> looks;
    for (const char* state : {"_n.png", "_o.png", "_c.png"})
      looks.push_back(At(Decode(out + "/" + c.base + state), c.x, c.y));
    for (size_t i = 0; i < looks.size(); ++i) {
      for (size_t j = i + 1; j < looks.size(); ++j) {
        int difference = 0;
        for (int shift : {0, 8, 16, 24})
          difference += std::abs(static_cast<int>(looks[i] >> shift & 0xFF) -
                                 static_cast<int>(looks[j] >> shift & 0xFF));
        EXPECT_GE(difference, 60) << c.base << ": states " << i << " and " << j << " look alike ("
                                  << std::hex << looks[i] << ", " << looks[j] << ")";
      }
    }
  }
}

// Overlays are clear around what they show; the shortcut menu's veil and the slot and backlog
// highlights let what lies under them show through, as does the empty thumbnail; knobs and
// thumbnails are solid; the screens' backgrounds, the viewer's backdrop and the event pictures
// are whole pictures, opaque everywhere.
void ExpectOpacityWhereItMatters(const std::string& out) {
  struct Case {
    const char* file;
    int x;
    int y;
    int lowest;  // alpha
    int highest;
  };
  for (const Case& c : {
           Case{"data/st/st01_pose_01.png", 5, 5, 0, 0},          // a corner
           Case{"data/st/st01_pose_01.png", 400, 200, 255, 255},  // the face
           Case{"data/st/st02_pose_01.png", 795, 300, 0, 0},
           Case{"data/st/st02_pose_01.png", 400, 400, 255, 255},  // the body
           Case{"data/st/dummy.png", 400, 300, 0, 0},
           Case{"data/dmy/null.png", 400, 300, 0, 0},
           Case{"data/if/IF_game_textbox_50_obj.png", 400, 300, 0, 0},  // above the panel
           Case{"data/if/IF_game_textbox_50_obj.png", 10, 500, 0, 0},   // left of it
           Case{"data/if/IF_game_textbox_0_obj.png", 400, 530, 0, 0},
           Case{"data/if/IF_game_textbox_25_obj.png", 400, 530, 60, 70},
           Case{"data/if/IF_game_textbox_50_obj.png", 400, 530, 122, 133},
           Case{"data/if/IF_game_textbox_75_obj.png", 400, 530, 185, 197},
           Case{"data/if/IF_game_textbox_100_obj.png", 400, 530, 255, 255},
           Case{"data/if/IF_title_btn_hazime_o.png", 2, 32, 0, 0},  // beyond the ribbon's ends
           Case{"data/if/IF_title_btn_end_c.png", 509, 32, 0, 0},
           Case{"data/if/IF_logo_bg.png", 0, 0, 255, 255},
           Case{"data/if/IF_logo_bg.png", 400, 300, 255, 255},
           Case{"data/if/IF_attention_bg.png", 799, 599, 255, 255},
           Case{"data/if/IF_title_bg.png", 400, 440, 255, 255},
           Case{"data/if/IF_shortcut_bg.png", 400, 150, 90, 160},  // above the panel
           Case{"data/if/IF_shortcut_bg.png", 700, 573, 90, 160},  // under its button
           Case{"data/if/IF_shortcut_bg.png", 0, 0, 90, 160},
           Case{"data/if/IF_save_over_obj.png", 256, 16, 30, 120},
           Case{"data/if/IF_load_over_obj.png", 100, 10, 30, 120},
           Case{"data/if/IF_config_btn_slider_c.png", 16, 30, 255, 255},
           Case{"data/if/IF_config_btn_slider_n.png", 16, 30, 255, 255},
           Case{"data/if/IF_config_btn_slider_o.png", 16, 30, 255, 255},
           Case{"data/if/IF_config_btn_slider_n.png", 0, 0, 0, 0},
           Case{"data/if/IF_page_btn_l_n.png", 0, 0, 0, 0},
           Case{"data/if/IF_page_btn_r_o.png", 15, 15, 255, 255},
           Case{"data/if/IF_save_new_obj.png", 0, 40, 0, 0},
           Case{"data/if/IF_backlog_over.png", 352, 66, 30, 120},
           Case{"data/if/IF_backlog_voice.png", 50, 20, 255, 255},
           Case{"data/if/IF_cg_bg_minyusyu.png", 80, 60, 255, 255},
           Case{"data/if/IF_cg_bg_none.png", 80, 60, 0, 60},    // the background shows
           Case{"data/if/IF_cg_bg_none.png", 6, 60, 100, 255},  // its faint frame
           Case{"data/if/IF_cg_bg_ev03s_o.png", 80, 60, 255, 255},
           Case{"data/if/IF_sce_bg_ev01s_c.png", 80, 110, 255, 255},
           Case{"data/if/IF_bgm_btn_05_c.png", 115, 37, 255, 255},
           Case{"data/if/IF_bgm_btn_05_n.png", 0, 0, 0, 0},
       }) {
    const Picture picture = Decode(out + "/" + c.file);
    ASSERT_GT(picture.width, c.x) << c.file;
    const int alpha = AlphaAt(picture, c.x, c.y);
    EXPECT_GE(alpha, c.lowest) << c.file << " at " << c.x << "," << c.y;
    EXPECT_LE(alpha, c.highest) << c.file << " at " << c.x << "," << c.y;
  }
  std::vector<std::string> wholePictures = {"data/if/IF_cg_viewer_bg.png"};
  for (const char* screen :
       {"logo", "attention", "title", "save", "load", "config", "backlog", "cg", "scene", "bgm"})
    wholePictures.push_back(std::string("data/if/IF_") + screen + "_bg.png");
  for (const SizedPicture& picture : UnlockPictures(ReadScripts())) {
    if (picture.file.starts_with("data/ev/"))
      wholePictures.push_back(picture.file);
  }
  for (const std::string& file : wholePictures) {
    const Picture picture = Decode(out + "/" + file);
    EXPECT_EQ(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                            [](Argb pixel) { return pixel >> 24 != 255; }),
              0)
        << file;
  }
  // Nothing of the message window lies outside its panel.
  const Picture window = Decode(out + "/data/if/IF_game_textbox_100_obj.png");
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      if (x >= 20 && x < 780 && y >= 430 && y < 590)
        continue;
      ASSERT_EQ(AlphaAt(window, x, y), 0) << x << "," << y;
    }
  }
}

int Luma(Argb pixel) {
  return static_cast<int>(
      (299 * (pixel >> 16 & 0xFF) + 587 * (pixel >> 8 & 0xFF) + 114 * (pixel & 0xFF)) / 1000);
}

// The save and load screens write white captions and summaries on ten rows of their
// background: every row is dark from end to end, the panel around and between the rows is
// light, the two screens' rows differ in colour at a glance, and nothing dark lies where the
// page plate's neighbour, the right-hand column's buttons, go.
void ExpectSlotRowsForWhiteText(const std::string& out) {
  std::vector<Argb> rowColours;
  for (const char* screen : {"save", "load"}) {
    const std::string file = std::string("data/if/IF_") + screen + "_bg.png";
    const Picture picture = Decode(out + "/" + file);
    for (int i = 0; i < 10; ++i) {
      const int top = 34 + 42 * i;
      for (int x : {58, 120, 205, 220, 400, 555}) {
        for (int y : {top + 2, top + 16, top + 29})
          EXPECT_LE(Luma(At(picture, x, y)), 120)
              << file << " row " << i << " at " << x << "," << y;
      }
      EXPECT_GE(Luma(At(picture, 300, top + 37)), 200) << file << " under row " << i;
      EXPECT_GE(Luma(At(picture, 44, top + 16)), 200) << file << " left of row " << i;
      EXPECT_GE(Luma(At(picture, 568, top + 16)), 200) << file << " right of row " << i;
    }
    rowColours.push_back(At(picture, 300, 50));
    for (int y = 256; y < 538; ++y) {
      for (int x = 586; x < 774; ++x)
        ASSERT_GE(Luma(At(picture, x, y)), 200)
            << file << " where the buttons go, " << x << "," << y;
    }
  }
  int difference = 0;
  for (int shift : {0, 8, 16})
    difference += std::abs(static_cast<int>(rowColours[0] >> shift & 0xFF) -
                           static_cast<int>(rowColours[1] >> shift & 0xFF));
  EXPECT_GE(difference, 60) << std::hex << rowColours[0] << ", " << rowColours[1];
}

// The page number shows one 16x29 cell of the strip: each cell holds its own digit in the
// middle, nothing of it in the cell's top and bottom two lines (which would show as a sliver
// of the neighbouring digit), with a white core and a dark rim so it reads on light and dark
// backgrounds alike; no two cells are the same.
void ExpectDigitStripCells(const std::string& out) {
  const Picture strip = Decode(out + "/data/if/IF_number_obj.png");
  ASSERT_EQ(strip.width, 16);
  ASSERT_EQ(strip.height, 290);
  std::vector<std::vector<int>> cells;
  for (int d = 0; d < 10; ++d) {
    std::vector<int> brightness;  // premultiplied
    int white = 0;
    int dark = 0;
    int top = 29;
    int bottom = -1;
    for (int y = 0; y < 29; ++y) {
      for (int x = 0; x < 16; ++x) {
        const Argb pixel = At(strip, x, 29 * d + y);
        const int alpha = static_cast<int>(pixel >> 24);
        brightness.push_back(alpha * Luma(pixel) / 255);
        if (alpha == 0)
          continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        white += alpha >= 200 && Luma(pixel) >= 220 ? 1 : 0;
        dark += alpha >= 150 && Luma(pixel) <= 80 ? 1 : 0;
      }
    }
    EXPECT_GE(top, 2) << "digit " << d;
    EXPECT_LE(bottom, 26) << "digit " << d;
    EXPECT_NEAR((top + bottom) / 2.0, 14, 2.5) << "digit " << d;
    EXPECT_GE(white, 10) << "digit " << d;
    EXPECT_GE(dark, 20) << "digit " << d;
    cells.push_back(brightness);
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    for (size_t j = i + 1; j < cells.size(); ++j) {
      int differing = 0;
      for (size_t k = 0; k < cells[i].size(); ++k)
        differing += std::abs(cells[i][k] - cells[j][k]) > 100 ? 1 : 0;
      EXPECT_GE(differing, 15) << "digits " << i << " and " << j << " look alike";
    }
  }
}

// The config screen's background carries each row's label at the left of the row and, on the
// slider rows, a track all along the knobs' way (x 330..512); the right-hand column is left
// clear for the three buttons.
void ExpectConfigRowsInPlace(const std::string& out) {
  const Picture picture = Decode(out + "/data/if/IF_config_bg.png");
  struct Row {
    int top;
    int height;
    bool slider;
  };
  for (const Row& row :
       {Row{45, 30, false}, Row{80, 30, false}, Row{118, 30, false}, Row{170, 40, true},
        Row{215, 40, true}, Row{260, 40, true}, Row{345, 40, true}, Row{390, 40, true}}) {
    int ink = 0;
    for (int y = row.top; y < row.top + row.height; ++y) {
      for (int x = 60; x < 250; ++x)
        ink += Luma(At(picture, x, y)) < 120 ? 1 : 0;
    }
    EXPECT_GE(ink, 30) << "no label on the row at y " << row.top;
    if (!row.slider)
      continue;
    const int middle = row.top + row.height / 2;
    for (int x = 346; x <= 496; x += 15) {
      const Argb track = At(picture, x, middle);
      const Argb beside = At(picture, x, row.top + 2);
      int difference = 0;
      for (int shift : {0, 8, 16})
        difference += std::abs(static_cast<int>(track >> shift & 0xFF) -
                               static_cast<int>(beside >> shift & 0xFF));
      EXPECT_GE(difference, 60) << "no track at " << x << "," << middle;
    }
  }
  for (int y = 326; y < 538; ++y) {
    for (int x = 586; x < 774; ++x)
      ASSERT_GE(Luma(At(picture, x, y)), 200) << "where the buttons go, " << x << "," << y;
  }
}

// Every picture and sound the scripts name is made (data/bgm among them, which the assembly
// packs afterwards).
void ExpectEveryMediumTheScriptsName(const std::string& out, const ScriptReferences& refs) {
  EXPECT_GE(refs.media.size(), 20u);
  for (const std::string& file : refs.media)
    EXPECT_TRUE(std::filesystem::exists(out + "/" + file)) << file << " is named but not made";
}

// The galleries show what the story unlocks: an event whose variations 1 to 29 include one
// that is set (variation 0 is the gallery's own "seen" mark), a scene whose value is 1 and
// whose replay script exists. One event has two variations, for the viewer to step through.
void ExpectUnlocksTheGalleriesShow(const ScriptReferences& refs) {
  ASSERT_GE(refs.variations.size(), 3u);
  ASSERT_GE(refs.scenes.size(), 2u);
  size_t most = 0;
  for (const auto& [event, variations] : refs.variations) {
    EXPECT_GE(event, 1);
    EXPECT_LE(event, 74);
    for (int v : variations) {
      EXPECT_GE(v, 1) << "event " << event;
      EXPECT_LE(v, 29) << "event " << event;
    }
    most = std::max(most, variations.size());
  }
  EXPECT_GE(most, 2u);
  for (const auto& [scene, value] : refs.scenes) {
    EXPECT_EQ(value, 1) << "scene " << scene;
    EXPECT_TRUE(refs.scripts.contains("sceview" + TwoDigits(scene) + ".txt")) << "scene " << scene;
  }
}

// A picture-gallery thumbnail is its event's first variation made five times smaller: inside
// its frame each pixel is the average of the 5x5 pixels it stands for.
void ExpectThumbnailsShowTheirEvents(const std::string& out, const ScriptReferences& refs) {
  for (const auto& [event, variations] : refs.variations) {
    const Picture full = Decode(out + "/data/ev/ev_" + TwoDigits(event) + "_01.png");
    const Picture thumbnail = Decode(out + "/data/if/IF_cg_bg_ev" + TwoDigits(event) + "s_n.png");
    ASSERT_EQ(full.width, 800);
    ASSERT_EQ(thumbnail.width, 160);
    for (int y = 8; y < 112; y += 13) {
      for (int x = 8; x < 152; x += 17) {
        for (int shift : {0, 8, 16}) {
          int sum = 0;
          for (int dy = 0; dy < 5; ++dy) {
            for (int dx = 0; dx < 5; ++dx)
              sum += static_cast<int>(At(full, 5 * x + dx, 5 * y + dy) >> shift & 0xFF);
          }
          EXPECT_NEAR(static_cast<int>(At(thumbnail, x, y) >> shift & 0xFF), sum / 25.0, 2)
              << "event " << event << " at " << x << "," << y;
        }
      }
    }
  }
}

// The message history writes white text on three rows of 705x133 at x 36, y 35 + 180 k: each
// row is dark all over, and light shows between them.
void ExpectBacklogRowsForWhiteText(const std::string& out) {
  const Picture picture = Decode(out + "/data/if/IF_backlog_bg.png");
  for (int k = 0; k < 3; ++k) {
    const int top = 35 + 180 * k;
    for (int y = top; y < top + 133; y += 12) {
      for (int x = 36; x < 741; x += 35)
        ASSERT_LE(Luma(At(picture, x, y)), 110) << "row " << k << " at " << x << "," << y;
    }
    EXPECT_GE(Luma(At(picture, 400, top + 150)), 200) << "under row " << k;
  }
}

// The galleries' frames lie where the screens put the twelve thumbnails (160x120 at x 25, 195,
// 360 and y 25, 150, 280, 405): the frame's white mat runs from two pixels outside each place's
// left and top edges to three inside, and within it lies the tinted hollow that shows where a
// number has nothing. A frame two pixels off either way fails.
void ExpectGalleryFramesInPlace(const std::string& out) {
  auto white = [](Argb pixel) {
    return (pixel >> 16 & 0xFF) >= 240 && (pixel >> 8 & 0xFF) >= 240 && (pixel & 0xFF) >= 240;
  };
  for (const char* file : {"data/if/IF_cg_bg.png", "data/if/IF_scene_bg.png"}) {
    const Picture picture = Decode(out + "/" + file);
    for (int top : {25, 150, 280, 405}) {
      for (int left : {25, 195, 360}) {
        for (int in : {-1, 2}) {
          EXPECT_TRUE(white(At(picture, left + in, top + 60))) << file << " " << left << "," << top;
          EXPECT_TRUE(white(At(picture, left + 40, top + in))) << file << " " << left << "," << top;
        }
        EXPECT_FALSE(white(At(picture, left + 5, top + 60))) << file << " " << left << "," << top;
        EXPECT_FALSE(white(At(picture, left + 40, top + 5))) << file << " " << left << "," << top;
      }
    }
  }
}

void ExpectPetalsOnPureGreenWithoutGreenishEdges(const std::string& out) {
  const Picture effect = Decode(out + "/data/ef/ef_sakura.bmp");
  ASSERT_EQ(effect.width, 800);
  EXPECT_EQ(At(effect, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(At(effect, 799, 599), 0xFF00FF00u);
  int petals = 0;
  for (Argb pixel : effect.pixels) {
    if (pixel == 0xFF00FF00u)
      continue;
    ++petals;
    const int red = pixel >> 16 & 0xFF;
    const int green = pixel >> 8 & 0xFF;
    ASSERT_GT(red, green) << std::hex << pixel;  // pink, never a blend toward the key
  }
  EXPECT_GT(petals, 1000);
}

// The voices lie on both sides of 29,999 bytes, the size at which the game treats a voice file
// differently.
void ExpectVoiceSizesOnBothSidesOf29999Bytes(const std::string& out) {
  EXPECT_LT(ReadFile(out + "/data/voice/v0001.ogg").size(), 29999u);
  EXPECT_GT(ReadFile(out + "/data/voice/v0002.ogg").size(), 29999u);
  EXPECT_LT(ReadFile(out + "/data/voice/v0003.ogg").size(), 29999u);
}

void ExpectSoundFormatsAndLengths(const std::string& out) {
  struct Case {
    const char* file;
    int channels;
    double shortest;  // seconds
    double longest;
  };
  for (const Case& c :
       {Case{"data/bgm/bgm-00.ogg", 2, 8, 12}, Case{"data/bgm/bgm-01.ogg", 2, 19, 21},
        Case{"data/bgm/bgm-02.ogg", 2, 29, 31}, Case{"data/bgm/bgm-08.ogg", 2, 8, 12},
        Case{"data/se/se_chime.ogg", 1, 2.5, 4}, Case{"data/se/se_wind.ogg", 1, 3.5, 4.5},
        Case{"data/voice/v0001.ogg", 1, 0.7, 1.5}, Case{"data/voice/v0002.ogg", 1, 5, 8}}) {
    const std::string bytes = ReadFile(out + "/" + c.file);
    auto decoder = OggDecoder::OpenMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_NE(decoder, nullptr) << c.file;
    EXPECT_EQ(decoder->Format().channels, c.channels) << c.file;
    EXPECT_EQ(decoder->Format().rate, 44100) << c.file;
    const double seconds = static_cast<double>(decoder->TotalSamples()) / 44100;
    EXPECT_GE(seconds, c.shortest) << c.file;
    EXPECT_LE(seconds, c.longest) << c.file;
  }
  for (const char* file : {"data/sysse/sysover.wav", "data/sysse/sysclick.wav"}) {
    const std::string bytes = ReadFile(out + "/" + file);
    PcmBuffer pcm;
    ASSERT_TRUE(DecodeWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &pcm))
        << file;
    EXPECT_EQ(pcm.format, (PcmFormat{SampleType::kS16, 1, 44100})) << file;
    EXPECT_GT(pcm.Frames(), 0u) << file;
    EXPECT_LT(pcm.Frames(), 44100u / 5) << file;  // short
  }
}

// One test, since each test runs in a process of its own and the generator takes seconds: two
// runs side by side, then each property of their output.
TEST(DemoAssetsTest, GeneratesTheWholeGameTheSameOnEveryRun) {
  TempDir dir;
  const std::string out = dir.Join("out");
  const std::string again = dir.Join("again");
  testing::ProcessOptions options;
  options.timeoutSeconds = kGeneratorTimeoutSeconds;
  const int other = testing::StartProcess({TAMIRU_DEMO_ASSETS_BINARY, again}, options);
  const ProcessResult run = testing::RunProcess({TAMIRU_DEMO_ASSETS_BINARY, out}, options);
  ASSERT_EQ(testing::WaitProcess(other), 0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_NE(run.out.find(std::to_string(ExpectedFiles().size()) + " files"), std::string::npos)
      << run.out;

  ExpectEveryFileAndNothingElse(out);
  ExpectTheSameBytes(out, again);
  ExpectPictureSizes(out);
  ExpectOpacityWhereItMatters(out);
  ExpectButtonStatesDistinct(out);
  ExpectSlotRowsForWhiteText(out);
  ExpectDigitStripCells(out);
  ExpectConfigRowsInPlace(out);
  const ScriptReferences refs = ReadScripts();
  ExpectEveryMediumTheScriptsName(out, refs);
  ExpectUnlocksTheGalleriesShow(refs);
  ExpectThumbnailsShowTheirEvents(out, refs);
  ExpectBacklogRowsForWhiteText(out);
  ExpectGalleryFramesInPlace(out);
  ExpectPetalsOnPureGreenWithoutGreenishEdges(out);
  ExpectVoiceSizesOnBothSidesOf29999Bytes(out);
  ExpectSoundFormatsAndLengths(out);
}

TEST(DemoAssetsTest, ReportsAnOutputFolderItCannotMake) {
  TempDir dir;
  const std::string blocker = dir.WriteFile("file", "not a folder");
  const ProcessResult result = testing::RunProcess({TAMIRU_DEMO_ASSETS_BINARY, blocker + "/out"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("cannot make folder " + blocker + "/out"), std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "");

  const ProcessResult usage = testing::RunProcess({TAMIRU_DEMO_ASSETS_BINARY});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.err.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace tamiru
