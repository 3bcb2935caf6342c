#include "editor/cell_edit_core.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(CellEditCoreTest, DefaultNameAppendsOneUntilUnique) {
  const std::string base = "未命名";
  struct Case {
    std::vector<std::string> names;
    std::string expected;
  } cases[] = {
      {{}, base},
      {{"", "x"}, base},
      {{base}, base + "1"},
      {{base + "1", base}, base + "11"},
      {{base, base + "11"}, base + "1"},
      // byte-wise: a longer name that starts with the base is no clash
      {{base + "2", "未命名 "}, base},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeDefaultName(base, c.names), c.expected);
}

TEST(CellEditCoreTest, MaskShowsOneStarPerByteAndEmptyNameBecomesUnnamed) {
  EXPECT_EQ(MaskedText("密码"), "****");  // two GB2312 characters, four bytes
  EXPECT_EQ(MaskedText("abc"), "***");
  EXPECT_EQ(MaskedText(""), "");
  EXPECT_EQ(StoredCellText("", 0, "未命名"), "未命名");
  EXPECT_EQ(StoredCellText("", 1, "未命名"), "");
  EXPECT_EQ(StoredCellText("x;y", 0, "未命名"), "x;y");
}

TEST(CellEditCoreTest, TableFieldsReachTheStoreAndRefuseOutOfRange) {
  CInfoStore store;
  *TableField(store, kLoginTable, 19, 2) = "pw";
  *TableField(store, kPersonalTable, 9, 10) = "other";
  *TableField(store, kWalletTable, 0, 1) = "card";
  EXPECT_EQ(store.logins[19].password, "pw");
  EXPECT_EQ(store.personal[9].fields[9], "other");
  EXPECT_EQ(store.wallet[0].cardNumber, "card");
  struct Case {
    int kind, entry, field;
  } outside[] = {{kLoginTable, 20, 0}, {kLoginTable, 0, 3}, {kPersonalTable, 10, 0},
                 {kPersonalTable, 0, 11}, {kWalletTable, -1, 0}, {3, 0, 0}};
  for (const Case& c : outside) EXPECT_EQ(TableField(store, c.kind, c.entry, c.field), nullptr);
}

TEST(CellEditCoreTest, FirstFreeEntryAndClearing) {
  CInfoStore store;
  store.logins[0].name = "a";
  store.logins[1] = {"b", "u", "p"};
  store.logins[2].name = "c";
  EXPECT_EQ(FirstFreeEntry(store, kLoginTable), 3);
  ClearTableEntry(store, kLoginTable, 1);
  EXPECT_EQ(store.logins[1], LoginEntry{});
  EXPECT_EQ(FirstFreeEntry(store, kLoginTable), 1);
  for (auto& w : store.wallet) w.name = "w";
  EXPECT_EQ(FirstFreeEntry(store, kWalletTable), -1);
  EXPECT_EQ(TableNames(store, kLoginTable).size(), 20u);
}

TEST(CellEditCoreTest, LeftStopsAtMinusOneRightStopsAtTheLastPosition) {
  CellEditState s;
  s.SetCurrentColumn(0);
  EXPECT_TRUE(s.MoveLeft());
  EXPECT_EQ(s.CurrentColumn(), -1);
  EXPECT_FALSE(s.CanStartEdit(true));  // no current column: Enter starts nothing
  EXPECT_FALSE(s.MoveLeft());
  EXPECT_EQ(s.CurrentColumn(), -1);
  EXPECT_TRUE(s.MoveRight(3));
  EXPECT_EQ(s.CurrentColumn(), 0);
  EXPECT_TRUE(s.MoveRight(3));
  EXPECT_TRUE(s.MoveRight(3));
  EXPECT_FALSE(s.MoveRight(3));
  EXPECT_EQ(s.CurrentColumn(), 2);
  EXPECT_TRUE(s.CanStartEdit(true));
  EXPECT_FALSE(s.CanStartEdit(false));
  s.EditStarted();
  EXPECT_FALSE(s.CanStartEdit(true));
  s.EditEnded();
  EXPECT_TRUE(s.CanStartEdit(true));
}

