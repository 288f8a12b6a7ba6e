/*
 * Tests DataFile, which loads a game file either as a loose file or as an entry of a .cab archive
 * found up the path's directories. The loaded file is then served through line, field and byte
 * reads, extracted to temporary files, or written as a text stream, with failures reported through
 * Dialogs. The fixture gives each test its own working directory with TMPDIR inside it, so any
 * temporary file left behind can be listed. Helpers build archives with BuildPackArchive and patch
 * their little-endian fields to make damaged ones. OpenData returns 0 when found and 4 otherwise,
 * and the reads return 0 for a whole piece, 1 at the end and 2 or 3 on other failures.
 */
#include "resources/data_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dialogs.h"
#include "resources/pack_archive.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;

// Records the boxes instead of showing them.
class RecordingDialogs : public Dialogs {
 public:
  struct Box {
    std::string caption;
    std::string text;
    DialogIcon icon;
  };

  // Only records the box, so tests can compare caption, text and icon.
  void Inform(std::string_view caption, std::string_view text, DialogIcon icon) override {
    boxes.push_back({std::string(caption), std::string(text), icon});
  }
  // Fails the test if called, and answers no.
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override {
    ADD_FAILURE() << "data files never ask questions";
    return false;
  }

  std::vector<Box> boxes;
};

// On a build failure it records the error and returns an empty string, so the case goes on with an
// empty file.
std::string Cab(PackVersion version, const std::vector<PackInput>& inputs) {
  PackBuildResult built = BuildPackArchive(version, inputs);
  EXPECT_TRUE(built.bytes.has_value()) << built.error;
  return built.bytes.value_or(std::string());
}

std::string Cab(const std::vector<PackInput>& inputs) {
  return Cab(PackVersion::k3, inputs);
}

