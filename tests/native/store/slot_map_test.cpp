/*
 * Pins a map of slots kept as a string, where the position is the slot number and '1' means used.
 * Taking a slot fills the first '0' or else appends a '1', up to a maximum length. Freeing writes
 * '0' and keeps the length, so the numbers of other slots stay valid.
 */
#include "store/slot_map.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(SlotMap, UsedSlotsCountOnlyTheCharacterOne) {
  EXPECT_EQ(UsedSlots("101"), (std::vector<int>{0, 2}));
  EXPECT_EQ(UsedSlots("0x1 1"), (std::vector<int>{2, 4}));
  EXPECT_TRUE(UsedSlots("").empty());
}

TEST(SlotMap, TakeSlotFillsTheFirstHoleThenAppends) {
  struct Case {
    const char* before;
    int slot;
    const char* after;
  } cases[] = {
      {"", 0, "1"},
      {"101", 1, "111"},
      {"111", 3, "1111"},
      {"110", 2, "111"},
      {"x1", 2, "x11"},  // a character that is neither 0 nor 1 is not a free slot
      {"1010", 1, "1110"},
  };
  for (const Case& c : cases) {
    std::string map = c.before;
    EXPECT_EQ(TakeSlot(&map), c.slot) << c.before;
    EXPECT_EQ(map, c.after) << c.before;
  }
}

TEST(SlotMap, FullMapRefusesButAHoleInItIsStillUsed) {
  std::string full(kMaxSlotMapLength, '1');
  std::string map = full;
  EXPECT_EQ(TakeSlot(&map), kNoSlot);
  EXPECT_EQ(map, full);

  // Length alone does not make a map full; it refuses only when no '0' is left.
  map[150] = '0';
  EXPECT_EQ(TakeSlot(&map), 150);
  EXPECT_EQ(map, full);

  std::string almost(kMaxSlotMapLength - 1, '1');
  EXPECT_EQ(TakeSlot(&almost), static_cast<int>(kMaxSlotMapLength - 1));
  EXPECT_EQ(almost.size(), kMaxSlotMapLength);
}

TEST(SlotMap, FreeSlotWritesZeroAndNeverShrinks) {
  std::string map = "111";
  EXPECT_TRUE(FreeSlot(&map, 2));
  EXPECT_EQ(map, "110");
  EXPECT_EQ(TakeSlot(&map), 2);
  // Slot 3 is one past the end of a three-slot map.
  for (int slot : {-1, 3, 50}) {
    std::string same = "111";
    EXPECT_FALSE(FreeSlot(&same, slot)) << slot;
    EXPECT_EQ(same, "111");
  }
}

}  // namespace
}  // namespace velkor
