// The tail of a save: the story's variables and the place of an open choice menu, behind the
// record.
#include "records/save_tail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tamiru {
namespace {

// The CRC-32 of zip and PNG: "123456789" gives CBF43926.
TEST(SaveTailTest, ChecksumIsTheUsualCrc32) {
  const std::string text = "123456789";
  EXPECT_EQ(SaveTail::Crc32(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
            0xCBF43926u);
}

TEST(SaveTailTest, VariablesComeBackExactlyAndInOrder) {
  VariableStore saved;
  saved.AddNum("route", 2);
  saved.AddNum("tiny", 1e-300);
  saved.AddNum("minus zero", -0.0);
  saved.AddNum("\x82\xA0", 0.1 + 0.2);  // a Shift-JIS name
  saved.AddNum("route", 7);             // a second definition: kept, never found
  saved.AddStr("heroine", "\x82\xD0\x82\xC8\x82\xBD");
  saved.AddStr("empty", "");
  const std::vector<uint8_t> tail = SaveTail::Serialize(saved, 123);

  VariableStore read;
  read.AddNum("left over", 1);
  int32_t line = -1;
  std::string why;
  ASSERT_EQ(SaveTail::Deserialize(tail, &read, &line, &why), SaveTail::Read::kRead) << why;
  EXPECT_EQ(line, 123);
  ASSERT_EQ(read.Nums().size(), saved.Nums().size());
  for (size_t i = 0; i < saved.Nums().size(); ++i) {
    EXPECT_EQ(read.Nums()[i].name, saved.Nums()[i].name);
    EXPECT_EQ(std::signbit(read.Nums()[i].value), std::signbit(saved.Nums()[i].value));
    EXPECT_EQ(read.Nums()[i].value, saved.Nums()[i].value);
  }
  EXPECT_EQ(read.FindNum("route")->value, 2);
  ASSERT_EQ(read.Strs().size(), 2u);
  EXPECT_EQ(read.FindStr("heroine")->value, "\x82\xD0\x82\xC8\x82\xBD");
  EXPECT_EQ(read.FindStr("empty")->value, "");

  // No variables at all is a tail too.
  ASSERT_EQ(SaveTail::Deserialize(SaveTail::Serialize(VariableStore(), 0), &read, &line, &why),
            SaveTail::Read::kRead);
  EXPECT_TRUE(read.Nums().empty());
}

TEST(SaveTailTest, AnythingButAWholeTailGivesNoVariables) {
  VariableStore saved;
  saved.AddNum("route", 2);
  saved.AddStr("name", "text");
  const std::vector<uint8_t> good = SaveTail::Serialize(saved, 9);
  // Sets the checksum of a tail whose body was changed, so that the body's own checks are met.
  auto rechecked = [](std::vector<uint8_t> tail) {
    const uint32_t crc = SaveTail::Crc32(std::span(tail).subspan(16));
    for (int i = 0; i < 4; ++i)
      tail[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    return tail;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    SaveTail::Read result;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing", {}, SaveTail::Read::kNone});
  cases.push_back({"other bytes", {'e', 'x', 't', 'r', 'a'}, SaveTail::Read::kDamaged});
  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  cases.push_back({"another version", changed(4, 2), SaveTail::Read::kDamaged});
  cases.push_back({"a byte of the body changed", changed(good.size() - 1, 'X'),
                   SaveTail::Read::kDamaged});
  cases.push_back(
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3), SaveTail::Read::kDamaged});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"a byte more", longer, SaveTail::Read::kDamaged});
  // Counts and lengths beyond the bytes there are, with the checksum right.
  cases.push_back({"too many numbers", rechecked(changed(20, 0xFF)), SaveTail::Read::kDamaged});
  cases.push_back({"a name longer than the tail", rechecked(changed(24, 0xFF)),
                   SaveTail::Read::kDamaged});
  std::vector<uint8_t> trailing = good;
  trailing.push_back(1);
  trailing[8] = static_cast<uint8_t>(trailing[8] + 1);  // the body's length
  cases.push_back({"bytes after the variables", rechecked(trailing), SaveTail::Read::kDamaged});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VariableStore read;
    read.AddNum("left over", 1);
    int32_t line = -1;
    std::string why;
    EXPECT_EQ(SaveTail::Deserialize(c.bytes, &read, &line, &why), c.result);
    EXPECT_TRUE(read.Nums().empty());
    EXPECT_TRUE(read.Strs().empty());
    EXPECT_EQ(line, 0);
    EXPECT_EQ(why.empty(), c.result != SaveTail::Read::kDamaged) << why;
  }
}

}  // namespace
}  // namespace tamiru