// Least significant byte first: 1000 (0x3E8) is written as E8 03 00 00. The offset must already
// lie inside the string, which never grows.
void PutU32(std::string* bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    (*bytes)[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

std::string Get(const std::string& path) {
  return testing::ReadFile(path);
}

// Copies exactly Size() bytes, leaving out the zero that follows the data.
std::string Loaded(const DataFile& file) {
  return std::string(reinterpret_cast<const char*>(file.Data()), file.Size());
}

// Every test runs in a fresh current directory, with the temporary directory ($TMPDIR) inside
// it, so the files each operation leaves behind can be listed. Both are restored afterwards.
class DataFileTest : public ::testing::Test {
 protected:
  // TMPDIR is saved before it is overwritten, so TearDown can put back the old value or unset it.
  void SetUp() override {
    if (const char* tmp = getenv("TMPDIR")) {
      previousTmpdir = tmp;
    }
    fs::create_directory(tempDirectory);
    setenv("TMPDIR", tempDirectory.c_str(), 1);
  }

  void TearDown() override {
    if (previousTmpdir) {
      setenv("TMPDIR", previousTmpdir->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Writes a file below the current directory, making its directories.
  void Put(const std::string& path, const std::string& bytes) const { dir.WriteFile(path, bytes); }

  // Removes everything a previous case left, except the temporary directory.
  void ClearWorkingDirectory() const {
    // Skipping tempDirectory keeps TMPDIR pointing at a directory that exists from case to case.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
      if (entry.path() != fs::path(tempDirectory)) {
        fs::remove_all(entry.path());
      }
    }
  }

  // Full paths in directory order, which is unspecified, so tests compare this only with an empty
  // list or a single name.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(tempDirectory)) {
      names.push_back(entry.path().string());
    }
    return names;
  }

  // Members are set up in declaration order: dir exists and is made current before tempDirectory
  // is joined below it.
  testing::TempDir dir;
  testing::ScopedCurrentDir currentDir{dir.path()};
  const std::string tempDirectory = dir.Join("tmp");
  std::optional<std::string> previousTmpdir;
  RecordingDialogs dialogs;
};

// Where open data finds a file: the loose file first, else the first usable archive up the
// path's directories, which settles the matter whether it holds the name or not.
TEST_F(DataFileTest, OpenDataFindsLooseFilesAndArchiveEntries) {
  // click.wav is the second entry, so finding it needs more than the first directory slot.
  const std::string clickV3 = Cab({{"other.wav", "o"}, {"click.wav", "packed"}});
  std::string negativeCount = Cab({{"click.wav", "inner"}});
  // Per the case name, the entry count sits at offset 8; all ones makes it negative.
  PutU32(&negativeCount, 8, 0xFFFFFFFF);
  std::string hugeCount = Cab({{"click.wav", "inner"}});
  PutU32(&hugeCount, 8, 1000);
  std::string refusedEntry = Cab({{"click.wav", "inner"}});
  // The archive's own fields still pass, so the search stops at this archive instead of trying
  // data.cab.
  PutU32(&refusedEntry, 12 + 256 + 8, 99);  // storedSize larger than size

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> directories;
    std::string path;
    int result;
    std::string contents;
    bool inArchive;
    // A blocking open for reading of such a pipe waits for a writer, so mistaking one for a file
    // would stall the case.
    std::vector<std::string> pipes = {};  // named pipes that nothing ever writes to
  };
  const std::vector<Case> cases = {
      {"loose file wins over an archive entry",
       {{"data/sysse/click.wav", "loose"}, {"data/sysse.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       0,
       "loose",
       false},
      {"found in data.cab when data/sysse.cab is missing",
       {{"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       0,
       "packed",
       true},
      {"walks up several directories",
       {{"data.cab", Cab({{"c.png", "outer"}})}},
       {},
       "data/a/b/c.png",
       0,
       "outer",
       true},
      {"innermost archive first",
       {{"data/a.cab", Cab({{"c.png", "inner"}})}, {"data.cab", Cab({{"c.png", "outer"}})}},
       {},
       "data/a/c.png",
       0,
       "inner",
       true},
      {"archive without the entry ends the search",
       {{"data/sysse.cab", Cab({{"other.wav", "o"}})}, {"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       4,
       "",
       false},
      {"empty archive ends the search",
       {{"data/sysse.cab", Cab({})}, {"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       4,
       "",
       false},
      {"negative entry count ends the search",
       {{"data/sysse.cab", negativeCount}, {"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       4,
       "",
       false},
      {"refused entry ends the search in a well-formed archive",
       {{"data/sysse.cab", refusedEntry}, {"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       4,
       "",
       false},
      {"unknown magic is passed over",
       {{"data/sysse.cab", "PackDat0" + std::string(8, '\0')}, {"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       0,
       "packed",
       true},
      {"entry count beyond the file is passed over",
       {{"data/sysse.cab", hugeCount}, {"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       0,
       "packed",
       true},
      {"a directory named like the archive is passed over",
       {{"data.cab", clickV3}},
       {"data/sysse.cab"},
       "data/sysse/click.wav",
       0,
       "packed",
       true},
      {"a directory is not a loose file",
       {{"data.cab", Cab({{"snd", "packed"}})}},
       {"data/snd"},
       "data/snd",
       0,
       "packed",
       true},
      {"a named pipe is not a loose file",
       {{"data.cab", clickV3}},
       {},
       "data/sysse/click.wav",
       0,
       "packed",
       true,
       {"data/sysse/click.wav"}},
      {"a named pipe named like the archive is passed over",
       {{"data.cab", clickV3}},
       {"data/sysse"},
       "data/sysse/click.wav",
       0,
       "packed",
       true,
       {"data/sysse.cab"}},
      {"a named pipe in every place is not found",
       {},
       {"data/sysse"},
       "data/sysse/click.wav",
       4,
       "",
       false,
       {"data/sysse/click.wav", "data/sysse.cab", "data.cab"}},
      {"entry names compare with ASCII case folded",
       {{"data.cab", Cab({{"SysClick.WAV", "folded"}})}},
       {},
       "data/sysse/sysCLICK.wav",
       0,
       "folded",
       true},
      {"backslashes separate directories",
       {{"data.cab", clickV3}},
       {},
       "data\\sysse\\click.wav",
       0,
       "packed",
       true},
      {"a 0x5C second byte is part of its character",
       {{"data.cab", Cab({{"\x95\x5c.txt", "hyou"}})}},
       {},
       "data/\x95\x5c.txt",
       0,
       "hyou",
       true},
      {"version 1 archive",
       {{"data.cab", Cab(PackVersion::k1, {{"click.wav", "v1"}})}},
       {},
       "data/click.wav",
       0,
       "v1",
       true},
      {"version 2 archive",
       {{"data.cab", Cab(PackVersion::k2, {{"click.wav", "v2"}})}},
       {},
       "data/click.wav",
       0,
       "v2",
       true},
      // An archive named ".cab" would be what an empty directory name leads to.
      {"a path without directories has no archive",
       {{".cab", clickV3}},
       {},
       "click.wav",
       4,
       "",
       false},
      {"a separator at the start ends the walk",
       {{".cab", Cab({{"x.wav", "x"}})}},
       {},
       "/nonexistent-dir-of-tamiru/x.wav",
       4,
       "",
       false},
  };
  // Each case starts from an emptied working directory. For data/sysse/click.wav the search order
  // is the loose file, then data/sysse.cab, then data.cab, each archive looked up by the final
  // name only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorkingDirectory();
    for (const auto& [path, bytes] : c.files) {
      Put(path, bytes);
    }
    for (const std::string& directory : c.directories) {
      fs::create_directories(directory);
    }
    for (const std::string& pipe : c.pipes) {
      if (fs::path(pipe).has_parent_path())
        fs::create_directories(fs::path(pipe).parent_path());
      ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
    }
    DataFile file(&dialogs);
    ASSERT_EQ(file.OpenData(c.path), c.result);
    if (c.result != 0) {
      // A failed open leaves no data loaded.
      EXPECT_EQ(file.Data(), nullptr);
      continue;
    }
    EXPECT_EQ(Loaded(file), c.contents);
    // One zero byte follows the data, so text parsers can treat the buffer as a C string.
    EXPECT_EQ(file.Data()[file.Size()], 0);
    EXPECT_EQ(file.InArchive(), c.inArchive);
    // Name keeps the path exactly as given, backslashes included.
    EXPECT_EQ(file.Name(), c.path);
  }
  // No case shows a dialog, including the ones that end in not found.
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DataFileTest, ZeroLengthFileHoldsOneZeroByte) {
  Put("data/empty.txt", "");
  Put("pack.cab", Cab({{"empty.txt", ""}}));
  // The second path finds empty.txt in pack.cab beside the pack directory.
  for (const std::string path : {"data/empty.txt", "pack/empty.txt"}) {
    SCOPED_TRACE(path);
    // A null Dialogs is accepted.
    DataFile file(nullptr);
    ASSERT_EQ(file.OpenData(path), 0);
    EXPECT_EQ(file.Size(), 0u);
    // Even an empty file gets a buffer, holding only the terminating zero, so the first line read
    // and the first byte read both report the end (1).
    ASSERT_NE(file.Data(), nullptr);
    EXPECT_EQ(file.Data()[0], 0);
    char line[8];
    EXPECT_EQ(file.ReadLine(line, sizeof line), 1);
    uint8_t byte;
    EXPECT_EQ(file.ReadByte(&byte), 1);
  }
}

TEST_F(DataFileTest, PathMustFitTheNameBuffer) {
  // 259 bytes and the terminator fill the 260-byte buffer; one more byte does not fit.
  const std::string fits = "data/" + std::string(254, 'a');
  const std::string tooLong = "data/" + std::string(255, 'a');
  Put(fits, "fits");
  Put(tooLong, "too long");
  DataFile file(nullptr);
  EXPECT_EQ(file.OpenData(fits), 0);
  EXPECT_EQ(Loaded(file), "fits");
  // A name that does not fit fails like a missing file, and it also drops the data and name of the
  // file opened before.
  EXPECT_EQ(file.OpenData(tooLong), 4);
  EXPECT_EQ(file.Data(), nullptr);
  EXPECT_EQ(file.Name(), "");
}

// A capacity of 4 holds three characters and the terminator, so "abcdefg" comes back as "abc" and
// "def" (2: buffer full) and then "g" (0). A line ends only at CR LF, while ReadUntil ends only at
// its delimiter.
TEST_F(DataFileTest, ReadLineAndReadUntil) {
  struct Read {
    int result;
    std::string text;
  };
  struct Case {
    const char* what;
    std::string data;
    std::optional<char> delimiter;  // none: read lines
    size_t capacity;
    std::vector<Read> reads;  // then 1 at the end
  };
  const std::vector<Case> cases = {
      {"final CR LF", "one\r\ntwo\r\n", std::nullopt, 16, {{0, "one"}, {0, "two"}}},
      {"no final CR LF", "one\r\ntwo", std::nullopt, 16, {{0, "one"}, {0, "two"}}},
      {"empty lines", "\r\n\r\nx", std::nullopt, 16, {{0, ""}, {0, ""}, {0, "x"}}},
      {"lone CR and LF are text", "a\rb\nc\r", std::nullopt, 16, {{0, "a\rb\nc\r"}}},
      {"line longer than the buffer",
       "abcdefg\r\nhi",
       std::nullopt,
       4,
       {{2, "abc"}, {2, "def"}, {0, "g"}, {0, "hi"}}},
      {"line exactly filling the buffer", "abc\r\nd", std::nullopt, 4, {{0, "abc"}, {0, "d"}}},
      {"fields", "a,b,,c", ',', 16, {{0, "a"}, {0, "b"}, {0, ""}, {0, "c"}}},
      {"field longer than the buffer",
       "abcde|f",
       '|',
       3,
       {{2, "ab"}, {2, "cd"}, {0, "e"}, {0, "f"}}},
      {"CR LF inside a field", "a\r\nb;c", ';', 16, {{0, "a\r\nb"}, {0, "c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("text.txt", c.data);
    DataFile file(nullptr);
    ASSERT_EQ(file.OpenData("text.txt"), 0);
    for (int pass = 0; pass < 2; ++pass) {  // the second pass after a rewind
      for (const Read& expected : c.reads) {
        // Filled with '#' so a missing terminator would show in the text compared.
        std::vector<char> buffer(c.capacity, '#');
        const int result = c.delimiter ? file.ReadUntil(buffer.data(), *c.delimiter, buffer.size())
                                       : file.ReadLine(buffer.data(), buffer.size());
        EXPECT_EQ(result, expected.result);
        EXPECT_EQ(std::string(buffer.data()), expected.text);
      }
      // Result 1 at the end leaves the buffer untouched, which the "##" check confirms.
      char buffer[4] = "##";
      EXPECT_EQ(c.delimiter ? file.ReadUntil(buffer, *c.delimiter, sizeof buffer)
                            : file.ReadLine(buffer, sizeof buffer),
                1);
      EXPECT_EQ(std::string(buffer), "##");
      // Rewind returns to the first byte, so the second pass must give the same results.
      file.Rewind();
    }
  }
}

// With nothing loaded, the text reads return 3 and the byte reads return 2.
TEST_F(DataFileTest, ReadsWithoutDataFail) {
  DataFile file(nullptr);
  char buffer[4];
  uint8_t byte;
  EXPECT_EQ(file.ReadLine(buffer, sizeof buffer), 3);
  EXPECT_EQ(file.ReadUntil(buffer, ',', sizeof buffer), 3);
  EXPECT_EQ(file.ReadBytes(buffer, 2), 2);
  EXPECT_EQ(file.ReadByte(&byte), 2);
}

TEST_F(DataFileTest, ReadBytesAndReadByte) {
  Put("bytes.bin", std::string("ab\0d", 4));
  DataFile file(nullptr);
  ASSERT_EQ(file.OpenData("bytes.bin"), 0);
  uint8_t byte = 0xEE;
  ASSERT_EQ(file.ReadByte(&byte), 0);
  EXPECT_EQ(byte, 'a');
  char block[4];
  ASSERT_EQ(file.ReadBytes(block, 2), 0);
  EXPECT_EQ(std::string(block, 2), std::string("b\0", 2));
  // Asking for more than is left copies what there is, zeroes the rest and ends at the end.
  std::fill(std::begin(block), std::end(block), '#');
  // One byte was left: "d" is copied, the next two bytes are zeroed, block[3] keeps its '#', and
  // the result is 1.
  EXPECT_EQ(file.ReadBytes(block, 3), 1);
  EXPECT_EQ(std::string(block, 4), std::string("d\0\0#", 4));
  EXPECT_EQ(file.ReadBytes(block, 1), 1);
  // A zero-length read succeeds even at the end.
  EXPECT_EQ(file.ReadBytes(block, 0), 0);
  EXPECT_EQ(file.ReadByte(&byte), 1);
  file.Rewind();
  ASSERT_EQ(file.ReadBytes(block, 4), 0);
  EXPECT_EQ(std::string(block, 4), std::string("ab\0d", 4));
}

// A loose file is extracted without a copy. The data is released, the name still points at the
// original, and Close leaves that file in place.
TEST_F(DataFileTest, ExtractOfLooseFileKeepsItsOwnPath) {
  Put("data/voice/v01.ogg", "voice");
  DataFile file(nullptr);
  ASSERT_EQ(file.OpenData("data/voice/v01.ogg"), 0);
  ASSERT_EQ(file.Extract(false), 0);
  EXPECT_EQ(file.Name(), "data/voice/v01.ogg");
  EXPECT_FALSE(file.IsTemporary());
  EXPECT_EQ(file.Data(), nullptr);
  EXPECT_TRUE(TempFiles().empty());
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Get("data/voice/v01.ogg"), "voice");
}

// An archive entry, or any file when forced, goes to a temporary file that lives until the
// object is closed, reopened or destroyed.
TEST_F(DataFileTest, ExtractMakesTemporaryFileRemovedWithTheObject) {
  Put("data.cab", Cab({{"bgm01.ogg", "music"}}));
  Put("data/se/loose.wav", "loose");
  Put("other.txt", "other");
  // The three ways a temporary file must disappear: Close, opening another file, and destroying
  // the object.
  const std::vector<std::pair<const char*, std::function<void(std::optional<DataFile>&)>>> ends = {
      {"close", [](std::optional<DataFile>& f) { EXPECT_EQ(f->Close(), 0); }},
      {"reopen", [](std::optional<DataFile>& f) { EXPECT_EQ(f->OpenData("other.txt"), 0); }},
      {"destroy", [](std::optional<DataFile>& f) { f.reset(); }}};
  for (const auto& [how, end] : ends) {
    for (const auto& [path, force, contents] : {std::tuple{"data/bgm/bgm01.ogg", false, "music"},
                                                std::tuple{"data/se/loose.wav", true, "loose"}}) {
      SCOPED_TRACE(std::string(how) + " " + path);
      // Held in an optional so the destroy case can end the object in the middle of the loop.
      std::optional<DataFile> file(std::in_place, nullptr);
      ASSERT_EQ(file->OpenData(path), 0);
      ASSERT_EQ(file->Extract(force), 0);
      const std::string name = file->Name();
      EXPECT_EQ(TempFiles(), std::vector<std::string>{name});
      EXPECT_EQ(fs::path(name).parent_path(), fs::path(tempDirectory));
      // Temporary files go straight into TMPDIR, with names starting "APPTMP".
      EXPECT_EQ(fs::path(name).filename().string().rfind("APPTMP", 0), 0u) << name;
      EXPECT_TRUE(file->IsTemporary());
      EXPECT_EQ(file->Data(), nullptr);
      EXPECT_EQ(Get(name), contents);
      end(file);
      EXPECT_TRUE(TempFiles().empty());
    }
  }
  // The forced extract of the loose file copied it, so removing the temporary file left the
  // original alone.
  EXPECT_EQ(Get("data/se/loose.wav"), "loose");
}

TEST_F(DataFileTest, ExtractResults) {
  DataFile file(nullptr);
  // Nothing is loaded, so there is nothing to extract and the result is 1.
  EXPECT_EQ(file.Extract(false), 1);

  // A second forced extract replaces the first temporary file rather than losing track of it.
  Put("data.cab", Cab({{"v.ogg", "voice"}}));
  ASSERT_EQ(file.OpenData("data/v.ogg"), 0);
  ASSERT_EQ(file.Extract(true), 0);
  const std::string first = file.Name();
  ASSERT_EQ(file.Extract(true), 0);
  EXPECT_NE(file.Name(), first);
  EXPECT_EQ(TempFiles(), std::vector<std::string>{file.Name()});
  // The first extract released the data, so the second one writes an empty file.
  EXPECT_EQ(Get(file.Name()), "");
  ASSERT_EQ(file.Close(), 0);

  // No temporary directory: 2, and the data stays loaded.
  setenv("TMPDIR", dir.Join("missing").c_str(), 1);
  ASSERT_EQ(file.OpenData("data/v.ogg"), 0);
  // Creating the temporary file fails (2), and the loaded data stays usable.
  EXPECT_EQ(file.Extract(false), 2);
  EXPECT_EQ(Loaded(file), "voice");
}

// Only loose files count; a name found only inside an archive gives "". The order tried is the
// name as given, then png, jpeg, bmp and gif, then the final name inside the program directory,
// which may end with a separator or not.
TEST_F(DataFileTest, ResolvePictureName) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> directories;
    std::string name;
    std::string programDirectory;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"extension added", {"data/bg/bg01.jpg"}, {}, "data/bg/bg01", "", "data/bg/bg01.jpg"},
      {"only inside an archive", {"data/bg.cab"}, {}, "data/bg/bg01", "", ""},
      {"name as given first",
       {"data/bg/bg01", "data/bg/bg01.png"},
       {},
       "data/bg/bg01",
       "",
       "data/bg/bg01"},
      {"png before jpg", {"bg01.jpg", "bg01.png"}, {}, "bg01", "", "bg01.png"},
      {"jpeg before bmp before gif",
       {"bg01.gif", "bg01.bmp", "bg01.jpeg"},
       {},
       "bg01",
       "",
       "bg01.jpeg"},
      {"bmp before gif", {"bg01.gif", "bg01.bmp"}, {}, "bg01", "", "bg01.bmp"},
      {"a directory is not a picture", {"bg01.gif"}, {"bg01.png"}, "bg01", "", "bg01.gif"},
      {"beside the program", {"prog/bg01.gif"}, {}, "data/bg/bg01", "prog", "prog/bg01.gif"},
      {"beside the program, separator given",
       {"prog/bg01.png"},
       {},
       "data\\bg\\bg01",
       "prog/",
       "prog/bg01.png"},
      {"loose file before the program's",
       {"bg01.bmp", "prog/bg01.png"},
       {},
       "bg01",
       "prog",
       "bg01.bmp"},
      {"nowhere", {}, {}, "data/bg/bg01", "prog", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorkingDirectory();
    for (const std::string& path : c.files) {
      Put(path, "picture");
    }
    for (const std::string& directory : c.directories) {
      fs::create_directories(directory);
    }
    EXPECT_EQ(DataFile::ResolvePictureName(c.name, c.programDirectory), c.expected);
  }
}

// Names taken from a save must stay inside the game: relative, never climbing out.
TEST(NameStaysInGameTest, RelativeNamesOnly) {
  const struct {
    const char* name;
    const char* medium;
    bool stays;
  } cases[] = {
      {"", "", true},
      {"data/bgm/bgm-01.ogg", "", true},
      {"data/bg/..bg.png", "", true},  // ".." only as a whole part climbs
      {"data\\bg\\a.png", "", true},
      {"/etc/passwd", "", false},
      {"\\etc\\passwd", "", false},
      {"C:\\Windows\\win.ini", "", false},
      {"../../../../../../etc/passwd", "", false},
      {"data/../../outside.ogg", "", false},
      {"data\\..\\..\\x", "", false},
      {"data/bgm/..", "", false},
      // The installation medium's folder counts as the game's, and only below it.
      {"/media/cd/data/ev/ev_01_01.png", "/media/cd/", true},
      {"/media/cd/../secret", "/media/cd/", false},
      {"/media/other/ev.png", "/media/cd/", false},
      // "\x82\x5C" is one two-byte character (its second byte is a backslash), not a parting.
      {"data/\x82\x5C../a.png", "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NameStaysInGame(c.name, c.medium), c.stays) << c.name;
}

// OpenStream returns 1 on success and 0 on failure, the opposite of OpenData. WriteText writes its
// bytes unchanged, and Close clears the name.
TEST_F(DataFileTest, TextStream) {
  DataFile file(&dialogs);
  ASSERT_EQ(file.OpenStream("report.txt", "w"), 1);
  EXPECT_EQ(file.Name(), "report.txt");
  file.WriteText("line 1\r\n");
  file.WriteText("line 2");
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Name(), "");
  EXPECT_EQ(Get("report.txt"), "line 1\r\nline 2");
  file.WriteText("after close");  // no stream: nothing happens
  EXPECT_TRUE(dialogs.boxes.empty());

  EXPECT_EQ(file.OpenStream("missing/report.txt", "w"), 0);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  // A failed open shows a single error box when a Dialogs object was given. With a null one, the
  // failure only shows in the return value.
  EXPECT_EQ(dialogs.boxes[0].caption, "エラー");
  EXPECT_EQ(dialogs.boxes[0].text, "ファイルのオープンに失敗しました。");
  EXPECT_EQ(dialogs.boxes[0].icon, DialogIcon::kError);

  DataFile silent(nullptr);
  EXPECT_EQ(silent.OpenStream("missing/report.txt", "w"), 0);
}

// Writes to /dev/full fail for lack of space, and buffered text reaches it only when the stream is
// flushed at close.
TEST_F(DataFileTest, FailingStreamCloseIsReported) {
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "needs /dev/full";
  }
  Put("other.txt", "other");
  // Buffered text only reaches /dev/full, and fails, when the stream is closed.
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "open data" : "close");
    dialogs.boxes.clear();
    DataFile file(&dialogs);
    ASSERT_EQ(file.OpenStream("/dev/full", "w"), 1);
    file.WriteText("x");
    // OpenData closes an open stream first, so it reports the close failure (1) just as Close
    // does.
    EXPECT_EQ(reopen ? file.OpenData("other.txt") : file.Close(), 1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "エラー");
    EXPECT_EQ(dialogs.boxes[0].text, "ファイルのクローズに失敗しました。");
    EXPECT_EQ(dialogs.boxes[0].icon, DialogIcon::kError);
    // The stream is gone either way; the next close succeeds.
    EXPECT_EQ(file.Close(), 0);
  }
}

// On success (0), the name is cleared. When the removal fails (1), the name is left as it was. An
// empty or null name gives -1 without touching the disk. The std::string overload follows the same
// rules.
TEST_F(DataFileTest, DeleteFile) {
  Put("a.tmp", "a");
  Put("b.tmp", "b");
  char name[16] = "a.tmp";
  EXPECT_EQ(DataFile::DeleteFile(name), 0);
  EXPECT_EQ(name[0], '\0');
  EXPECT_FALSE(fs::exists("a.tmp"));
  char missing[16] = "a.tmp";
  EXPECT_EQ(DataFile::DeleteFile(missing), 1);
  EXPECT_EQ(std::string(missing), "a.tmp");
  EXPECT_EQ(DataFile::DeleteFile(name), -1);
  EXPECT_EQ(DataFile::DeleteFile(static_cast<char*>(nullptr)), -1);

  std::string text = "b.tmp";
  EXPECT_EQ(DataFile::DeleteFile(&text), 0);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(fs::exists("b.tmp"));
  text = "b.tmp";
  EXPECT_EQ(DataFile::DeleteFile(&text), 1);
  EXPECT_EQ(text, "b.tmp");
  text.clear();
  EXPECT_EQ(DataFile::DeleteFile(&text), -1);
}

}  // namespace
}  // namespace tamiru
