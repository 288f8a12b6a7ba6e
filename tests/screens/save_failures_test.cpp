// Saved games that never lie: a save that did not reach the disk says so and keeps the old
// files, a slot list that cannot be read is never replaced, a save that cannot be one of this
// game's is refused, names from a save never lead outside the game, and numbers from a save
// cannot overflow.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/text_encoding.h"
#include "records/save_files.h"
#include "records/save_tail.h"
#include "tests/screens/screen_rig.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;
using testing::ScreenRig;

// A game that shows a background, plays music and waits at two messages.
constexpr const char* kGame =
    "#IFMode,1;\n"
    "#Layer,\"lay_bg01\";\n#TextLayer,\"MSG1Lay\",60,450;\n"
    "#Move \"Show\";\n0,\"A\",1\n1,\"END\",1\n}\n"
    "#MsgMove \"Msg\",0,0;\n0,\"A\",1\n1,\"END\",1\n}\n"
    "#LayerDraw,\"lay_bg01\",\"Show\";\n"
    "#MsgDraw,1,\"MSG1Lay\",\"Msg\";\nはじめ\n}\n#InputWait;\n"
    "#LoveFlag,2;\n"
    "#MsgDraw,2,\"MSG1Lay\",\"Msg\";\nつぎ\n}\n#InputWait;\n";

constexpr int kSlotX = 300;
int SlotY(int slot) {
  return 34 + 42 * slot + 10;
}

// The disk, except that writing the files whose names end as `failing` says the disk is full.
class FullDisk final : public FileStore {
 public:
  Found Read(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes,
             std::string* reason) override {
    return DiskFiles().Read(path, maxBytes, bytes, reason);
  }
  Status Prepare(const std::string& path, std::span<const uint8_t> bytes,
                 std::unique_ptr<PendingFile>* pending) override {
    if (!failing.empty() && path.ends_with(failing))
      return Status::Failure(path + ": the disk is full");
    return DiskFiles().Prepare(path, bytes, pending);
  }
  bool IsFile(const std::string& path) override { return DiskFiles().IsFile(path); }
  bool ChangedAt(const std::string& path, LocalTime* time) override {
    return DiskFiles().ChangedAt(path, time);
  }
  Status MakeFolders(const std::string& path) override { return DiskFiles().MakeFolders(path); }

  std::string failing;
};

class SaveFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.WriteGameFile("data/scp/AppAccess.txt", kGame);
    // What a loaded game declares first.
    rig.WriteGameFile("data/scp/layer.txt",
                      "#Layer,\"lay_bg01\";\n#TextLayer,\"MSG1Lay\",60,450;\n#ExitScp;\n");
    rig.WriteGameFile("data/scp/action.txt",
                      "#Move \"Show\";\n0,\"A\",1\n1,\"END\",1\n}\n"
                      "#MsgMove \"Msg\",0,0;\n0,\"A\",1\n1,\"END\",1\n}\n#ExitScp;\n");
    rig.WriteGameFile("data/scp/01_IF.txt", "#IFMode,1;\n#ExitScp;\n");
    rig.playerFiles.UseStore(disk);
    rig.Start();
    rig.machine->state.screenMode = kScreenGame;
    rig.machine->state.screenPhase = kPhaseEnter;
    rig.Frame(6);
    ASSERT_EQ(rig.session.gameState.msgNumber, 1);
  }
  void OpenSave() {
    rig.MoveTo(400, 100);
    rig.Tap(Key::kS);
    ASSERT_EQ(rig.mode(), kScreenSave);
    rig.Frame(12);
  }
  void OpenLoad() {
    rig.MoveTo(400, 100);
    rig.Tap(Key::kL);
    ASSERT_EQ(rig.mode(), kScreenLoadFromGame);
    rig.Frame(3);
  }
  // Saves into slot `slot` of the first page (answering yes to overwriting).
  void SaveInto(int slot) {
    OpenSave();
    rig.boxes.answers.push_back(true);
    rig.Click(kSlotX, SlotY(slot));
    rig.Frame();
  }
  // Lets the message appear whole, then clicks on to the next one.
  void NextMessage() {
    rig.Frame(30);
    rig.Click(400, 300);
    rig.Frame(4);
  }
  // The texts of the boxes shown since the last call.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : rig.boxes.boxes)
      texts.push_back(box.caption + ": " + box.text);
    rig.boxes.boxes.clear();
    return texts;
  }
  const LayerManager& TextLayers() { return *rig.Set("uiText"); }

  FullDisk disk;
  ScreenRig rig;
};

