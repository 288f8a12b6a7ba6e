// Runs the tamiru-pack binary (TAMIRU_PACK_BINARY) on files in a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "resources/data_file.h"
#include "resources/pack_archive.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;

using testing::ProcessResult;

// Reads a whole file through the test support helper, so the archive's raw bytes and each
// extracted file can be compared as strings.
std::string Get(const fs::path& path) {
  return testing::ReadFile(path.string());
}

// A fresh directory for each test, in which the tool runs.
class PackToolTest : public ::testing::Test {
 protected:
  // The binary path goes first as argv[0]. The working directory is the scratch directory, so
  // relative arguments such as "data.cab" and "in/a.txt" resolve inside it.
  ProcessResult Run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {TAMIRU_PACK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    testing::ProcessOptions options;
    options.workingDir = dir.path();
    return testing::RunProcess(argv, options);
  }

  void Put(const std::string& relative, const std::string& bytes) const {
    dir.WriteFile(relative, bytes);
  }

  // A failure is reported on exactly one line of standard error, with the tool's prefix.
  static void ExpectOneErrorLine(const ProcessResult& result) {
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the prefix.
    EXPECT_EQ(result.err.rfind("tamiru-pack: ", 0), 0u) << result.err;
    // Exactly one newline means one line. Two messages, or a message without its newline, both
    // fail.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }

  testing::TempDir dir;
  // Declared after dir, so it is initialised from a directory that already exists.
  const fs::path root = dir.path();
};

TEST_F(PackToolTest, CreateListExtractRoundTripInEveryVersion) {
  struct File {
    std::string name;
    std::string data;
  };
  // The names and contents cover CRLF text kept as is, NUL bytes (the length 8 keeps them in the
  // string), an empty file, and a name whose second byte is 0x5C (the ASCII backslash), which
  // extract must still write as one file in out.
  const std::vector<File> files = {{"script.txt", "line 1\r\nline 2\r\n"},
                                   {"Click.WAV", std::string("RIFF\0\0\0\0", 8)},
                                   {"empty.ogg", ""},
                                   {"\x95\x5c.png", "a name whose second byte is 0x5C"}};
  for (const File& file : files) {
    Put("in/" + file.name, file.data);
  }
  struct Case {
    std::vector<std::string> versionArgs;
    std::string magic;
    size_t entrySize;
  };
  // Entry sizes are 72, 76 and 268 for versions 1 to 3. With no --version the tool must write
  // version 3.
  for (const Case& c :
       {Case{{"--version", "1"}, "PackDat1", 72}, Case{{"--version", "2"}, "PackDat2", 76},
        Case{{"--version", "3"}, "PackDat3", 268}, Case{{}, "PackDat3", 268}}) {
    SCOPED_TRACE(c.magic + (c.versionArgs.empty() ? " by default" : ""));
    // Clears what the previous case extracted, so the directory count below sees only this case's
    // files.
    fs::remove_all(root / "out");
    std::vector<std::string> create = {"create"};
    create.insert(create.end(), c.versionArgs.begin(), c.versionArgs.end());
    create.push_back("data.cab");
    for (const File& file : files) {
      create.push_back("in/" + file.name);
    }
    ProcessResult created = Run(create);
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.err, "");
    EXPECT_EQ(Get(root / "data.cab").substr(0, 8), c.magic);

    ProcessResult listed = Run({"list", "data.cab"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    std::string expected = "name\toffset\tsize\tstoredSize\n";
    // Data starts after the 12-byte header and the entry table, and each file follows the one
    // before. For version 1 with four files: 12 + 4 * 72 = 300 for script.txt (16 bytes), 316 for
    // Click.WAV, 324 for empty.ogg and again 324 for the last file.
    size_t offset = 12 + files.size() * c.entrySize;
    for (const File& file : files) {
      const std::string size = std::to_string(file.data.size());
      // No file is compressed, so size and storedSize print the same number.
      expected += file.name + "\t" + std::to_string(offset) + "\t" + size + "\t" + size + "\n";
      offset += file.data.size();
    }
    EXPECT_EQ(listed.out, expected);

    ProcessResult extracted = Run({"extract", "data.cab", "out"});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
    size_t count = 0;
    for (const File& file : files) {
      EXPECT_EQ(Get(root / "out" / file.name), file.data) << file.name;
      ++count;
    }
    // Exactly one file per entry, so extract leaves nothing extra, such as temporary files.
    EXPECT_EQ(static_cast<size_t>(
                  std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator())),
              count);

    // The game finds the entries in what the tool made.
    DataFile loaded(nullptr);
    // No file is written at this path. The test expects the bytes of the Click.WAV entry of
    // data.cab in the same directory, reached through a lower-case name.
    ASSERT_EQ(loaded.OpenData((root / "data" / "bgm" / "click.wav").string()), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded.Data()), loaded.Size()),
              files[1].data);
  }
}

