/*
 * Checks the menu tree that BuildPickMenu makes from a CInfoStore and a list of note names. Each
 * named record becomes a submenu whose items carry a label and a command identifier, and the notes
 * follow as one further submenu in the personal menu. The identifiers are written out as numbers
 * here, so a change to the numbering in pick_commands.h shows up in these tests too.
 */
#include "picker/pick_menu_model.h"

#include <gtest/gtest.h>

#include "picker/pick_commands.h"
#include "store/info_store.h"

namespace velkor {
namespace {

// Gives "note0", "note1" and so on; none is empty, so the list has no early end for the menu
// builder.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("note" + std::to_string(i));
  return names;
}

// The size assertion guards the indexing below it. It leaves only this helper when it fails, so
// the calling test still runs on.
void ExpectSubmenu(const PickMenuItem& sub, const std::string& title,
                   const std::vector<std::pair<std::string, unsigned>>& items) {
  EXPECT_TRUE(sub.IsSubmenu());
  EXPECT_EQ(sub.text, title);
  ASSERT_EQ(sub.items.size(), items.size()) << title;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(sub.items[i].text, items[i].first) << title << " " << i;
    EXPECT_EQ(sub.items[i].id, items[i].second) << title << " " << i;
    EXPECT_FALSE(sub.items[i].IsSubmenu());
  }
}

TEST(PickMenuModel, LoginInSlotThreeIsOneSubmenuOfItsTwoFields) {
  CInfoStore store;
  store.logins[3] = {"Mail", "bob", "secret"};
  // Three note names are passed in, yet the menu has one entry, because a login menu takes no
  // notes. Slot 3 starts at 40000 + 3 * 2 = 40006.
  const auto menu = BuildPickMenu(PickMenuKind::kLogin, store, Names(3));
  ASSERT_EQ(menu.size(), 1u);
  ExpectSubmenu(menu[0], "Mail", {{"用户名", 40006}, {"密码", 40007}});
}

TEST(PickMenuModel, WalletSlotTwo) {
  CInfoStore store;
  store.wallet[2].name = "Visa";
  const auto menu = BuildPickMenu(PickMenuKind::kWallet, store, {});
  ASSERT_EQ(menu.size(), 1u);
  ExpectSubmenu(menu[0], "Visa", {{"信用卡号码", 40204}, {"密码", 40205}});
}

TEST(PickMenuModel, PersonalRecordListsEveryLabelEvenForEmptyFields) {
  CInfoStore store;
  store.personal[0].name = "Home";
  store.personal[0].fields[0] = "Wang";  // the birthday (field 1) stays empty
  store.personal[4].name = "Work";
  const auto menu = BuildPickMenu(PickMenuKind::kPersonal, store, {});
  ASSERT_EQ(menu.size(), 2u);
  std::vector<std::pair<std::string, unsigned>> home, work;
  for (int f = 0; f < 10; ++f) {
    // Ten identifiers belong to each personal slot, so slot 0 starts at 40100 and slot 4 at 40100
    // + 4 * 10 = 40140. Empty fields keep their item, which keeps label and identifier in step.
    home.push_back({kPersonalLabels[f], 40100u + f});
    work.push_back({kPersonalLabels[f], 40140u + f});
  }
  ExpectSubmenu(menu[0], "Home", home);
  ExpectSubmenu(menu[1], "Work", work);
  EXPECT_EQ(menu[0].items[1].text, "生日");
}

TEST(PickMenuModel, SlotsKeepTheirOrderAndHolesAreSkipped) {
  CInfoStore store;
  // Filled out of order on purpose of the check: the menu follows slot numbers, not the order of
  // assignment.
  store.logins[7] = {"B", "", ""};
  store.logins[0] = {"A", "", ""};
  store.logins[19] = {"C", "", ""};
  const auto menu = BuildPickMenu(PickMenuKind::kLogin, store, {});
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].text, "A");
  EXPECT_EQ(menu[1].text, "B");
  // The identifier comes from the store slot, not from the place in the menu: "B" is second in the
  // menu but sits in slot 7, hence 40000 + 7 * 2 = 40014. Numbering by menu place would pick
  // another record.
  EXPECT_EQ(menu[1].items[0].id, 40014u);
  EXPECT_EQ(menu[2].text, "C");
  EXPECT_EQ(menu[2].items[1].id, 40039u);
}

TEST(PickMenuModel, NotesOnlyGiveOneNotesSubmenu) {
  CInfoStore store;
  const auto menu = BuildPickMenu(PickMenuKind::kPersonal, store, {"a", "b"});
  ASSERT_EQ(menu.size(), 1u);
  ExpectSubmenu(menu[0], "自定义信息", {{"a", 40300}, {"b", 40301}});
}

TEST(PickMenuModel, NotesStopAtFiftyAndAtTheFirstEmptyName) {
  CInfoStore store;
  store.personal[9].name = "Last";
  auto menu = BuildPickMenu(PickMenuKind::kPersonal, store, Names(60));
  // One submenu for the record and one for the notes, with the notes last. Of the 60 names 50 are
  // kept, so the last identifier is 40300 + 49 = 40349.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].text, "Last");
  ASSERT_EQ(menu[1].items.size(), 50u);
  EXPECT_EQ(menu[1].items[49].text, "note49");
  EXPECT_EQ(menu[1].items[49].id, 40349u);

  std::vector<std::string> gap = {"x", "y", "", "z"};
  menu = BuildPickMenu(PickMenuKind::kPersonal, store, gap);
  ASSERT_EQ(menu.size(), 2u);
  // "z" is lost although it has a name, since the list ends at the first empty one. The submenu
  // count stays 2 because "Last" is still in the store.
  EXPECT_EQ(menu[1].items.size(), 2u);
  // An empty first name means no notes at all.
  menu = BuildPickMenu(PickMenuKind::kPersonal, store, {"", "z"});
  EXPECT_EQ(menu.size(), 1u);
}

TEST(PickMenuModel, EmptyKindsShowNothing) {
  CInfoStore store;
  // Notes belong to the personal menu only; other kinds ignore them.
  store.personal[0].name = "P";
  EXPECT_TRUE(BuildPickMenu(PickMenuKind::kLogin, store, Names(2)).empty());
  EXPECT_TRUE(BuildPickMenu(PickMenuKind::kWallet, store, Names(2)).empty());
  // A fresh store is needed, as the first one holds a personal record and would give a menu.
  CInfoStore empty;
  EXPECT_TRUE(BuildPickMenu(PickMenuKind::kPersonal, empty, {}).empty());
  // A record with an empty name counts as an empty slot, whatever its fields hold.
  empty.logins[0].user = "orphan";
  EXPECT_TRUE(BuildPickMenu(PickMenuKind::kLogin, empty, {}).empty());
}

}  // namespace
}  // namespace velkor
