/*
 * Tests BacklogStore as a ring of 100 entries holding text and voice. Appends fill indices 0 to 99
 * and then overwrite the oldest. Newest, Oldest and InOrder report where the messages lie, and
 * Next and Previous step round the ring. Indices outside the ring give -1 or empty strings. Long
 * fields are cut without splitting a two-byte character. Clear starts again at index 0. The
 * helpers append numbered messages and read the texts back in InOrder order.
 */
#include "script/backlog_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamiru {
namespace {

std::string MessageText(int number) {
  return "message " + std::to_string(number);
}

// Appends messages 1..count; each odd message has a voice.
void AppendMessages(BacklogStore& store, int count) {
  for (int number = 1; number <= count; ++number) {
    // Message 1 gets voice "v1" and message 2 gets an empty voice, so both kinds are stored.
    store.Append(MessageText(number), number % 2 == 1 ? "v" + std::to_string(number) : "");
  }
}

std::vector<std::string> TextsInOrder(const BacklogStore& store) {
  std::vector<std::string> texts;
  for (int32_t index : store.InOrder()) {
    texts.push_back(store.Text(index));
  }
  return texts;
}

TEST(BacklogStoreTest, AnEmptyStoreHoldsNothing) {
  BacklogStore store;
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.Newest(), -1);
  EXPECT_EQ(store.Oldest(), -1);
  EXPECT_TRUE(store.InOrder().empty());
  EXPECT_EQ(store.Text(0), "");
  EXPECT_EQ(store.Voice(0), "");
}

TEST(BacklogStoreTest, ThreeMessagesFillTheFirstEntries) {
  BacklogStore store;
  AppendMessages(store, 3);
  EXPECT_EQ(store.Count(), 3);
  EXPECT_EQ(store.Oldest(), 0);
  EXPECT_EQ(store.Newest(), 2);
  EXPECT_EQ(store.InOrder(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(store.Text(1), "message 2");
  EXPECT_EQ(store.Voice(0), "v1");
  EXPECT_EQ(store.Voice(1), "");  // no voice
  EXPECT_EQ(store.Text(3), "");   // not written yet
}

// With 105 appends, messages 101 to 105 overwrite indices 0 to 4. Index 5, still holding message
// 6, becomes the oldest.
TEST(BacklogStoreTest, PastOneHundredTheOldestAreReplaced) {
  BacklogStore store;
  AppendMessages(store, 105);
  EXPECT_EQ(store.Count(), 100);
  EXPECT_EQ(store.Newest(), 4);
  EXPECT_EQ(store.Oldest(), 5);
  EXPECT_EQ(store.Text(0), "message 101");
  EXPECT_EQ(store.Voice(0), "v101");
  EXPECT_EQ(store.Text(4), "message 105");
  EXPECT_EQ(store.Text(5), "message 6");
  const std::vector<int32_t> order = store.InOrder();
  ASSERT_EQ(order.size(), 100u);
  EXPECT_EQ(order.front(), 5);
  // InOrder starts at index 5, so position 94 is index 99. Position 95 wraps to index 0.
  EXPECT_EQ(order[94], 99);
  EXPECT_EQ(order[95], 0);
  EXPECT_EQ(order.back(), 4);
}

TEST(BacklogStoreTest, OrderHoldsAcrossTheWrap) {
  // Counts around the points where the ring fills and wraps.
  for (int appended : {1, 99, 100, 101, 199, 200, 201, 250}) {
    SCOPED_TRACE(appended);
    BacklogStore store;
    AppendMessages(store, appended);
    // For example, with 250 appended, 100 are held, the newest is 49, the oldest is 50 and the
    // texts run from message 151 to 250.
    const int held = appended < 100 ? appended : 100;
    EXPECT_EQ(store.Count(), held);
    EXPECT_EQ(store.Newest(), (appended - 1) % 100);
    EXPECT_EQ(store.Oldest(), appended < 100 ? 0 : appended % 100);
    std::vector<std::string> expected;
    for (int number = appended - held + 1; number <= appended; ++number) {
      expected.push_back(MessageText(number));
    }
    EXPECT_EQ(TextsInOrder(store), expected);
  }
}

TEST(BacklogStoreTest, StepsGoRoundTheRingAndRefuseOtherIndices) {
  BacklogStore store;
  // These steps already wrap on an empty store, so they depend only on the index range, not on how
  // many entries are held.
  EXPECT_EQ(store.Next(0), 1);
  EXPECT_EQ(store.Next(98), 99);
  EXPECT_EQ(store.Next(99), 0);
  EXPECT_EQ(store.Previous(1), 0);
  EXPECT_EQ(store.Previous(0), 99);
  AppendMessages(store, 100);
  // Even with the ring full, indices outside 0 to 99, extremes included, give -1 for steps and
  // empty strings for fields.
  for (int32_t index : {-1, 100, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(store.Next(index), -1);
    EXPECT_EQ(store.Previous(index), -1);
    EXPECT_EQ(store.Text(index), "");
    EXPECT_EQ(store.Voice(index), "");
  }
}

TEST(BacklogStoreTest, LongTextsAndVoicesAreCutToTheirFields) {
  const std::string pair = "\x82\xA0";  // one two-byte character
  struct Case {
    std::string text;
    std::string voice;
    std::string storedText;
    std::string storedVoice;
  };
  // Text keeps at most 255 bytes and voice 63. In the third case, 254 'a' plus the pair makes 256
  // bytes, so the whole pair is dropped. In the fourth, 253 plus the pair fits exactly and only
  // the 'b' goes.
  const Case cases[] = {
      {std::string(300, 'a'), std::string(70, 'v'), std::string(255, 'a'), std::string(63, 'v')},
      {std::string(255, 'a'), std::string(63, 'v'), std::string(255, 'a'), std::string(63, 'v')},
      {std::string(254, 'a') + pair, std::string(62, 'v') + pair, std::string(254, 'a'),
       std::string(62, 'v')},
      {std::string(253, 'a') + pair + "b", std::string(61, 'v') + pair + "w",
       std::string(253, 'a') + pair, std::string(61, 'v') + pair},
  };
  BacklogStore store;
  for (const Case& c : cases) {
    store.Append(c.text, c.voice);
    SCOPED_TRACE(store.Newest());
    EXPECT_EQ(store.Text(store.Newest()), c.storedText);
    EXPECT_EQ(store.Voice(store.Newest()), c.storedVoice);
  }
}

TEST(BacklogStoreTest, ClearStartsAgainAtTheFirstEntry) {
  BacklogStore store;
  AppendMessages(store, 105);
  store.Clear();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.Newest(), -1);
  EXPECT_EQ(store.Oldest(), -1);
  EXPECT_TRUE(store.InOrder().empty());
  EXPECT_EQ(store.Text(4), "");
  EXPECT_EQ(store.Voice(0), "");

  // After Clear the first append lands at index 0 again, as on a new store.
  store.Append("after", "");
  EXPECT_EQ(store.Newest(), 0);
  EXPECT_EQ(store.Oldest(), 0);
  EXPECT_EQ(store.Text(0), "after");
  EXPECT_EQ(store.Voice(0), "");  // not the voice of message 101
  EXPECT_EQ(store.Text(1), "");
}

}  // namespace
}  // namespace tamiru