TEST_F(PackToolTest, ExtractDefaultsToTheCurrentDirectory) {
  Put("in/a.txt", "a");
  ASSERT_EQ(Run({"create", "pack.cab", "in/a.txt"}).exitCode, 0);
  // Without a directory argument, entries land in the working directory.
  ProcessResult extracted = Run({"extract", "pack.cab"});
  ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
  EXPECT_EQ(Get(root / "a.txt"), "a");
}

TEST_F(PackToolTest, ExtractWritesEveryNameCreateAccepts) {
  // The longest name version 3 holds is also the longest a directory holds here: there is no
  // room for a suffix on it.
  const std::string longest(255, 'n');
  Put("in/" + longest, "long");
  Put("in/a.txt", "a");
  ASSERT_EQ(Run({"create", "all.cab", "in/a.txt", "in/" + longest}).exitCode, 0);
  ProcessResult extracted = Run({"extract", "all.cab", "out"});
  ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
  EXPECT_EQ(Get(root / "out" / "a.txt"), "a");
  EXPECT_EQ(Get(root / "out" / longest), "long");
  // Nothing else is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator()), 2);

  // A file of the archive's name is replaced whole, also at the longest name.
  Put("out/" + longest, "old contents, longer than the new");
  // The old contents are longer than "long", so a write that kept the old file's tail would fail
  // the check below.
  ASSERT_EQ(Run({"extract", "all.cab", "out"}).exitCode, 0);
  EXPECT_EQ(Get(root / "out" / longest), "long");
}

TEST_F(PackToolTest, ExtractChecksEveryEntryBeforeItWritesAny) {
  Put("in/a.txt", "a");
  Put("in/b.txt", "b");
  ASSERT_EQ(Run({"create", "ab.cab", "in/a.txt", "in/b.txt"}).exitCode, 0);
  // The second entry's place is taken by a directory: the first is not written either.
  fs::create_directories(root / "out" / "b.txt");
  ProcessResult result = Run({"extract", "ab.cab", "out"});
  EXPECT_EQ(result.exitCode, 1);
  ExpectOneErrorLine(result);
  // The error names the path that blocked the extraction.
  EXPECT_NE(result.err.find("out/b.txt"), std::string::npos) << result.err;
  // The error is about b.txt, yet a.txt is absent too, so every entry was checked before any was
  // written.
  EXPECT_FALSE(fs::exists(root / "out" / "a.txt"));
}

TEST_F(PackToolTest, CreateRefusesNamesLongerThanTheVersionAllows) {
  const std::string name63(63, 'n');
  const std::string name64(64, 'n');
  Put("in/" + name63, "63");
  Put("in/" + name64, "64");
  struct Case {
    const char* version;
    const std::string& name;
    bool accepted;
  };
  // Version 1 takes 63 bytes but not 64, version 2 refuses 64 as well, and version 3 takes 64.
  for (const Case& c : {Case{"1", name63, true}, Case{"1", name64, false}, Case{"2", name64, false},
                        Case{"3", name64, true}}) {
    SCOPED_TRACE(std::string("version ") + c.version + ", " + std::to_string(c.name.size()));
    // Removes the previous case's archive so the check that nothing was created is meaningful.
    fs::remove(root / "a.cab");
    ProcessResult result = Run({"create", "--version", c.version, "a.cab", "in/" + c.name});
    if (c.accepted) {
      EXPECT_EQ(result.exitCode, 0) << result.err;
      continue;
    }
    EXPECT_EQ(result.exitCode, 1);
    ExpectOneErrorLine(result);
    // The message must give the limit, 63.
    EXPECT_NE(result.err.find("63"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(root / "a.cab"));
  }
}

TEST_F(PackToolTest, CreateFailures) {
  Put("x/A.txt", "upper");
  Put("y/a.txt", "lower");
  fs::create_directories(root / "dir");
  ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);  // nothing ever writes to it
  // The inputs cover a missing file, a directory, a FIFO, two names that differ only in case, and
  // an output path whose directory does not exist. Each must fail with status 1 and leave no
  // archive.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"create", "a.cab", "missing.txt"},
        std::vector<std::string>{"create", "a.cab", "dir"},
        std::vector<std::string>{"create", "a.cab", "pipe"},
        std::vector<std::string>{"create", "a.cab", "x/A.txt", "y/a.txt"},
        std::vector<std::string>{"create", "no-such-dir/a.cab", "x/A.txt"}}) {
    SCOPED_TRACE(args.back());
    ProcessResult result = Run(args);
    EXPECT_EQ(result.exitCode, 1);
    ExpectOneErrorLine(result);
    EXPECT_FALSE(fs::exists(root / "a.cab"));
  }
}

