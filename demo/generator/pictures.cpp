#include "demo/generator/pictures.h"

#include <string>

#include "demo/generator/drawings.h"
#include "platform/picture_encoder.h"

namespace tamiru::demo {
namespace {

// Backgrounds and event pictures that are stored as JPEG keep this quality: high enough that
// gradients do not band.
constexpr int kJpegQuality = 90;

std::string Png(const Canvas& canvas) {
  return EncodePng(canvas.ToPicture());
}

std::string Jpeg(const Canvas& canvas) {
  return EncodeJpeg(canvas.ToPicture(), kJpegQuality);
}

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
  writer.Write("data/st/dummyf.png", Png(Canvas(kFaceWidth, kFaceHeight)));
  writer.Write("data/dmy/null.png", Png(Canvas(kScreenWidth, kScreenHeight)));
}

// The three looks of a button, as its pictures are named: normal, under the mouse, pressed.
struct State {
  const char* suffix;
  ButtonState state;
};
constexpr State kStates[] = {{"n", ButtonState::kNormal},
                             {"o", ButtonState::kOver},
                             {"c", ButtonState::kPressed}};

void WriteInterface(AssetWriter& writer, Lettering& lettering) {
  for (int percent : {0, 25, 50, 75, 100}) {
    writer.Write("data/if/IF_game_textbox_" + std::to_string(percent) + "_obj.png",
                 Png(DrawMessageWindow(static_cast<float>(percent) / 100)));
  }
  writer.Write("data/if/IF_game_click_obj.png", Png(DrawClickMark()));
  struct Button {
    const char* name;
    const char* label;
  };
  for (const Button& button :
       {Button{"save", "SAVE"}, Button{"load", "LOAD"}, Button{"auto", "AUTO"},
        Button{"skip", "SKIP"}, Button{"config", "CONF"}, Button{"backlog", "LOG"},
        Button{"close", "X"}, Button{"back", "BACK"}}) {
    for (const State& state : kStates) {
      writer.Write(std::string("data/if/IF_game_btn_") + button.name + "_" + state.suffix + ".png",
                   Png(DrawGameButton(lettering, button.label, state.state)));
    }
  }
  writer.Write("data/if/IF_game_btn_null_n.png",
               Png(DrawGameButton(lettering, "", ButtonState::kInert)));

  struct Choice {
    const char* name;
    const char* text;
  };
  for (const Choice& choice :
       {Choice{"sel01", "一緒に帰る"}, Choice{"sel02", "一人で図書室に残る"}}) {
    for (const State& state : kStates) {
      writer.Write(std::string("data/if/") + choice.name + "_" + state.suffix + "_1.png",
                   Png(DrawChoice(lettering, choice.text, state.state)));
    }
  }
}

void WriteScreens(AssetWriter& writer, Lettering& lettering) {
  writer.Write("data/if/IF_logo_bg.png", Png(DrawLogo(lettering)));
  writer.Write("data/if/IF_attention_bg.png", Png(DrawAttention(lettering)));
  writer.Write("data/if/IF_title_bg.png", Png(DrawTitleScreen(lettering)));
  struct Row {
    const char* name;
    const char* label;
  };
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
    writer.Write(std::string("data/if/IF_config_btn_slider_") + state.suffix + ".png",
                 Png(DrawSliderKnob(state.state)));
  }
}

}  // namespace

void WritePictures(AssetWriter& writer, Lettering& lettering) {
  writer.Write("data/bg/bg01.jpg", Jpeg(DrawSchoolStreet()));
  writer.Write("data/bg/bg02.png", Png(DrawEveningPark()));
  writer.Write("data/bg/bg03.jpg", Jpeg(DrawNightRoom()));
  WriteCharacters(writer);
  writer.Write("data/ef/ef_sakura.bmp", EncodeBmp(DrawSakuraEffect()));
  WriteInterface(writer, lettering);
  WriteScreens(writer, lettering);
  WriteMenuScreens(writer, lettering);
  writer.Write("data/ev/ev01.png", Png(DrawNightLibrary()));
  writer.Write("data/ev/ev02.jpg", Jpeg(DrawTwoUnderTree()));
  writer.Write("data/ev/ev03.png", Png(DrawShootingStar()));
}

}  // namespace tamiru::demo