TEST(CellEditCoreTest, ClickOnTheCurrentColumnEditsAnotherColumnOnlyMoves) {
  const std::vector<int> order = {2, 0, 1};  // the third header dragged first
  CellEditState s;
  ASSERT_TRUE(s.Click(0, order));
  EXPECT_EQ(s.CurrentColumn(), 1);
  EXPECT_FALSE(s.ClickStartsEdit(true));  // the column changed
  ASSERT_TRUE(s.Click(0, order));
  EXPECT_TRUE(s.ClickStartsEdit(true));
  EXPECT_FALSE(s.ClickStartsEdit(false));  // the hit row did not become focused
  EXPECT_FALSE(s.Click(3, order));          // no display position: ignored
  EXPECT_FALSE(s.Click(-1, order));
  EXPECT_EQ(s.CurrentColumn(), 1);
}

TEST(CellEditCoreTest, PositionsOffsetsFollowTheHeaderOrder) {
  const std::vector<int> order = {2, 0, 1};
  const std::vector<int> widths = {90, 100, 120};
  EXPECT_EQ(DisplayPosition(order, 2), 0);
  EXPECT_EQ(DisplayPosition(order, 1), 2);
  EXPECT_EQ(ColumnAtPosition(order, 1), 0);
  EXPECT_EQ(ColumnAtPosition(order, -1), -1);
  EXPECT_EQ(ColumnAtPosition(order, 3), -1);
  EXPECT_EQ(ColumnOffset(order, widths, 2), 0);
  EXPECT_EQ(ColumnOffset(order, widths, 0), 120);
  EXPECT_EQ(ColumnOffset(order, widths, 1), 210);
}

TEST(CellEditCoreTest, ColumnScrollOnlyWhenOutOfView) {
  struct Case {
    int offset, width, rowLeft, clientRight;
    bool scroll;
    int dx;
  } cases[] = {
      {0, 90, 0, 300, false, 0},
      {190, 100, 0, 300, false, 0},     // right edge exactly at the client's
      {190, 120, 0, 300, true, 190},    // passes the right edge
      {90, 100, -100, 300, true, -10},  // scrolled past its left edge
      {90, 100, -90, 300, false, 0},
  };
  for (const Case& c : cases) {
    int dx = 99;
    EXPECT_EQ(ColumnScroll(c.offset, c.width, c.rowLeft, c.clientRight, &dx), c.scroll) << c.offset;
    EXPECT_EQ(dx, c.dx);
  }
}

TEST(CellEditCoreTest, EditBoxPlacement) {
  const GridRect row{0, 20, 290, 36};
  int dx = 0;
  GridRect box;
  ASSERT_TRUE(PlaceEditBox(1, 3, 90, 100, row, 300, &dx, &box));
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(box.left, 94);
  EXPECT_EQ(box.right, 191);
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.bottom, 36);
  // Beyond the right edge: scrolled so the column starts at the client's left.
  ASSERT_TRUE(PlaceEditBox(2, 3, 190, 400, row, 300, &dx, &box));
  EXPECT_EQ(dx, 190);
  EXPECT_EQ(box.left, 4);
  EXPECT_EQ(box.right, 300);  // cut at the client's right edge
  // Refused: no such column, too narrow.
  EXPECT_FALSE(PlaceEditBox(3, 3, 0, 100, row, 300, &dx, &box));
  EXPECT_FALSE(PlaceEditBox(0, 3, 0, 4, row, 300, &dx, &box));
  EXPECT_TRUE(PlaceEditBox(0, 3, 0, 5, row, 300, &dx, &box));
}

TEST(CellEditCoreTest, GrowToTextWidensToTwoShortOfTheEdgeAndGrowsDown) {
  const GridRect box{94, 20, 191, 36};
  // Fits: nothing moves.
  GrowResult fit = GrowToText(box, {40, 11}, {40, 11}, 300, 200);
  EXPECT_FALSE(fit.changed);
  // Wider than the box: grows by the text (measured in the wide width: smaller height).
  GrowResult wide = GrowToText(box, {97, 22}, {150, 11}, 300, 200);
  EXPECT_TRUE(wide.changed);
  EXPECT_EQ(wide.box.right, 94 + 155);
  EXPECT_EQ(wide.box.bottom, 36);
  EXPECT_FALSE(wide.showVScroll);
  // Longer than the room: 2 pixels short of the right edge, then taller.
  GrowResult full = GrowToText(box, {97, 44}, {206, 33}, 300, 200);
  EXPECT_EQ(full.box.right, 298);
  EXPECT_EQ(full.box.bottom, 20 + 38);
  // Taller than the room: stops 2 short of the bottom and shows the scroll bar.
  GrowResult tall = GrowToText(box, {97, 400}, {206, 300}, 300, 200);
  EXPECT_EQ(tall.box.bottom, 198);
  EXPECT_TRUE(tall.showVScroll);
}

}  // namespace
}  // namespace velkor