// A save into a save/ that is a file, or onto a full disk, says so in a box and the save
// screen stays; the earlier save and page list are as they were.
TEST_F(SaveFailuresTest, ASaveThatDidNotReachTheDiskSaysSoAndKeepsTheOldFiles) {
  SaveInto(0);
  ASSERT_EQ(rig.mode(), kScreenGame);
  const std::string oldSave = testing::ReadFile("save/save01.dat");
  const std::string oldList = testing::ReadFile("save/svl01.dat");
  ASSERT_FALSE(oldSave.empty());
  Boxes();
  NextMessage();
  ASSERT_EQ(rig.session.gameState.msgNumber, 2);

  for (const char* failing : {"save01.dat", "svl01.dat"}) {
    SCOPED_TRACE(failing);
    disk.failing = failing;
    SaveInto(0);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);  // the question to overwrite, then the failure
    EXPECT_EQ(boxes[1], std::string("エラー: セーブできませんでした。\nThe game could not be "
                                    "saved: save/") +
                            failing + ": the disk is full.");
    EXPECT_EQ(rig.mode(), kScreenSave);
    EXPECT_EQ(rig.phase(), kPhaseRun);
    EXPECT_EQ(testing::ReadFile("save/save01.dat"), oldSave);
    EXPECT_EQ(testing::ReadFile("save/svl01.dat"), oldList);
    EXPECT_FALSE(fs::exists("save/save01.dat.tmp"));
    EXPECT_FALSE(fs::exists("save/svl01.dat.tmp"));
    rig.RightClick();  // back to the game
    rig.Frame(2);
    ASSERT_EQ(rig.mode(), kScreenGame);
  }
  // A save/ that is a file: nothing can be saved, and the box says why.
  disk.failing.clear();
  fs::remove_all("save");
  std::FILE* file = std::fopen("save", "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  OpenSave();
  rig.Click(kSlotX, SlotY(1));
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("The game could not be saved: save/save02.dat: a file stands where a "
                          "folder should be."),
            std::string::npos)
      << boxes[0];
  EXPECT_EQ(rig.mode(), kScreenSave);
}

// A page list that exists but cannot be read is never replaced: the save still goes to its own
// file, and the page shows every save it has, from the saves themselves.
TEST_F(SaveFailuresTest, AnUnreadableListIsKeptAndThePageShowsItsSaves) {
  SaveInto(2);
  ASSERT_TRUE(fs::exists("save/save03.dat"));
  fs::remove("save/svl01.dat");
  ASSERT_EQ(mkfifo("save/svl01.dat", 0600), 0);
  Boxes();
  SaveInto(5);
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(fs::is_fifo("save/svl01.dat"));
  ASSERT_TRUE(fs::exists("save/save06.dat"));
  OpenLoad();
  EXPECT_EQ(TextLayers().at(2).writtenText.substr(0, 6), "No.03\n");
  EXPECT_NE(TextLayers().at(2).writtenText, "No.03\n----/--/-- --:--:--");
  EXPECT_EQ(TextLayers().at(12).writtenText, Utf8ToShiftJis("はじめ"));
  EXPECT_NE(TextLayers().at(5).writtenText, "No.06\n----/--/-- --:--:--");
  EXPECT_EQ(TextLayers().at(3).writtenText, "No.04\n----/--/-- --:--:--");

  // A list that is missing, or that still shows a slot empty although its save exists: the
  // page shows the save all the same.
  rig.RightClick();
  rig.Frame(2);
  fs::remove("save/svl01.dat");
  SaveInto(7);
  SlotList list;
  ASSERT_EQ(list.Load(rig.playerFiles, 1), SlotList::State::kRead);
  EXPECT_NE(list.Caption(2), "No.03\n----/--/-- --:--:--");
  EXPECT_NE(list.Caption(7), "No.08\n----/--/-- --:--:--");
}

// Saves that cannot be this game's are refused with a box, and nothing changes.
TEST_F(SaveFailuresTest, DamagedSavesAreRefused) {
  SaveInto(0);
  const std::string whole = testing::ReadFile("save/save01.dat");
  GameStateBlock record;
  VariableStore variables;
  ASSERT_TRUE(save_files::Read(rig.playerFiles, 1, &record, &variables));
  auto saveWith = [&](const std::function<void(GameStateBlock&)>& change) {
    GameStateBlock changed = record;
    change(changed);
    const std::vector<uint8_t> bytes = changed.Serialize();
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string lines =
      std::to_string(std::count(kGame, kGame + std::strlen(kGame), '\n')) + " lines)";
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "the file is cut short (0 of 7576 bytes)"},
      {"cut to 40 bytes", whole.substr(0, 40), "the file is cut short (40 of 7576 bytes)"},
      {"garbage", std::string(8000, '\xA5'), "its script name does not end within its field"},
      {"no script", saveWith([](GameStateBlock& r) { r.scriptName.clear(); }),
       "it names no script"},
      {"a missing script",
       saveWith([](GameStateBlock& r) { r.scriptName = "data/scp/missing.txt"; }),
       "the game has no script data/scp/missing.txt"},
      {"a script outside", saveWith([](GameStateBlock& r) { r.scriptName = "/etc/passwd"; }),
       "its script /etc/passwd lies outside the game"},
      {"a script above",
       saveWith([](GameStateBlock& r) { r.scriptName = "../../../etc/passwd"; }),
       "its script ../../../etc/passwd lies outside the game"},
      {"a line past the end", saveWith([](GameStateBlock& r) { r.resumeLine = 500; }),
       "its place (line 500) lies outside its script data/scp/AppAccess.txt (" + lines},
      {"the smallest line", saveWith([](GameStateBlock& r) { r.resumeLine = INT_MIN; }),
       "its place (line -2147483648) lies outside its script data/scp/AppAccess.txt (" + lines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.dir.WriteFile("save/save01.dat", c.bytes);
    const GameStateBlock before = rig.session.gameState;
    OpenLoad();
    Boxes();
    rig.Click(kSlotX, SlotY(0));
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string("エラー: このセーブデータは読み込めません。\nThis save cannot "
                                    "be loaded: ") +
                            c.reason + ".");
    EXPECT_EQ(rig.mode(), kScreenLoadFromGame);
    EXPECT_EQ(rig.phase(), kPhaseRun);
    EXPECT_EQ(rig.session.gameState, before);
    EXPECT_NE(rig.Set("scene"), nullptr);
    rig.RightClick();
    rig.Frame(2);
    ASSERT_EQ(rig.mode(), kScreenGame);
  }
}

