/*
 * MakeFileRegistry's file-backed Registry is tested on REGEDIT4 text files: strings and dwords are
 * read with escapes and code page 932 text, malformed or missing files read as unreadable, written
 * values read back and appear in the file in REGEDIT4 form, and a file it cannot parse or a named
 * pipe is never replaced. RegistryFileTest gives each test its own temporary folder plus a helper
 * that writes content there and opens a registry on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/registry.h"
#include "shell/registry_key.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

// Full key path as the Registry calls take it: hive name then subkeys, joined by single
// backslashes that the C++ literal doubles.
constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\velmorado\\tamiru";

class RegistryFileTest : public ::testing::Test {
 protected:
  // The file is written before MakeFileRegistry is called, so the registry sees the given content
  // from the start.
  std::unique_ptr<Registry> Open(std::string_view content) {
    std::string path = dir.WriteFile("user.reg", content);
    return MakeFileRegistry(path);
  }
  testing::TempDir dir;
};

TEST_F(RegistryFileTest, ReadsStringsAndDwordsAndTypes) {
  // Code page 932 text (0x83 0x5C is a katakana whose trail byte is a backslash), escapes,
  // names in another case, and a value of a third type.
  auto registry = Open(
      "REGEDIT4\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\velmorado\\tamiru]\r\n"
      "\"instpath\"=\"/games/\x83\x5C\\\\x\\\"q\"\r\n"
      "\"InstType\"=dword:0000002a\r\n"
      "\"blob\"=hex:01,02,\\\r\n  03\r\n");
  std::string text;
  uint32_t number = 0;
  EXPECT_EQ(registry->ReadString(kKey, "instpath", &text), RegistryResult::kOk);
  // The code page 932 pair arrives as UTF-8, the escaped backslash as one backslash, and the
  // escaped quote as a quote.
  EXPECT_EQ(text, "/games/ソ\\x\"q");
  // Value names match regardless of case: the file says InstType, the lookup says insttype.
  EXPECT_EQ(registry->ReadNumber(kKey, "insttype", &number), RegistryResult::kOk);
  EXPECT_EQ(number, 42u);
  // Reading a value as the other type, or a hex value as a string, gives kWrongType, whereas an
  // absent name or key gives kUnreadable.
  EXPECT_EQ(registry->ReadNumber(kKey, "instpath", &number), RegistryResult::kWrongType);
  EXPECT_EQ(registry->ReadString(kKey, "insttype", &text), RegistryResult::kWrongType);
  EXPECT_EQ(registry->ReadString(kKey, "blob", &text), RegistryResult::kWrongType);
  EXPECT_EQ(registry->ReadString(kKey, "CDPath", &text), RegistryResult::kUnreadable);
  EXPECT_EQ(registry->ReadString("HKEY_CURRENT_USER\\Other", "instpath", &text),
            RegistryResult::kUnreadable);
}

TEST_F(RegistryFileTest, MalformedFilesReadAsMissing) {
  // Empty text, no REGEDIT4 header, a value before any key, and an unclosed key line with an
  // unterminated string all read as kUnreadable for both value types.
  for (std::string_view content :
       {std::string_view(""), std::string_view("not a registry\r\n[x]\r\n"),
        std::string_view("REGEDIT4\r\n\"instpath\"=\"orphan\"\r\n"),
        std::string_view("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\velmorado\\tamiru\r\n"
                         "\"instpath\"=\"unterminated\r\n\"insttype\"=dword:xyz\r\n")}) {
    auto registry = Open(content);
    std::string text;
    uint32_t number = 0;
    EXPECT_EQ(registry->ReadString(kKey, "instpath", &text), RegistryResult::kUnreadable);
    EXPECT_EQ(registry->ReadNumber(kKey, "insttype", &number), RegistryResult::kUnreadable);
  }
  // A missing file too.
  auto registry = MakeFileRegistry(dir.Join("nothing/here.reg"));
  std::string text;
  EXPECT_EQ(registry->ReadString(kKey, "instpath", &text), RegistryResult::kUnreadable);
}

TEST_F(RegistryFileTest, WritesRoundTripAsRegedit4) {
  // The folder config/tamiru does not exist yet, yet the writes below succeed and the file appears
  // there.
  auto registry = MakeFileRegistry(dir.Join("config/tamiru/user.reg"));
  // kCurrentUser plus "Software\\velmorado" with subkey "tamiru" names the same key as kKey, so
  // writes through one path are read through the other.
  RegistryKey key(*registry, kCurrentUser, "Software\\velmorado");
  EXPECT_EQ(key.CreateSubkey("tamiru"), RegistryResult::kOk);
  ASSERT_EQ(registry->WriteString(kKey, "instpath", "/home/a b/ゲーム"), RegistryResult::kOk);
  ASSERT_EQ(registry->WriteString(kKey, "CDPath", "C:\\\"x\"/"), RegistryResult::kOk);
  ASSERT_EQ(registry->WriteNumber(kKey, "insttype", 2), RegistryResult::kOk);
  ASSERT_EQ(registry->WriteNumber(kKey, "insttype", 3), RegistryResult::kOk);  // replaces

  std::string text;
  uint32_t number = 0;
  EXPECT_EQ(key.ReadString("tamiru", "instpath", &text), RegistryResult::kOk);
  EXPECT_EQ(text, "/home/a b/ゲーム");
  EXPECT_EQ(key.ReadString("tamiru", "CDPath", &text), RegistryResult::kOk);
  EXPECT_EQ(text, "C:\\\"x\"/");
  EXPECT_EQ(key.ReadNumber("tamiru", "insttype", &number), RegistryResult::kOk);
  EXPECT_EQ(number, 3u);

  std::string file = testing::ReadFile(dir.Join("config/tamiru/user.reg"));
  // rfind from position 0 checks that the file starts with the header.
  EXPECT_EQ(file.rfind("REGEDIT4\r\n", 0), 0u);
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\velmorado\\tamiru]\r\n"), std::string::npos);
  // A dword is written as eight hex digits, so 3 becomes 00000003.
  EXPECT_NE(file.find("\"insttype\"=dword:00000003\r\n"), std::string::npos);
  // The path is stored in code page 932: ゲーム is 83 51 81 5B 83 80.
  EXPECT_NE(file.find("/home/a b/\x83\x51\x81\x5B\x83\x80\""), std::string::npos);
}

// A file that does not parse makes writes fail instead of replacing it, so content the registry
// cannot understand is never lost.
TEST_F(RegistryFileTest, NeverOverwritesAFileItCannotRead) {
  std::string path = dir.WriteFile("user.reg", "something else entirely");
  auto registry = MakeFileRegistry(path);
  EXPECT_NE(registry->WriteString(kKey, "instpath", "/x"), RegistryResult::kOk);
  EXPECT_EQ(testing::ReadFile(path), "something else entirely");

  // A named pipe in the file's place is neither waited on nor replaced.
  const std::string pipe = dir.Join("pipe.reg");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto piped = MakeFileRegistry(pipe);
  std::string text;
  // Reading must return kUnreadable without blocking on the pipe, and the write must not swap it
  // for a regular file, as is_fifo confirms.
  EXPECT_EQ(piped->ReadString(kKey, "instpath", &text), RegistryResult::kUnreadable);
  EXPECT_NE(piped->WriteString(kKey, "instpath", "/x"), RegistryResult::kOk);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
}  // namespace tamiru
