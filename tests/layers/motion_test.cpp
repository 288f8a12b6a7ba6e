/*
 * Tests the keyword vocabulary, the motion table and the step reader that each motion carries.
 * Keyword tests check that Find and Name map between index and spelling in both directions, with
 * exact, case-sensitive, whole-name matching. Table tests check that Create numbers motions from 0
 * in creation order and that Find compares names byte for byte. They also check that AddItem drops
 * keywords outside 0..kCount-1 and that motions keep their addresses as the table grows. Reader
 * tests check that BeginStep and NextItem share one cursor stored in the Motion, so two readers of
 * the same motion cannot interleave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layers/motion.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

// The cases pin chosen indices to their spellings in both directions. The loop after them checks
// every index from 0 to kCount-1 as a round trip.
TEST(MotionKeywordTest, IndexTable) {
  struct Case {
    int32_t index;
    std::string_view name;
  };
  const Case cases[] = {
      {0, "X"},          {3, "XMIN"},   {17, "VZMAX"},  {26, "RVZ"},    {27, "W"},
      {44, "RVH"},       {45, "SX"},    {62, "RVSY"},   {63, "T"},      {71, "RVT"},
      {72, "A"},         {84, "VA"},    {107, "RVB"},   {108, "INDEX"}, {110, "ALIGNY"},
      {112, "PLAY2"},    {114, "VOL"},  {117, "VVOL"},  {118, "TIME"},  {119, "END"},
      {121, "REALTIME"}, {123, "WAIT"}, {124, "RWAIT"}, {125, "NONE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(K::Find(c.name), c.index) << c.name;
    EXPECT_EQ(K::Name(c.index), c.name) << c.index;
  }
  // Every spelling is distinct, so each finds its own index.
  for (int32_t i = 0; i < K::kCount; ++i)
    EXPECT_EQ(K::Find(K::Name(i)), i) << i;
  // Name returns an empty string for an index outside 0..kCount-1, on either side.
  EXPECT_EQ(K::Name(-1), "");
  EXPECT_EQ(K::Name(K::kCount), "");
}

TEST(MotionKeywordTest, MatchesWholeNameExactly) {
  // Lowercase, mixed case, a prefix, a longer name, leading or trailing spaces and the empty
  // string all return -1. Find neither folds case nor trims nor accepts a partial match.
  for (std::string_view name : {"x", "Xmin", "xmin", "XMI", "XMINN", "VX ", " X", ""}) {
    EXPECT_EQ(K::Find(name), -1) << '"' << name << '"';
  }
  EXPECT_EQ(K::Find("XMIN"), K::kXMin);
}

TEST(MotionTableTest, CreateAndFind) {
  MotionTable table;
  EXPECT_EQ(table.Find("fade"), -1);
  // Ids come out as 0, 1, 2 in creation order, and at(id).id holds the same number.
  EXPECT_EQ(table.Create("fade"), 0);
  EXPECT_EQ(table.Create("slide"), 1);
  EXPECT_EQ(table.Find("slide"), 1);
  EXPECT_EQ(table.Find("Slide"), -1);
  EXPECT_EQ(table.Find("slid"), -1);
  EXPECT_EQ(table.at(1).id, 1);
  EXPECT_EQ(table.at(1).name, "slide");
  // Names are Shift-JIS bytes compared as they are.
  EXPECT_EQ(table.Create("\x83\x82\x81[\x83V\x83\x87\x83\x93"), 2);
  EXPECT_EQ(table.Find("\x83\x82\x81[\x83V\x83\x87\x83\x93"), 2);
  EXPECT_EQ(table.size(), 3);
}

// A definition whose name already exists adds to that motion: the loader finds before it
// creates, and a second block's items follow the first block's.
TEST(MotionTableTest, SecondDefinitionOfANameAppends) {
  MotionTable table;
  table.Create("other");
  // Like a loader, the lambda calls Find first and Create only on -1. A repeated name therefore
  // adds items to the existing motion instead of creating a second one with the same name.
  auto define = [&table](std::string_view name, const std::vector<MotionItem>& items) {
    int32_t id = table.Find(name);
    if (id < 0)
      id = table.Create(name);
    for (const MotionItem& item : items)
      table.AddItem(id, item.step, item.keyword, item.value);
  };
  define("fade", {{0, K::kA, 0}, {1, K::kEnd, 0}});
  define("fade", {{0, K::kVA, 0.1}});
  // Only "other" and one "fade" exist. Items keep the order they were added, so the second block's
  // VA sits at index 2, after END.
  EXPECT_EQ(table.size(), 2);
  const Motion& fade = table.at(table.Find("fade"));
  ASSERT_EQ(fade.items.size(), 3u);
  EXPECT_EQ(fade.items[0].keyword, K::kA);
  EXPECT_EQ(fade.items[1].keyword, K::kEnd);
  EXPECT_EQ(fade.items[2].keyword, K::kVA);
  EXPECT_EQ(fade.items[2].value, 0.1);
}

TEST(MotionTableTest, AddItemRefusesKeywordsOutsideTheVocabulary) {
  MotionTable table;
  int32_t id = table.Create("m");
  // Both -1 and kCount are dropped silently. kNone lies inside the vocabulary and is kept, which
  // leaves one item out of three calls.
  table.AddItem(id, 0, -1, 5);
  table.AddItem(id, 0, K::kCount, 5);
  table.AddItem(id, 0, K::kNone, 5);
  ASSERT_EQ(table.at(id).items.size(), 1u);
  EXPECT_EQ(table.at(id).items[0].keyword, K::kNone);
}

// Objects keep plain pointers to their motions while scripts go on defining more.
TEST(MotionTableTest, MotionsStayInPlaceAsTheTableGrows) {
  MotionTable table;
  // The pointer is taken before 1000 more Creates. If it still equals &at(0) afterwards, the table
  // did not move the motion when it grew, as a plain reallocating vector would.
  Motion* first = &table.at(table.Create("first"));
  for (int i = 0; i < 1000; ++i)
    table.Create("m" + std::to_string(i));
  EXPECT_EQ(first, &table.at(0));
  EXPECT_EQ(first->name, "first");
}

TEST(MotionReaderTest, ReturnsTheItemsOfOneStepInTheOrderAdded) {
  Motion motion;
  // Step-0 items are interleaved with other steps, and a step of -1 is included. The reader must
  // therefore filter by step rather than rely on items being grouped.
  motion.items = {{0, K::kX, 1}, {1, K::kY, 2},  {0, K::kZ, 3},  {2, K::kA, 4},
                  {0, K::kW, 5}, {-1, K::kH, 6}, {1, K::kEnd, 0}};
  auto readStep = [&motion](int32_t step) {
    std::vector<int32_t> keywords;
    // BeginStep gives the first item of the step or null. NextItem continues from the motion's own
    // cursor until it returns null.
    for (const MotionItem* item = motion.BeginStep(step); item != nullptr; item = motion.NextItem())
      keywords.push_back(item->keyword);
    return keywords;
  };
  EXPECT_EQ(readStep(0), (std::vector<int32_t>{K::kX, K::kZ, K::kW}));
  EXPECT_EQ(readStep(1), (std::vector<int32_t>{K::kY, K::kEnd}));
  EXPECT_EQ(readStep(-1), (std::vector<int32_t>{K::kH}));
  // A step with no items returns null at once.
  EXPECT_TRUE(readStep(3).empty());
  EXPECT_EQ(motion.NextItem(), nullptr);  // an exhausted reader stays exhausted

  // A second user repositions the shared reader; the first one starts over with BeginStep.
  const MotionItem* first = motion.BeginStep(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(motion.BeginStep(2)->keyword, K::kA);
  EXPECT_EQ(motion.NextItem(), nullptr);
  EXPECT_EQ(motion.BeginStep(0)->keyword, K::kX);
  EXPECT_EQ(motion.NextItem()->keyword, K::kZ);
}

}  // namespace
}  // namespace tamiru
