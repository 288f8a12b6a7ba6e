#include "script/variable_store.h"

#include <gtest/gtest.h>

#include <string>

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
  // A new game's definitions are found afresh.
  store.AddNum("hp", 9);
  EXPECT_EQ(store.FindNum("hp")->value, 9);
}

TEST(VariableStoreTest, ManyVariablesKeepTheirOrderAndAreEachFound) {
  VariableStore store;
  for (int i = 0; i < 5000; ++i) {
    store.AddNum("n" + std::to_string(i), i);
    store.AddStr("s" + std::to_string(i), std::to_string(i));
    if (i % 1000 == 0)
      store.AddNum("n0", -1);  // a later definition of a name, never found
  }
  ASSERT_EQ(store.Nums().size(), 5005u);
  EXPECT_EQ(store.Nums()[1].name, "n0");
  EXPECT_EQ(store.Nums()[1].value, -1);
  EXPECT_EQ(store.Nums()[2].name, "n1");
  EXPECT_EQ(store.Strs()[4999].name, "s4999");
  for (int i = 0; i < 5000; ++i) {
    ASSERT_NE(store.FindNum("n" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(store.FindNum("n" + std::to_string(i))->value, i);
    EXPECT_EQ(store.FindStr("s" + std::to_string(i))->value, std::to_string(i));
  }
  EXPECT_EQ(store.FindNum("s1"), nullptr);
  EXPECT_EQ(store.FindStr("n1"), nullptr);
}

}  // namespace
}  // namespace tamiru
