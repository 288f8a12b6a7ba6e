// The player's aids in a whole run of the demo: reading aloud through a stand-in for the
// desktop's speech service, kept for the next run, and said once when no service answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/demo_game.h"
#include "tests/support/fake_speech_server.h"

namespace tamiru {
namespace {

using ::testing::HasSubstr;
using testing::ClicksEvery;
using testing::DemoGame;
using testing::FakeSpeechServer;
using testing::Json;
using testing::kStartNewGame;

// Where each of `wanted` comes in `said`, in order; fails when one is missing or out of order.
void ExpectInOrder(const std::vector<std::string>& said, const std::vector<std::string>& wanted) {
  auto from = said.begin();
  for (const std::string& text : wanted) {
    auto found = std::find(from, said.end(), text);
    ASSERT_NE(found, said.end()) << "\"" << text << "\" was not said after the texts before it";
    from = found + 1;
  }
}

// V at the logo, then the story clicked through to the choice with a look at the save screen
// on the way (its first slot pointed at with the keys), the first choice taken and its branch
// clicked to its end.
TEST(ReadAloudTest, ThePlayerHearsTheStoryInTheOrderItComes) {
  FakeSpeechServer server;
  DemoGame game;
  game.SetEnvironment("SPEECHD_ADDRESS", server.Address());
  const std::string input = "5 press V\n" + std::string(kStartNewGame) +
                            ClicksEvery(160, 190, 15, 400, testing::kTogetherY) +
                            "200 press S\n230 press Down\n260 rclick 400 300\n" +
                            ClicksEvery(300, 1420, 15, 400, testing::kTogetherY);
  const auto played = game.Play(input, 1440);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const std::vector<std::string> said = server.Texts();
  ExpectInOrder(said, {
                          "読み上げ オン",
                          "タイトル",
                          "放課後のチャイムが、春の空に溶けていく。\n"
                          "窓の外では、桜の花びらが風に揺れていた。",
                          "セーブ",
                          "No.01 ----/--/-- --:--:-- セーブデータがありません",
                          "ゲーム",
                          "【ひなた】\n「あっ、まだいた！　よかったぁ」",
                          "二人の視線が、僕に集まる。\nさて、どうしよう。",
                          "一緒に帰る\n一人で図書室に残る",
                          "【ひなた】\n「ふふっ、焼きたてのメロンパン、まだ温かいね。\n"
                          "　ねえ、半分こしよっか」",
                          "――はるかぜ通信　第一話　おわり",
                          "情報\n体験版はここまでです。遊んでくれてありがとう！",
                      });
  // Each message silences the one before it; the choices wait for the message they answer.
  const std::vector<testing::SpeechRequest> requests = server.Requests();
  const auto choices = std::find(requests.begin(), requests.end(),
                                 testing::Said("一緒に帰る\n一人で図書室に残る"));
  ASSERT_NE(choices, requests.end());
  EXPECT_EQ(*(choices - 1), testing::Said("二人の視線が、僕に集まる。\nさて、どうしよう。"));
  EXPECT_EQ(*(choices - 2), testing::Cancelled());
  EXPECT_THAT(game.ReadGameFile("config/aids.ini"), HasSubstr("voice=on\n"));

  // The next run reads aloud from its start without V; V then turns it off, said aloud.
  FakeSpeechServer next;
  game.SetEnvironment("SPEECHD_ADDRESS", next.Address());
  const auto again = game.Play(std::string(kStartNewGame) + "200 press V\n300 click 400 300\n", 400);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(next.Texts(), (std::vector<std::string>{
                              "ロゴ", "注意事項", "タイトル", "ゲーム",
                              "放課後のチャイムが、春の空に溶けていく。\n"
                              "窓の外では、桜の花びらが風に揺れていた。",
                              "読み上げ オフ"}));
  EXPECT_THAT(game.ReadGameFile("config/aids.ini"), HasSubstr("voice=off\n"));
}

// With no speech service, V says so once in a box and on standard error, and the game goes on
// at once: the story still plays, and pressing V again later tries again.
TEST(ReadAloudTest, NoSpeechServiceIsSaidOnce) {
  DemoGame game;
  game.SetEnvironment("SPEECHD_ADDRESS", "unix_socket:" + game.dir() + "/no-service");
  const std::string input = "5 press V\n" + std::string(kStartNewGame) +
                            ClicksEvery(160, 400, 15, 400, testing::kAwayY) +
                            "420 press V\n430 press V\n";
  const auto played = game.Play(input, 450);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const Json dump = game.Dump("d.json");
  std::vector<std::string> boxes;
  for (const Json& box : dump["dialogs"].Items())
    boxes.push_back(box["caption"].String());
  EXPECT_EQ(boxes, (std::vector<std::string>{"音声読み上げ", "音声読み上げ"}));
  EXPECT_THAT(dump["dialogs"][0]["text"].String(), HasSubstr("no-service"));
  EXPECT_THAT(played.err, HasSubstr("nothing can be read aloud"));
  EXPECT_EQ(dump["screenMode"].Number(), 9);
}

}  // namespace
}  // namespace tamiru