TEST_F(PackToolTest, ExtractNeverWritesOutsideTheDirectory) {
  for (const std::string name : {"..", ".", "../evil.txt", "sub/evil.txt", "sub\\evil.txt"}) {
    SCOPED_TRACE(name);
    // Built in-process with the library rather than with the tool's create. The entry "good.txt"
    // comes first, so its absence afterwards shows the bad name stopped extraction before anything
    // was written.
    const std::vector<PackInput> inputs = {{"good.txt", "good"}, {name, "evil"}};
    PackBuildResult built = BuildPackArchive(PackVersion::k3, inputs);
    ASSERT_TRUE(built.bytes) << built.error;
    Put("bad.cab", *built.bytes);
    ProcessResult result = Run({"extract", "bad.cab", "out"});
    EXPECT_EQ(result.exitCode, 1);
    ExpectOneErrorLine(result);
    EXPECT_FALSE(fs::exists(root / "out" / "good.txt"));
    // ".." resolves to the scratch root, so this is where an escaping write would land.
    EXPECT_FALSE(fs::exists(root / "evil.txt"));
  }
}

TEST_F(PackToolTest, MalformedArchivesAreErrors) {
  PackBuildResult built = BuildPackArchive(PackVersion::k2, std::vector<PackInput>{{"a", "abc"}});
  ASSERT_TRUE(built.bytes);
  std::string countTooLarge = *built.bytes;
  // Header byte 8 is raised to 2 while only one entry follows.
  countTooLarge[8] = 2;
  std::string storedTooLarge = *built.bytes;
  // The byte 64 + 8 into the first entry (after the 12-byte header) is raised to 4, beyond the 3
  // data bytes the archive holds.
  storedTooLarge[12 + 64 + 8] = 4;
  Put("text.cab", "just some text, no archive");
  Put("count.cab", countTooLarge);
  Put("stored.cab", storedTooLarge);
  // The magic alone, with no count or entries after it.
  Put("short.cab", "PackDat2");
  fs::create_directories(root / "dir.cab");
  ASSERT_EQ(mkfifo((root / "pipe.cab").c_str(), 0600), 0);
  for (const char* archive :
       {"text.cab", "count.cab", "stored.cab", "short.cab", "dir.cab", "pipe.cab", "missing.cab"}) {
    for (const char* command : {"list", "extract"}) {
      SCOPED_TRACE(std::string(command) + " " + archive);
      std::vector<std::string> args = {command, archive};
      if (args[0] == "extract") {
        args.push_back("out");
      }
      ProcessResult result = Run(args);
      EXPECT_EQ(result.exitCode, 1);
      // Even list prints nothing on failure, not even its header row.
      EXPECT_EQ(result.out, "");
      ExpectOneErrorLine(result);
      EXPECT_FALSE(fs::exists(root / "out" / "a"));
    }
  }
}

TEST_F(PackToolTest, UsageErrorsAndHelp) {
  Put("f.txt", "f");
  // Each of these must fail with status 2 (1 is for failures at run time). "--version 4" is an
  // unknown version, and "--version 3 a.cab" has no inputs.
  const std::vector<std::vector<std::string>> usageErrors = {
      {},
      {"frobnicate"},
      {"create"},
      {"create", "a.cab"},
      {"create", "--version"},
      {"create", "--version", "4", "a.cab", "f.txt"},
      {"create", "--version", "3", "a.cab"},
      {"list"},
      {"list", "a.cab", "b.cab"},
      {"extract"},
      {"extract", "a.cab", "out", "more"},
  };
  for (const std::vector<std::string>& args : usageErrors) {
    SCOPED_TRACE(::testing::PrintToString(args));
    ProcessResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err.rfind("tamiru-pack: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
    // A usage error creates no archive, even when the output name was given.
    EXPECT_FALSE(fs::exists(root / "a.cab"));
  }
  ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Help goes to standard output with status 0, unlike usage errors, which go to standard error.
  EXPECT_EQ(help.out.rfind("usage: tamiru-pack create", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace tamiru
