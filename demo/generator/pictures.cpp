/*
 * Draws every picture of the demo and hands each one, encoded, to the AssetWriter under its path.
 * WritePictures draws the park and library backgrounds once, writes them, and passes them on to
 * the galleries for their scene thumbnails. Each group of screens has its own writer function.
 * Buttons loop over kStates, so every button becomes three files whose names end in n, o or c.
 */
#include "demo/generator/pictures.h"

#include <string>
#include <vector>

#include "demo/generator/drawings.h"
#include "platform/picture_encoder.h"

namespace tamiru::demo {
namespace {

// Backgrounds and event pictures that are stored as JPEG keep this quality: high enough that
// gradients do not band.
constexpr int kJpegQuality = 90;

// Encodes losslessly; used for anything with transparency or sharp edges.
std::string Png(const Canvas& canvas) {
  return EncodePng(canvas.ToPicture());
}

// Lossy encoding at kJpegQuality, used only for two backgrounds.
std::string Jpeg(const Canvas& canvas) {
  return EncodeJpeg(canvas.ToPicture(), kJpegQuality);
}

// Each pose yields a full standing picture and a face picture, for example
// data/st/st01_pose_01.png and data/st/st01_pose_01f.png.
void WriteCharacters(AssetWriter& writer) {
  struct Pose {
    const char* name;
    Character character;
    Expression expression;
  };
  for (const Pose& pose : {Pose{"st01_pose_01", Character::kHinata, Expression::kSmile},
                           Pose{"st01_pose_02", Character::kHinata, Expression::kLaugh},
                           Pose{"st02_pose_01", Character::kRin, Expression::kQuiet},
                           Pose{"st02_pose_02", Character::kRin, Expression::kSurprised}}) {
    const std::string base = std::string("data/st/") + pose.name;
    writer.Write(base + ".png", Png(DrawStanding(pose.character, pose.expression)));
    writer.Write(base + "f.png", Png(DrawFace(pose.character, pose.expression)));
  }
  // Empty pictures the scripts show to clear a layer.
  writer.Write("data/st/dummy.png", Png(Canvas(kScreenWidth, kScreenHeight)));
  // Sized to a face rather than the screen, to match the face pictures it replaces.
  writer.Write("data/st/dummyf.png", Png(Canvas(kFaceWidth, kFaceHeight)));
  writer.Write("data/dmy/null.png", Png(Canvas(kScreenWidth, kScreenHeight)));
}

// The three looks of a button, as its pictures are named: normal, under the mouse, pressed.
struct State {
  const char* suffix;
  ButtonState state;
};
// The order here is the order in which each button's three files are written.
constexpr State kStates[] = {{"n", ButtonState::kNormal},
                             {"o", ButtonState::kOver},
                             {"c", ButtonState::kPressed}};

void WriteInterface(AssetWriter& writer, Lettering& lettering) {
  // Five message-window opacities: percent 25 is drawn at 0.25 and written as
  // IF_game_textbox_25_obj.png.
  for (int percent : {0, 25, 50, 75, 100}) {
    writer.Write("data/if/IF_game_textbox_" + std::to_string(percent) + "_obj.png",
                 Png(DrawMessageWindow(static_cast<float>(percent) / 100)));
  }
  writer.Write("data/if/IF_game_click_obj.png", Png(DrawClickMark()));
  struct Button {
    const char* name;
    const char* label;
  };
  // Eight buttons times three states gives 24 files, for example IF_game_btn_config_o.png, which
  // is labelled "CONF".
  for (const Button& button :
       {Button{"save", "SAVE"}, Button{"load", "LOAD"}, Button{"auto", "AUTO"},
        Button{"skip", "SKIP"}, Button{"config", "CONF"}, Button{"backlog", "LOG"},
        Button{"close", "X"}, Button{"back", "BACK"}}) {
    for (const State& state : kStates) {
      writer.Write(std::string("data/if/IF_game_btn_") + button.name + "_" + state.suffix + ".png",
                   Png(DrawGameButton(lettering, button.label, state.state)));
    }
  }
  // The empty button is written in only one state, kInert, with no label.
  writer.Write("data/if/IF_game_btn_null_n.png",
               Png(DrawGameButton(lettering, "", ButtonState::kInert)));

  struct Choice {
    const char* name;
    const char* text;
  };
  // Choice files take a trailing _1, for example data/if/sel01_c_1.png.
  for (const Choice& choice :
       {Choice{"sel01", "一緒に帰る"}, Choice{"sel02", "一人で図書室に残る"}}) {
    for (const State& state : kStates) {
      writer.Write(std::string("data/if/") + choice.name + "_" + state.suffix + "_1.png",
                   Png(DrawChoice(lettering, choice.text, state.state)));
    }
  }
}

// The logo, attention and title screens, the title menu's rows and the shortcut veil with its
// button.
void WriteScreens(AssetWriter& writer, Lettering& lettering) {
  writer.Write("data/if/IF_logo_bg.png", Png(DrawLogo(lettering)));
  writer.Write("data/if/IF_attention_bg.png", Png(DrawAttention(lettering)));
  writer.Write("data/if/IF_title_bg.png", Png(DrawTitleScreen(lettering)));
  struct Row {
    const char* name;
    const char* label;
  };
  // Eight rows times three states; the row name goes into the file name and the label is drawn.
  for (const Row& row : {Row{"hazime", "はじめから"}, Row{"tuzuki", "つづきから"},
                         Row{"omake", "おまけ"}, Row{"end", "おわる"}, Row{"cg", "イベントＣＧ"},
                         Row{"sce", "シーン回想"}, Row{"bgm", "音楽鑑賞"}, Row{"back", "もどる"}}) {
    for (const State& state : kStates) {
      writer.Write(std::string("data/if/IF_title_btn_") + row.name + "_" + state.suffix + ".png",
                   Png(DrawTitleRow(lettering, row.label, state.state)));
    }
  }
  writer.Write("data/if/IF_shortcut_bg.png", Png(DrawShortcutVeil(lettering)));
  for (const State& state : kStates) {
    writer.Write(std::string("data/if/IF_shortcut_btn_togame_") + state.suffix + ".png",
                 Png(DrawGlassButton(lettering, 193, 32, 14, "ゲームに戻る", state.state)));
  }
}

// The save and load screens, the pictures they share with each other (the page digits and
// buttons, which the galleries use too) and the config screen.
void WriteMenuScreens(AssetWriter& writer, Lettering& lettering) {
  struct Button {
    const char* name;
    const char* label;
  };
  struct SlotScreen {
    const char* prefix;
    MenuScreen screen;
    Button buttons[4];
  };
  // Save and load differ only in prefix, screen and first button. Each writes its background,
  // newest-slot mark and slot highlight, then four buttons in three states.
  for (const SlotScreen& slots : {SlotScreen{"IF_save",
                                             MenuScreen::kSave,
                                             {{"toload", "ロード"},
                                              {"totitle", "タイトルへ"},
                                              {"toend", "ゲーム終了"},
                                              {"togame", "ゲームに戻る"}}},
                                  SlotScreen{"IF_load",
                                             MenuScreen::kLoad,
                                             {{"tosave", "セーブ"},
                                              {"totitle", "タイトルへ"},
                                              {"toend", "ゲーム終了"},
                                              {"togame", "ゲームに戻る"}}}}) {
    const std::string base = std::string("data/if/") + slots.prefix;
    writer.Write(base + "_bg.png", Png(DrawSlotScreen(lettering, slots.screen)));
    writer.Write(base + "_new_obj.png", Png(DrawNewestMark(lettering, slots.screen)));
    writer.Write(base + "_over_obj.png", Png(DrawSlotHighlight(slots.screen)));
    for (const Button& button : slots.buttons) {
      for (const State& state : kStates) {
        writer.Write(base + "_btn_" + button.name + "_" + state.suffix + ".png",
                     Png(DrawMenuButton(lettering, slots.screen, button.label, state.state)));
      }
    }
  }
  writer.Write("data/if/IF_number_obj.png", Png(DrawDigitStrip(lettering)));
  for (const State& state : kStates) {
    writer.Write(std::string("data/if/IF_page_btn_l_") + state.suffix + ".png",
                 Png(DrawPageButton(PageDirection::kPrevious, state.state)));
    writer.Write(std::string("data/if/IF_page_btn_r_") + state.suffix + ".png",
                 Png(DrawPageButton(PageDirection::kNext, state.state)));
  }

  writer.Write("data/if/IF_config_bg.png", Png(DrawConfigScreen(lettering)));
  // These use MenuScreen::kConfig, so they take the config screen's look rather than save's or
  // load's.
  for (const Button& button :
       {Button{"title", "タイトルへ"}, Button{"toend", "ゲーム終了"}, Button{"togame", "戻る"}}) {
    for (const State& state : kStates) {
      writer.Write(
          std::string("data/if/IF_config_btn_") + button.name + "_" + state.suffix + ".png",
          Png(DrawMenuButton(lettering, MenuScreen::kConfig, button.label, state.state)));
    }
  }
  struct Radio {
    const char* name;
    int width;
    const char* label;
  };
  // Each option carries its own width, which is passed to DrawRadioButton along with its label.
  for (const Radio& radio :
       {Radio{"skip_kidoku", 54, "既読"}, Radio{"skip_all", 54, "全て"},
        Radio{"screen_full", 155, "フルスクリーン"}, Radio{"screen_window", 121, "ウィンドウ"},
        Radio{"effectspeed_1", 54, "通常"}, Radio{"effectspeed_2", 54, "高速"}}) {
    for (const State& state : kStates) {
      writer.Write(std::string("data/if/IF_config_btn_") + radio.name + "_" + state.suffix + ".png",
                   Png(DrawRadioButton(lettering, radio.width, radio.label, state.state)));
    }
  }
  for (const State& state : kStates) {
    // One slider knob serves every slider, in three states.
    writer.Write(std::string("data/if/IF_config_btn_slider_") + state.suffix + ".png",
                 Png(DrawSliderKnob(state.state)));
  }
}

// The message history's pictures.
void WriteBacklog(AssetWriter& writer, Lettering& lettering) {
  writer.Write("data/if/IF_backlog_bg.png", Png(DrawBacklogScreen(lettering)));
  writer.Write("data/if/IF_backlog_over.png", Png(DrawBacklogHighlight()));
  writer.Write("data/if/IF_backlog_voice.png", Png(DrawVoiceMark(lettering)));
  struct Step {
    const char* number;  // the buttons are numbered from the newest up
    BacklogStep step;
  };
  // For each state, the return button and then six step buttons; file 06 holds the oldest step and
  // 01 the newest.
  for (const State& state : kStates) {
    writer.Write(std::string("data/if/IF_backlog_btn_togame_") + state.suffix + ".png",
                 Png(DrawBacklogReturnButton(lettering, state.state)));
    for (const Step& step :
         {Step{"06", BacklogStep::kOldest}, Step{"05", BacklogStep::kThreeBack},
          Step{"04", BacklogStep::kOneBack}, Step{"03", BacklogStep::kOneForward},
          Step{"02", BacklogStep::kThreeForward}, Step{"01", BacklogStep::kNewest}}) {
      writer.Write(
          std::string("data/if/IF_backlog_btn_") + step.number + "_bg_" + state.suffix + ".png",
          Png(DrawBacklogButton(step.step, state.state)));
    }
  }
}

// A picture with a standing character over it, as a scene shows them.
Canvas WithStanding(Canvas scene, Character character, Expression expression) {
  // Works on its by-value parameter and draws the standing picture at the origin, as scenes place
  // it.
  scene.Draw(DrawStanding(character, expression), 0, 0);
  return scene;
}

// Pads to two digits: 7 gives "07" and 12 gives "12"; 100 and above give three digits.
std::string TwoDigits(int number) {
  return std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// The event pictures as the story and the picture gallery's viewer show them
// (data/ev/ev_NN_VV.png: event NN, variation VV), the galleries with their thumbnails, and
// the viewer's backdrop. `park` and `library` are the backgrounds of two of the scenes.
void WriteGalleries(AssetWriter& writer,
                    Lettering& lettering,
                    const Canvas& park,
                    const Canvas& library) {
  struct Event {
    int number;
    std::vector<Canvas> variations;
  };
  // The events are built in a vector because scene 3 below takes its picture from the last one.
  std::vector<Event> events;
  events.push_back({1, {}});
  events.back().variations.push_back(DrawTwoUnderTree());
  events.push_back({2, {}});
  events.back().variations.push_back(DrawNightLibrary());
  // The night of the ending: the stars, then the shooting star.
  events.push_back({3, {}});
  events.back().variations.push_back(DrawStarryNight(false));
  events.back().variations.push_back(DrawStarryNight(true));
  // Variations are numbered from 1: event 3's second picture becomes data/ev/ev_03_02.png.
  for (const Event& event : events) {
    for (size_t v = 0; v < event.variations.size(); ++v) {
      writer.Write("data/ev/ev_" + TwoDigits(event.number) + "_" +
                       TwoDigits(static_cast<int>(v) + 1) + ".png",
                   Png(event.variations[v]));
    }
    // The thumbnail always shows the first variation, so event 3's thumbnail shows the stars
    // without the shooting star.
    for (const State& state : kStates) {
      writer.Write("data/if/IF_cg_bg_ev" + TwoDigits(event.number) + "s_" + state.suffix + ".png",
                   Png(DrawThumbnail(lettering, MenuScreen::kPictures, event.variations.front(), "",
                                     state.state)));
    }
  }

  // The scenes the scene gallery replays (data/scp/sceviewNN.txt), each shown by a picture of
  // it with its title.
  struct Scene {
    int number;
    Canvas picture;
    const char* title;
  };
  // Scenes 1 and 2 put a character over a background. Scene 3 relies on event 3 staying last in
  // the vector with the shooting star as its last variation; adding an event after it would change
  // this thumbnail.
  const Scene scenes[] = {
      {1, WithStanding(park, Character::kHinata, Expression::kLaugh), "夕暮れの公園"},
      {2, WithStanding(library, Character::kRin, Expression::kSurprised), "夜の図書室"},
      {3, events.back().variations.back(), "流れ星の夜"},
  };
  for (const Scene& scene : scenes) {
    for (const State& state : kStates) {
      writer.Write("data/if/IF_sce_bg_ev" + TwoDigits(scene.number) + "s_" + state.suffix + ".png",
                   Png(DrawThumbnail(lettering, MenuScreen::kScenes, scene.picture, scene.title,
                                     state.state)));
    }
  }

  // The two galleries' backgrounds, the locked and empty thumbnails, and the viewer's backdrop are
  // written once each, whatever their state.
  writer.Write("data/if/IF_cg_bg.png", Png(DrawGalleryScreen(lettering, MenuScreen::kPictures)));
  writer.Write("data/if/IF_scene_bg.png", Png(DrawGalleryScreen(lettering, MenuScreen::kScenes)));
  writer.Write("data/if/IF_cg_bg_minyusyu.png", Png(DrawLockedThumbnail(lettering)));
  writer.Write("data/if/IF_cg_bg_none.png", Png(DrawEmptyThumbnail()));
  writer.Write("data/if/IF_cg_viewer_bg.png", Png(DrawViewerBackdrop()));
  // Each gallery has its own back-to-title button in three states.
  for (const State& state : kStates) {
    writer.Write(std::string("data/if/IF_cg_btn_title_") + state.suffix + ".png",
                 Png(DrawBackToTitleButton(lettering, MenuScreen::kPictures, state.state)));
    writer.Write(std::string("data/if/IF_scene_btn_title_") + state.suffix + ".png",
                 Png(DrawBackToTitleButton(lettering, MenuScreen::kScenes, state.state)));
  }
}

// The music room: a button for each of the nine tracks data/bgm/bgm-00.ogg .. bgm-08.ogg,
// button 01 for bgm-00.
void WriteMusicRoom(AssetWriter& writer, Lettering& lettering) {
  writer.Write("data/if/IF_bgm_bg.png", Png(DrawMusicRoom(lettering)));
  struct Track {
    const char* name;
    const char* english;
  };
  // The tracks are listed in bgm-00 to bgm-08 order; the loop below reads nine entries.
  constexpr Track kTracks[] = {
      {"いつもの毎日", "Daily Life"}, {"はるかぜ通信", "Title Theme"},
      {"春風の放課後", "Main Theme"}, {"メロンパン行進曲", "Comedy"},
      {"ひとりの図書室", "Sorrow"},   {"夕焼けのワルツ", "Evening Waltz"},
      {"星降る夜", "Starry Night"},   {"胸さわぎ", "Tension"},
      {"ふたりの約束", "Romance"},
  };
  for (const State& state : kStates) {
    writer.Write(std::string("data/if/IF_bgm_btn_title_") + state.suffix + ".png",
                 Png(DrawBackToTitleButton(lettering, MenuScreen::kMusic, state.state)));
    // Index i is written as button i + 1, so index 0 (bgm-00) becomes IF_bgm_btn_01_n.png, showing
    // the number 01.
    for (int i = 0; i < 9; ++i) {
      writer.Write(
          "data/if/IF_bgm_btn_" + TwoDigits(i + 1) + "_" + state.suffix + ".png",
          Png(DrawTrackButton(lettering, i + 1, kTracks[i].name, kTracks[i].english, state.state)));
    }
  }
}

}  // namespace

// The park and library are each drawn once and kept, both to write as backgrounds and to pass to
// WriteGalleries.
void WritePictures(AssetWriter& writer, Lettering& lettering) {
  const Canvas park = DrawEveningPark();
  const Canvas library = DrawNightRoom();
  // bg01 and bg03 are JPEG, but bg02 is PNG; the sakura effect goes out as BMP.
  writer.Write("data/bg/bg01.jpg", Jpeg(DrawSchoolStreet()));
  writer.Write("data/bg/bg02.png", Png(park));
  writer.Write("data/bg/bg03.jpg", Jpeg(library));
  WriteCharacters(writer);
  writer.Write("data/ef/ef_sakura.bmp", EncodeBmp(DrawSakuraEffect()));
  WriteInterface(writer, lettering);
  WriteScreens(writer, lettering);
  WriteMenuScreens(writer, lettering);
  WriteBacklog(writer, lettering);
  WriteGalleries(writer, lettering, park, library);
  WriteMusicRoom(writer, lettering);
}

}  // namespace tamiru::demo
