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

}  // namespace

void WritePictures(AssetWriter& writer, Lettering& lettering) {
  writer.Write("data/bg/bg01.jpg", Jpeg(DrawSchoolStreet()));
  writer.Write("data/bg/bg02.png", Png(DrawEveningPark()));
  writer.Write("data/bg/bg03.jpg", Jpeg(DrawNightRoom()));
  WriteCharacters(writer);
  writer.Write("data/ef/ef_sakura.bmp", EncodeBmp(DrawSakuraEffect()));
  WriteInterface(writer, lettering);
  WriteScreens(writer, lettering);
  writer.Write("data/ev/ev01.png", Png(DrawNightLibrary()));
  writer.Write("data/ev/ev02.jpg", Jpeg(DrawTwoUnderTree()));
  writer.Write("data/ev/ev03.png", Png(DrawShootingStar()));
}

}  // namespace tamiru::demo
