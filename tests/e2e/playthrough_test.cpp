// The demo played the ways players play it: by clicking, skipping and auto mode, saved and
// loaded, and played twice in one run. The same scene must look the same however it was
// reached.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/demo_game.h"

namespace tamiru {
namespace {

using testing::ClicksEvery;
using testing::DemoGame;
using testing::DumpsEvery;
using testing::Json;
using testing::kStartNewGame;

// The picture of the scene a dump shows: for each layer of the scene and of the faces beside
// the message window, its picture, place and opacity (and a text layer's text), one line each.
std::string Picture(const Json& dump) {
  std::string lines;
  for (const char* set : {"scene", "stand"}) {
    for (const Json& layer : dump["layerSets"][set].Items()) {
      lines += std::string(set) + " " + layer["name"].String() + " " + layer["picture"].String() +
               " X " + layer["X"].Text() + " Y " + layer["Y"].Text() + " A " + layer["A"].Text();
      if (layer.Has("text") && layer["kind"].Number() == 4)
        lines += " text " + layer["text"].Text();
      lines += "\n";
    }
  }
  return lines;
}

// What the player sees of the scene a dump shows: only the layers that show a picture (with
// some opacity, and a picture that is not the empty one a cross-fade leaves behind), with the
// click-wait mark and the buttons; where a hidden layer stands does not matter.
std::string Shown(const Json& dump) {
  std::string lines;
  for (const char* set : {"scene", "stand", "buttons"}) {
    for (const Json& layer : dump["layerSets"][set].Items()) {
      const std::string& picture = layer["picture"].String();
      if (layer["A"].Number() == 0 || picture.empty() || picture == "data/dmy/null.png")
        continue;
      lines += std::string(set) + " " + layer["name"].String() + " " + picture + " X " +
               layer["X"].Text() + " Y " + layer["Y"].Text() + " A " + layer["A"].Text();
      if (layer.Has("text") && layer["kind"].Number() == 4)
        lines += " text " + layer["text"].Text();
      lines += "\n";
    }
  }
  return lines;
}

// Whether every layer of the scene and of the faces has come to rest (its motion finished).
bool AtRest(const Json& dump) {
  if (!dump["layerSets"].Has("scene"))
    return false;
  for (const char* set : {"scene", "stand"}) {
    for (const Json& layer : dump["layerSets"][set].Items()) {
      if (!layer["finished"].Bool())
        return false;
    }
  }
  return true;
}

// Whether some script (children included) satisfies `test`.
template <typename Test>
bool AnyScript(const Json& scripts, const Test& test) {
  for (const Json& script : scripts.Items()) {
    if (test(script) || AnyScript(script["children"], test))
      return true;
  }
  return false;
}

bool ChoiceOpen(const Json& dump) {
  return AnyScript(dump["scripts"], [](const Json& s) { return s["choiceActive"].Number() == 1; });
}

// The frame of the dump named dNNNN.json.
std::string DumpName(int frame) {
  char name[32];
  std::snprintf(name, sizeof(name), "d%04d.json", frame);
  return name;
}

// What a run looked like at the moments where the story rests: the open choice, each event
// picture held with the message window away, and the last picture before the farewell box.
struct Moments {
  std::string choice;
  std::vector<std::string> events;
  std::string end;
};

enum class Mode { kClick, kSkipAll, kSkipRead, kAuto };

struct Way {
  const char* name;
  Mode mode;
};

void PrintTo(const Way& way, std::ostream* out) {
  *out << way.name;
}

constexpr int kDumpEvery = 5;

// Plays a route of the demo one way and finds its moments: a first run finds the choice, a
// second picks it and finds the event pictures and the frame of the farewell box, a third
// dumps that frame.
Moments PlayRoute(Mode mode, int choiceY, int lastFrame) {
  DemoGame game;
  if (mode == Mode::kSkipAll || mode == Mode::kSkipRead || mode == Mode::kAuto) {
    game.WriteConfig([mode](ConfigRecord& config) {
      // Skip all text, or only text read before (here every message of the story); auto mode
      // with its shortest wait.
      config.radioChoice[2] = mode == Mode::kSkipAll ? 7 : 6;
      if (mode == Mode::kSkipRead) {
        for (int message = 1; message <= 40; ++message)
          config.MarkRead(message);
      }
      config.autoWait = 30;
      config.sliderKnobX[1] = 480;
    });
  }
  // Clicks go where no choice stands (the pointer over a choice would show it lit); the choice
  // is picked by a click of its own once it is open.
  std::string input = kStartNewGame;
  if (mode == Mode::kClick) {
    input += ClicksEvery(160, lastFrame, 15, 400, testing::kAwayY);
  } else {
    input += mode == Mode::kAuto ? "170 press A\n" : "170 press T\n";
    input += "172 move 400 " + std::to_string(testing::kAwayY) + "\n";
  }
  Moments moments;
  // The choice: the first dump with the menu open and everything at rest.
  int choiceFrame = -1;
  {
    const auto result = game.Play(input + DumpsEvery(150, lastFrame, kDumpEvery), lastFrame);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (int frame = 150; frame <= lastFrame && choiceFrame < 0; frame += kDumpEvery) {
      const Json dump = game.Dump(DumpName(frame));
      if (ChoiceOpen(dump) && AtRest(dump)) {
        choiceFrame = frame;
        moments.choice = Picture(dump);
      }
    }
    if (choiceFrame < 0) {
      ADD_FAILURE() << "the choice never opened";
      return moments;
    }
  }
  // The route after the choice: the event pictures held while the message window is away.
  input += std::to_string(choiceFrame + 3) + " click 400 " + std::to_string(choiceY) + "\n";
  input += std::to_string(choiceFrame + 6) + " move 400 " + std::to_string(testing::kAwayY) + "\n";
  int endFrame = -1;
  {
    const auto result = game.Play(input + DumpsEvery(choiceFrame, lastFrame, kDumpEvery), lastFrame);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("スクリプトエラー"), std::string::npos) << result.err;
    for (int frame = choiceFrame; frame <= lastFrame; frame += kDumpEvery) {
      const Json dump = game.Dump(DumpName(frame));
      const bool held = dump["ifMode"].Number() == 0 && AtRest(dump) &&
                        AnyScript(dump["scripts"], [](const Json& s) {
                          return s["waitSeconds"].Number() > 0;
                        });
      if (held) {
        const std::string picture = Picture(dump);
        if (moments.events.empty() || moments.events.back() != picture)
          moments.events.push_back(picture);
      }
    }
    const Json last = game.Dump("d.json");
    for (const Json& box : last["dialogs"].Items()) {
      if (box["caption"].String() == "情報")
        endFrame = static_cast<int>(box["frame"].Number());
    }
    if (endFrame < 0) {
      ADD_FAILURE() << "the story did not reach its end by frame " << lastFrame;
      return moments;
    }
  }
  // The last picture: the frame of the farewell box, whose script then returns to the title.
  const auto result = game.Play(input + std::to_string(endFrame) + " dump end.json\n", endFrame + 1);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  moments.end = Picture(game.Dump("end.json"));
  return moments;
}

// The moments of a route played by clicking, played once for all the ways compared with it.
const Moments& Clicked(int choiceY) {
  static std::map<int, Moments> played;
  auto found = played.find(choiceY);
  if (found == played.end())
    found = played.emplace(choiceY, PlayRoute(Mode::kClick, choiceY, 1600)).first;
  return found->second;
}

class SkipAndAutoTest : public ::testing::TestWithParam<Way> {};

// However the player moves through the story (clicking, skipping all text or only text read
// before, or letting auto mode run), the choice, the event pictures and the end show the same
// pictures at the same places and opacities.
TEST_P(SkipAndAutoTest, ReachTheSamePicturesAsClicking) {
  for (int choiceY : {testing::kTogetherY, testing::kLibraryY}) {
    SCOPED_TRACE(choiceY == testing::kTogetherY ? "together" : "library");
    const Moments& clicked = Clicked(choiceY);
    const Moments other = PlayRoute(GetParam().mode, choiceY,
                                    GetParam().mode == Mode::kAuto ? 6000 : 1600);
    ASSERT_FALSE(clicked.choice.empty());
    // The pictures are there at all: the girls stand at the choice and the choice shows.
    EXPECT_NE(clicked.choice.find("ST2Lay data/st/st01_pose_01.png X -200 Y 0 A 1"),
              std::string::npos)
        << clicked.choice;
    EXPECT_NE(clicked.choice.find("lay_sel01 data/if/sel01_n_1.png X 400 Y 250 A 1"),
              std::string::npos)
        << clicked.choice;
    EXPECT_EQ(other.choice, clicked.choice);
    // Each route holds its own event picture, shown whole.
    ASSERT_FALSE(clicked.events.empty());
    const std::string event = choiceY == testing::kTogetherY ? "ev_01_01" : "ev_02_01";
    EXPECT_NE(clicked.events[0].find("lay_ev01 data/ev/" + event + ".png X 0 Y 0 A 1\n"),
              std::string::npos)
        << clicked.events[0];
    EXPECT_EQ(other.events, clicked.events);
    EXPECT_FALSE(clicked.end.empty());
    EXPECT_EQ(other.end, clicked.end);
  }
}


// The first frame from `first` to `last` (in steps of kDumpEvery, dumps dNNNN.json written)
// whose dump satisfies `test`.
template <typename Test>
std::optional<int> FirstDump(const DemoGame& game, int first, int last, const Test& test) {
  for (int frame = first; frame <= last; frame += kDumpEvery) {
    if (test(game.Dump(DumpName(frame))))
      return frame;
  }
  return std::nullopt;
}

int MessageNumber(const Json& dump) {
  return static_cast<int>(dump["gameState"]["msgNumber"].Number());
}

// A game saved at a moment of the story, loaded from the title in a new run: once both have
// come to rest, the scene looks the same (pictures, places, opacities, faces, the click-wait
// mark), and the next click does the same in both (at the choice, it picks).
TEST(SaveAndLoadTest, ALoadRestoresThePictureThatWasSaved) {
  // Where the moments are: one run clicking through the first route with a dump every few
  // frames. The clicks fall on the first choice's place, so they pick it when it opens.
  const std::string clicks = kStartNewGame + ClicksEvery(160, 1300, 15, 400, testing::kTogetherY);
  DemoGame scout;
  ASSERT_EQ(scout.Play(clicks + DumpsEvery(150, 1300, kDumpEvery), 1300).exitCode, 0);
  auto messageAtRest = [&](int number) {
    return FirstDump(scout, 150, 1300, [number](const Json& dump) {
      return MessageNumber(dump) == number && AtRest(dump) && !ChoiceOpen(dump);
    });
  };
  struct Point {
    const char* name;
    std::optional<int> frame;
  };
  const Point points[] = {
      {"one girl standing", messageAtRest(3)},
      // Her picture changes while the message appears: the old one is still fading out.
      {"during a fade", FirstDump(scout, 150, 1300,
                                  [](const Json& dump) { return MessageNumber(dump) == 5; })},
      {"two girls standing", messageAtRest(6)},
      {"at the choice",
       FirstDump(scout, 150, 1300, [](const Json& d) { return ChoiceOpen(d) && AtRest(d); })},
      {"with an event picture", messageAtRest(13)},
  };
  for (const Point& point : points) {
    SCOPED_TRACE(point.name);
    ASSERT_TRUE(point.frame.has_value());
    const int at = *point.frame;
    DemoGame game;
    // Played up to the moment, saved in the first slot (the save screen lets the mouse settle
    // for ten frames), back in the story at rest, then one click on the first choice's place.
    std::string input = kStartNewGame + ClicksEvery(160, at - 1, 15, 400, testing::kTogetherY);
    input += std::to_string(at) + " press S\n" + std::to_string(at + 25) + " click 300 44\n";
    input += std::to_string(at + 300) + " dump saved.json\n";
    input += std::to_string(at + 310) + " click 400 " + std::to_string(testing::kTogetherY) + "\n";
    input += std::to_string(at + 700) + " dump saved-next.json\n";
    auto played = game.Play(input, at + 701);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Json saved = game.Dump("saved.json");
    ASSERT_TRUE(AtRest(saved));
    ASSERT_EQ(saved["dialogs"].size(), 0u) << saved["dialogs"].Text();

    // A new run: "continue" on the title, the first slot, then the same wait and click.
    input = "20 click 400 300\n40 click 400 300\n110 click 400 410\n130 click 300 44\n"
            "430 dump loaded.json\n";
    input += "440 click 400 " + std::to_string(testing::kTogetherY) + "\n830 dump loaded-next.json\n";
    auto loadedRun = game.Play(input, 831);
    ASSERT_EQ(loadedRun.exitCode, 0) << loadedRun.err;
    EXPECT_EQ(loadedRun.err.find("スクリプトエラー"), std::string::npos) << loadedRun.err;
    const Json loaded = game.Dump("loaded.json");
    EXPECT_EQ(loaded["screenMode"].Number(), 9);
    EXPECT_TRUE(AtRest(loaded));
    EXPECT_EQ(Shown(loaded), Shown(saved));
    EXPECT_EQ(ChoiceOpen(loaded), ChoiceOpen(saved));
    EXPECT_EQ(MessageNumber(loaded), MessageNumber(saved));
    // The click after the load does what it did after the save.
    const Json savedNext = game.Dump("saved-next.json");
    const Json loadedNext = game.Dump("loaded-next.json");
    EXPECT_TRUE(AtRest(savedNext));
    EXPECT_NE(MessageNumber(savedNext), MessageNumber(saved));
    EXPECT_EQ(MessageNumber(loadedNext), MessageNumber(savedNext));
    EXPECT_EQ(Shown(loadedNext), Shown(savedNext));
  }
}

// The demo played again and again in one run: a game left through the config screen's title
// button, then both branches to their ends, each followed by a new game from the title. Every
// new game starts its story afresh (its variables are defined again without complaint).
TEST(TwoGamesTest, TheDemoPlaysAgainInOneRun) {
  DemoGame game;
  std::string input = kStartNewGame;
  // The first game goes back to the title from the config screen (its title button asks).
  input += ClicksEvery(160, 250, 15, 400, testing::kAwayY);
  input += "260 press C\n295 answer yes\n300 click 680 360\n";
  // Where the title can be used again: the first dump from `from` on the title at rest.
  int from = 300;
  auto titleReady = [&]() {
    const int last = from + 600;
    const auto played = game.Play(input + DumpsEvery(from, last, kDumpEvery), last);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    const auto ready = FirstDump(game, from, last, [](const Json& dump) {
      return dump["screenMode"].Number() == 8 && dump["screenPhase"].Number() == 2;
    });
    EXPECT_TRUE(ready.has_value()) << "the title did not come back after frame " << from;
    return ready.value_or(last);
  };
  for (int choiceY : {testing::kTogetherY, testing::kLibraryY}) {
    SCOPED_TRACE(choiceY == testing::kTogetherY ? "together" : "library");
    const int start = titleReady() + 5;
    input += std::to_string(start) + " click 400 340\n";
    // Clicks on the choice's place until it has been picked, then where no title button stands.
    input += ClicksEvery(start + 50, start + 650, 15, 400, choiceY);
    input += ClicksEvery(start + 665, start + 1300, 15, 400, testing::kAwayY);
    from = start + 1300;
  }
  const int start = titleReady() + 5;
  input += std::to_string(start) + " click 400 340\n";
  input += std::to_string(start + 150) + " dump third.json\n";
  const auto played = game.Play(input, start + 151);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(played.err.find("スクリプトエラー"), std::string::npos) << played.err;

  // The boxes: the question of the config screen's title button and the farewell of each
  // story, nothing else.
  const Json third = game.Dump("third.json");
  std::vector<std::string> boxes;
  for (const Json& box : third["dialogs"].Items())
    boxes.push_back(box["caption"].String() + ": " + box["text"].String());
  const std::vector<std::string> expected = {
      "確認: タイトルに戻りますか？",
      "情報: 体験版はここまでです。遊んでくれてありがとう！",
      "情報: 体験版はここまでです。遊んでくれてありがとう！",
  };
  EXPECT_EQ(boxes, expected);
  // The third game is under way with a story of its own: its first message, fresh variables.
  EXPECT_EQ(third["screenMode"].Number(), 9);
  EXPECT_EQ(third["sceneReplay"].Number(), 0);
  EXPECT_EQ(MessageNumber(third), 1);
  EXPECT_EQ(third["variables"]["num"]["route"].Number(), 0);
  EXPECT_EQ(third["variables"]["num"].size(), 2u);
  EXPECT_EQ(third["gameState"]["loveCountA"].Number(), 0);
  EXPECT_EQ(third["gameState"]["loveCountB"].Number(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         SkipAndAutoTest,
                         ::testing::Values(Way{"SkipAll", Mode::kSkipAll},
                                           Way{"SkipRead", Mode::kSkipRead},
                                           Way{"Auto", Mode::kAuto}),
                         [](const ::testing::TestParamInfo<Way>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tamiru
