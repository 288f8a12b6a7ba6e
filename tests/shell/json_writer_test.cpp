#include "shell/json_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tamiru {
namespace {

TEST(JsonWriterTest, NestedContainersAndEscapes) {
  JsonWriter json;
  json.BeginObject();
  json.Key("n");
  json.Int(-3);
  json.Key("list");
  json.BeginArray();
  json.Bool(true);
  json.Utf8("a\"b\\c\nd\x01");
  json.BeginObject();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  EXPECT_EQ(json.Text(), R"({"n": -3, "list": [true, "a\"b\\c\nd\u0001", {}]})");
}

TEST(JsonWriterTest, ShiftJisTextConvertsAndKeepsUndefinedBytes) {
  JsonWriter json;
  // "あ" (82 A0), the code page 932 wave dash (81 60), then 0x80 and 0xA0 which the code page
  // does not define, and a lead byte at the very end.
  json.ShiftJis("\x82\xA0\x81\x60x\x80\xA0\x82");
  EXPECT_EQ(json.Text(), "\"あ～x\\u0080\\u00a0\\u0082\"");
}

TEST(JsonWriterTest, DoublesReadBackExactly) {
  for (double value : {0.1, 1.0 / 3.0, 0.9, 1e-7, 123456789.25, -2.5}) {
    JsonWriter json;
    json.Double(value);
    EXPECT_EQ(std::strtod(json.Text().c_str(), nullptr), value) << json.Text();
  }
}

}  // namespace
}  // namespace tamiru
