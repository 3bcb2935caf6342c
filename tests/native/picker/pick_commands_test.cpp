/*
 * Pins the mapping between menu command identifiers and the fields they stand for.
 * DecodePickCommand turns an identifier into a table, slot and field, and PickCommandId goes the
 * other way, so most tests run both and expect to arrive where they began. The last test carries a
 * decoded target on to PickFieldText, which finds the string in a CInfoStore.
 */
#include "picker/pick_commands.h"

#include <gtest/gtest.h>

#include "store/info_store.h"

namespace velkor {
namespace {

struct IdCase {
  unsigned id;
  PickTable table;
  int slot;
  int field;
};

// An identifier is the table's base plus slot times fields per slot plus field. For 40116 that is
// 40100 + 1 * 10 + 6, and for 40039 it is 40000 + 19 * 2 + 1.
TEST(PickCommands, KnownIdentifiersNameTheirField) {
  const IdCase cases[] = {
      {40000, PickTable::kLogin, 0, 0},     {40006, PickTable::kLogin, 3, 0},
      {40007, PickTable::kLogin, 3, 1},     {40039, PickTable::kLogin, 19, 1},
      {40100, PickTable::kPersonal, 0, 0},  {40116, PickTable::kPersonal, 1, 6},
      {40199, PickTable::kPersonal, 9, 9},  {40203, PickTable::kWallet, 1, 1},
      {40204, PickTable::kWallet, 2, 0},    {40219, PickTable::kWallet, 9, 1},
      {40300, PickTable::kNote, 0, 0},      {40349, PickTable::kNote, 49, 0},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id);
    PickTarget t;
    ASSERT_TRUE(DecodePickCommand(c.id, &t));
    EXPECT_EQ(t.table, c.table);
    EXPECT_EQ(t.slot, c.slot);
    EXPECT_EQ(t.field, c.field);
    EXPECT_EQ(PickCommandId(c.table, c.slot, c.field), c.id);
  }
}

TEST(PickCommands, EveryFieldHasItsOwnIdentifierInsideTheBlock) {
  // One flag per identifier, both ends of the block included. The range assertions below must come
  // before the lookup, because the identifier is used as an index here.
  bool seen[kPickLastCommand - kPickFirstCommand + 1] = {};
  for (const PickTableLayout& layout : kPickLayouts) {
    for (int slot = 0; slot < layout.slots; ++slot) {
      for (int field = 0; field < layout.fields; ++field) {
        const unsigned id = PickCommandId(layout.table, slot, field);
        ASSERT_GE(id, kPickFirstCommand);
        ASSERT_LE(id, kPickLastCommand);
        EXPECT_FALSE(seen[id - kPickFirstCommand]) << id;
        seen[id - kPickFirstCommand] = true;
        PickTarget t;
        ASSERT_TRUE(DecodePickCommand(id, &t));
        EXPECT_TRUE(t.table == layout.table && t.slot == slot && t.field == field) << id;
      }
    }
  }
}

TEST(PickCommands, IdentifiersOutsideTheTablesDecodeToNothing) {
  // 40040, 40220 and 40350 lie one past the last login, wallet and note; 40099 and 40299 lie just
  // below a table's base.
  for (unsigned id : {0u, 39999u, 40040u, 40099u, 40220u, 40299u, 40350u, 32772u}) {
    PickTarget t;
    EXPECT_FALSE(DecodePickCommand(id, &t)) << id;
  }
  // PickCommandId answers 0 for a slot or field outside its table, and the loop above shows that 0
  // decodes to nothing.
  EXPECT_EQ(PickCommandId(PickTable::kLogin, 20, 0), 0u);
  EXPECT_EQ(PickCommandId(PickTable::kWallet, 0, 2), 0u);
  EXPECT_EQ(PickCommandId(PickTable::kNote, 50, 0), 0u);
  EXPECT_EQ(PickCommandId(PickTable::kPersonal, -1, 0), 0u);
}

TEST(PickCommands, FieldTextIsTheStoredFieldAfterTheName) {
  CInfoStore store;
  store.logins[3] = {"Mail", "bob", "pw3"};
  store.wallet[1].name = "Card";
  store.wallet[1].cardNumber = "4111";
  store.wallet[1].password = "w1";
  store.personal[1].name = "Me";
  store.personal[1].fields[6] = "010-1234";
  struct {
    unsigned id;
    // Pointers are compared, not texts, so PickFieldText has to return the string inside the
    // store; an equal copy would fail.
    const std::string* expected;
  } cases[] = {
      {40006, &store.logins[3].user},     {40007, &store.logins[3].password},
      {40202, &store.wallet[1].cardNumber}, {40203, &store.wallet[1].password},
      {40116, &store.personal[1].fields[6]},
  };
  for (const auto& c : cases) {
    PickTarget t;
    ASSERT_TRUE(DecodePickCommand(c.id, &t));
    EXPECT_EQ(PickFieldText(store, t), c.expected) << c.id;
  }
  PickTarget note;
  // A note identifier decodes, yet the store yields no text for it, so callers must expect null.
  ASSERT_TRUE(DecodePickCommand(40301, &note));
  EXPECT_EQ(PickFieldText(store, note), nullptr);
}

}  // namespace
}  // namespace velkor
