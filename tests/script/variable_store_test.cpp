#include "script/variable_store.h"

#include <gtest/gtest.h>

namespace tamiru {
namespace {

TEST(VariableStoreTest, LookupsTakeTheFirstExactNameOfTheirKind) {
  VariableStore store;
  store.AddNum("hp", 1);
  store.AddNum("hp", 2);  // the commands refuse this; the store keeps order regardless
  store.AddStr("hp", "text");
  store.AddNum("\x82\xA0", 3);  // a two-byte name

  ASSERT_NE(store.FindNum("hp"), nullptr);
  EXPECT_EQ(store.FindNum("hp")->value, 1);
  EXPECT_EQ(store.FindStr("hp")->value, "text");
  EXPECT_EQ(store.FindNum("\x82\xA0")->value, 3);
  EXPECT_EQ(store.FindNum("HP"), nullptr);  // case-sensitive
  EXPECT_EQ(store.FindNum("h"), nullptr);   // whole names only
  EXPECT_EQ(store.FindNum("hp2"), nullptr);
  EXPECT_EQ(store.FindStr("\x82\xA0"), nullptr);

  store.FindNum("hp")->value = 5;  // VarSet writes through the found record
  const VariableStore& view = store;
  EXPECT_EQ(view.FindNum("hp")->value, 5);
  EXPECT_EQ(view.Nums().size(), 3u);

  store.Clear();
  EXPECT_EQ(store.FindNum("hp"), nullptr);
  EXPECT_EQ(store.FindStr("hp"), nullptr);
  EXPECT_TRUE(store.Strs().empty());
}

}  // namespace
}  // namespace tamiru
