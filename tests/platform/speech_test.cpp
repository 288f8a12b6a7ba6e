// The desktop speech service against a stand-in for speech-dispatcher: texts reach it in order
// and intact, an interrupting text silences what came before it, and nothing the game calls
// waits on a service that is missing, gone or stuck.
#include "platform/speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fake_speech_server.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using testing::Cancelled;
using testing::FakeSpeechServer;
using ::testing::HasSubstr;
using testing::Said;
using testing::SpeechRequest;

std::unique_ptr<Speech> Connect(const FakeSpeechServer& server) {
  return MakeSpeechService({server.Address(), /*autospawn=*/false});
}

// The state once it has left kConnecting, or as it is when `timeout` runs out.
SpeechState Settled(const Speech& speech, milliseconds timeout = milliseconds(5000)) {
  const auto until = steady_clock::now() + timeout;
  SpeechState state = speech.State();
  while (state.readiness == SpeechReadiness::kConnecting && steady_clock::now() < until) {
    std::this_thread::sleep_for(milliseconds(2));
    state = speech.State();
  }
  return state;
}

template <typename Action>
milliseconds Timed(Action action) {
  const auto start = steady_clock::now();
  action();
  return std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
}

// Whether `condition` came true within `timeout`.
template <typename Condition>
bool Eventually(Condition condition, milliseconds timeout = milliseconds(5000)) {
  const auto until = steady_clock::now() + timeout;
  while (!condition()) {
    if (steady_clock::now() >= until)
      return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Japanese arrives as the same UTF-8, and a line of a single dot (which ends a text in the
// service's protocol) or a leading dot is said, not taken for the end.
TEST(SpeechTest, TextsReachTheServiceInOrderAndIntact) {
  FakeSpeechServer server;
  auto speech = Connect(server);
  const struct {
    const char* given;
    const char* heard;
  } cases[] = {
      {"こんにちは、世界。「選択肢」を選んでください。",
       "こんにちは、世界。「選択肢」を選んでください。"},
      {"first\n.\nlast", "first\n.\nlast"},
      {"first\r\n.\r\nlast", "first\n.\nlast"},
      {".\n..two dots", ".\n..two dots"},
      {"ends in a dot line\n.", "ends in a dot line\n."},
      {"plain", "plain"},
  };
  std::vector<std::string> heard;
  for (const auto& c : cases) {
    speech->Say(c.given, SpeechUrgency::kQueue);
    heard.push_back(c.heard);
  }
  ASSERT_TRUE(server.WaitForTexts(heard.size())) << ::testing::PrintToString(server.Texts());
  EXPECT_EQ(server.Texts(), heard);
  EXPECT_EQ(speech->State().readiness, SpeechReadiness::kReady);

  // The player's voice, language and rate stay as set up in the service: the connection sets
  // its name and the priority that queues texts (MESSAGE; TEXT would drop all but the last of
  // several waiting) and nothing else.
  for (const std::string& command : server.Commands()) {
    if (command.rfind("SET ", 0) != 0)
      continue;
    EXPECT_THAT(command, ::testing::AnyOf(::testing::StartsWith("SET SELF CLIENT_NAME"),
                                          ::testing::Eq("SET SELF PRIORITY MESSAGE")));
  }
}

// An interrupting text cancels what the service is saying and has queued before it is said,
// and Stop cancels too; texts still waiting on this side when the interruption comes are
// never sent.
TEST(SpeechTest, InterruptCancelsWhatCameBefore) {
  FakeSpeechServer server;
  auto speech = Connect(server);
  speech->Say("one", SpeechUrgency::kQueue);
  ASSERT_TRUE(server.WaitForTexts(1));
  speech->Say("two", SpeechUrgency::kInterrupt);
  ASSERT_TRUE(server.WaitForTexts(2));
  speech->Stop();
  ASSERT_TRUE(server.WaitForRequests(4));
  EXPECT_EQ(server.Requests(),
            (std::vector<SpeechRequest>{Said("one"), Cancelled(), Said("two"), Cancelled()}));

  server.Hold();
  speech->Say("three", SpeechUrgency::kQueue);
  speech->Say("four", SpeechUrgency::kQueue);
  speech->Say("five", SpeechUrgency::kInterrupt);
  server.Release();
  ASSERT_TRUE(Eventually([&] { return Contains(server.Texts(), "five"); }));
  std::vector<SpeechRequest> requests = server.Requests();
  // "three" may have been on its way when the service stopped answering; "four" was not.
  EXPECT_EQ(std::vector<SpeechRequest>(requests.end() - 2, requests.end()),
            (std::vector<SpeechRequest>{Cancelled(), Said("five")}));
  EXPECT_FALSE(Contains(server.Texts(), "four"));
}

// A run on the virtual clock keeps every text: an interruption still cancels, but nothing that
// waits is dropped, and ending the object hands the waiting texts over first.
TEST(SpeechTest, EveryTextKeptForARunOnTheVirtualClock) {
  FakeSpeechServer server;
  {
    auto speech = MakeSpeechService({server.Address(), /*autospawn=*/false, /*everyText=*/true});
    ASSERT_EQ(Settled(*speech).readiness, SpeechReadiness::kReady);
    server.Hold();
    speech->Say("one", SpeechUrgency::kQueue);
    speech->Say("two", SpeechUrgency::kInterrupt);
    for (int i = 0; i < 100; ++i)
      speech->Say("text " + std::to_string(i), SpeechUrgency::kQueue);
    speech->Say("last", SpeechUrgency::kInterrupt);
    server.Release();
  }
  std::vector<SpeechRequest> expected = {Said("one"), Cancelled(), Said("two")};
  for (int i = 0; i < 100; ++i)
    expected.push_back(Said("text " + std::to_string(i)));
  expected.push_back(Cancelled());
  expected.push_back(Said("last"));
  ASSERT_TRUE(server.WaitForRequests(expected.size()));
  EXPECT_EQ(server.Requests(), expected);
}

// While the service does not answer, at most 64 texts wait: the oldest are dropped, and the
// cancel of a dropped interrupting text is kept.
TEST(SpeechTest, WaitingTextsAreBounded) {
  FakeSpeechServer server;
  auto speech = Connect(server);
  ASSERT_EQ(Settled(*speech).readiness, SpeechReadiness::kReady);
  server.Hold();
  speech->Say("first", SpeechUrgency::kQueue);
  speech->Say("urgent", SpeechUrgency::kInterrupt);
  for (int i = 0; i < 100; ++i)
    speech->Say("text " + std::to_string(i), SpeechUrgency::kQueue);
  server.Release();
  ASSERT_TRUE(Eventually([&] { return Contains(server.Texts(), "text 99"); }));
  std::vector<SpeechRequest> requests = server.Requests();
  ASSERT_GE(requests.size(), 65u);
  std::vector<SpeechRequest> kept;
  for (int i = 36; i < 100; ++i)
    kept.push_back(Said("text " + std::to_string(i)));
  EXPECT_EQ(std::vector<SpeechRequest>(requests.end() - 64, requests.end()), kept);
  // Before them: the cancel of the dropped interrupting text, carried to the text after it, and
  // the one text the worker may have taken when the service stopped answering: "first" before
  // the cancel, or after it "urgent" or a text dropped later.
  EXPECT_THAT(
      std::vector<SpeechRequest>(requests.begin(), requests.end() - 64),
      ::testing::AnyOf(
          ::testing::ElementsAre(Said("first"), Cancelled()), ::testing::ElementsAre(Cancelled()),
          ::testing::ElementsAre(
              Cancelled(), ::testing::Field(&SpeechRequest::kind, SpeechRequest::Kind::kSay))));
}

// With no service (or no usable address), the state says so at once and why; texts are
// dropped and nothing waits.
TEST(SpeechTest, NoServiceMakesSpeechUnavailableAtOnce) {
  testing::TempDir dir;
  const struct {
    std::string address;
    std::string reason;
  } cases[] = {
      {"unix_socket:" + dir.Join("nobody.sock"),
       "no speech service answered at unix_socket:" + dir.Join("nobody.sock")},
      {"carrier_pigeon:home",
       "the speech service address \"carrier_pigeon:home\" is not understood"},
      {"inet_socket:localhost:speech",
       "the speech service address \"inet_socket:localhost:speech\" is not understood"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    std::unique_ptr<Speech> speech;
    milliseconds took = Timed([&] {
      speech = MakeSpeechService({c.address, /*autospawn=*/false});
      speech->Say("anyone there?", SpeechUrgency::kQueue);
    });
    EXPECT_LT(took.count(), 50);
    SpeechState state = Settled(*speech, milliseconds(1000));
    EXPECT_EQ(state.readiness, SpeechReadiness::kUnavailable);
    EXPECT_THAT(state.reason, HasSubstr(c.reason));
    took = Timed([&] {
      speech->Say("still nobody", SpeechUrgency::kInterrupt);
      speech->Reconnect();
      speech.reset();
    });
    EXPECT_LT(took.count(), 100);
  }
}

// A service that goes away makes speech unavailable at the next text (and does not end the
// program through a broken pipe); Reconnect finds it again once it is back.
TEST(SpeechTest, ReconnectAfterTheServiceWentAway) {
  FakeSpeechServer server;
  auto speech = Connect(server);
  speech->Say("before", SpeechUrgency::kQueue);
  ASSERT_TRUE(server.WaitForTexts(1));
  server.DropConnection();
  ASSERT_TRUE(server.WaitForEndedConnections(1));
  speech->Say("is anyone still there?", SpeechUrgency::kQueue);
  ASSERT_TRUE(Eventually([&] { return speech->State().readiness != SpeechReadiness::kReady; }));
  SpeechState state = speech->State();
  ASSERT_EQ(state.readiness, SpeechReadiness::kUnavailable);
  EXPECT_THAT(state.reason, HasSubstr("closed the connection"));

  speech->Reconnect();
  EXPECT_EQ(Settled(*speech).readiness, SpeechReadiness::kReady);
  speech->Say("after", SpeechUrgency::kQueue);
  EXPECT_TRUE(Eventually([&] { return Contains(server.Texts(), "after"); }));
  EXPECT_EQ(server.Connections(), 2);
}

// Ending the object never waits on a service that stopped answering: not while connecting
// (libspeechd waits for the answer to its first command, out of reach until it returns) and
// not in the middle of a text, where the connection is cut off with the object.
TEST(SpeechTest, EndingDoesNotWaitOnAStuckService) {
  const struct {
    const char* name;
    FakeSpeechServer::Answers answers;
    const char* stuckAt;  // the command whose answer the client waits for when it is ended
    SpeechReadiness readiness;
    bool cutOff;
  } cases[] = {
      {"stuck from the start", FakeSpeechServer::Answers::kNever, "SET SELF CLIENT_NAME",
       SpeechReadiness::kConnecting, false},
      {"stuck once asked to speak", FakeSpeechServer::Answers::kOpeningOnly,
       "SET SELF PRIORITY MESSAGE", SpeechReadiness::kReady, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSpeechServer server(c.answers);
    auto speech = Connect(server);
    if (c.readiness == SpeechReadiness::kReady) {
      ASSERT_EQ(Settled(*speech).readiness, SpeechReadiness::kReady);
      speech->Say("hello", SpeechUrgency::kQueue);
    }
    ASSERT_TRUE(server.WaitForCommand(c.stuckAt));
    milliseconds took = Timed([&] { speech->Say("are you there?", SpeechUrgency::kInterrupt); });
    EXPECT_LT(took.count(), 50);
    EXPECT_EQ(speech->State().readiness, c.readiness);
    took = Timed([&] { speech.reset(); });
    EXPECT_LT(took.count(), 100);
    if (c.cutOff) {
      EXPECT_TRUE(server.WaitForEndedConnections(1, milliseconds(1000)));
    }
  }
}

}  // namespace
}  // namespace tamiru