// Names taken from a save never lead outside the game: the music, effects and pictures a save
// names there are left out (here a real sound, which would play were it opened).
TEST_F(SaveFailuresTest, NamesFromASaveStayInsideTheGame) {
  const std::string music = testing::ReadFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-square-stereo.ogg");
  testing::TempDir outside;
  outside.WriteFile("outside.ogg", music);
  const std::string climbing =
      "../../../../../../../../.." + outside.Join("outside.ogg");  // from the game folder
  ASSERT_TRUE(fs::exists(climbing));
  SaveInto(0);
  GameStateBlock record;
  VariableStore variables;
  ASSERT_TRUE(save_files::Read(rig.playerFiles, 1, &record, &variables));
  record.bgmFile = climbing;
  record.bgmPlaying = 1;
  record.bgmLoop = 1;
  record.se1File = outside.Join("outside.ogg");
  record.se1Looping = 1;
  record.layerPicture[0] = "/etc/passwd";
  ASSERT_TRUE(save_files::Write(rig.playerFiles, 1, record, variables));
  OpenLoad();
  rig.Click(kSlotX, SlotY(0));
  rig.Frame(4);
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(rig.session.gameState.bgmFile, "");
  EXPECT_EQ(rig.session.gameState.se1File, "");
  EXPECT_EQ(rig.channels->StateOf(SoundChannels::kMusic).file, "");
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kMusic).IsPlaying());
  EXPECT_FALSE(rig.channels->Channel(SoundChannels::kEffectA).IsPlaying());
  EXPECT_NE(rig.Set("scene")->at(0).pictureName, "/etc/passwd");
}

// Numbers from a save are bounded where they are used: a counter at its largest value stays
// there, and a resume line at the smallest value does not overflow (run under the undefined
// behaviour checker).
TEST_F(SaveFailuresTest, NumbersFromASaveCannotOverflow) {
  rig.session.gameState.loveCountB = INT_MAX;
  NextMessage();  // through LoveFlag 2
  ASSERT_EQ(rig.session.gameState.msgNumber, 2);
  EXPECT_EQ(rig.session.gameState.loveCountB, INT_MAX);

  // Given up for the title (which deletes the scene), then a resume from that line.
  OpenSave();
  rig.boxes.answers.push_back(true);
  rig.Click(600, 340);
  rig.Frame();
  ASSERT_EQ(rig.mode(), kScreenTitle);
  GameStateBlock& record = rig.session.gameState;
  record.resumeFlag = 1;
  record.resumeLine = INT_MIN;
  record.scriptName = "data/scp/AppAccess.txt";
  rig.machine->state.screenMode = kScreenGame;
  rig.machine->state.screenPhase = kPhaseEnter;
  rig.Frame(4);
  EXPECT_EQ(rig.mode(), kScreenGame);
}

// The settings the player asks to keep, by leaving the config screen, say so when they cannot
// be written: the box, and the screen stays once (the settings stay in force meanwhile).
TEST_F(SaveFailuresTest, TheConfigScreenSaysWhenTheSettingsCannotBeWritten) {
  disk.failing = "conf.dat";
  rig.Tap(Key::kC);
  ASSERT_EQ(rig.mode(), kScreenConfig);
  rig.Frame(12);
  Boxes();
  rig.Click(470, 95);  // effect speed 6
  rig.Click(600, 480);  // back to the game
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "エラー: 設定を保存できませんでした。\nThe settings could not be saved: "
                      "config/conf.dat: the disk is full. They stay in force until the game "
                      "ends.");
  EXPECT_EQ(rig.mode(), kScreenConfig);
  EXPECT_EQ(rig.config.speedExponent, 6);
  rig.Click(600, 480);
  rig.Frame();
  EXPECT_EQ(rig.mode(), kScreenGame);
  EXPECT_EQ(rig.config.speedExponent, 6);
}

}  // namespace
}  // namespace tamiru
