// The player's aids file: what it holds is read back, and what it does not understand is
// passed over rather than taken for a choice.
#include "records/aids_file.h"

#include <gtest/gtest.h>

namespace tamiru {
namespace {

TEST(AidsFileTest, ReadsWhatItUnderstands) {
  const struct {
    const char* text;
    AidsChoice choice;
  } cases[] = {
      {"", {false, false}},
      {"voice=on\n", {true, false}},
      {" voice = on \r\nclipboard=on\r\n", {true, true}},
      {"clipboard=on\nvoice=off", {false, true}},
      {"voice=yes\nclipboard=1\n", {false, false}},
      {"# voice=on\nvolume=on\n=on\nvoice\n", {false, false}},
      {"voice=on\nvoice=off\n", {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseAids(c.text), c.choice);
  }
  for (const AidsChoice choice : {AidsChoice{true, false}, AidsChoice{false, true}})
    EXPECT_EQ(ParseAids(FormatAids(choice)), choice);
}

}  // namespace
}  // namespace tamiru
