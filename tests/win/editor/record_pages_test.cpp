/*
 * Puts record pages on screen and works them with clicks and key presses, then checks that the
 * grid and the store behind it agree. A test fills the fixture's store first and then calls Open,
 * which builds a page on that same store inside a child property sheet of a bare dialog; changes
 * made in the list can therefore be read straight from the store. List rows and store entries are
 * numbered separately, and a row's item data links the two. Tests that go through several pages
 * call TearDown by hand between rounds. Message boxes are answered from a second thread, since the
 * box keeps the test thread inside its own loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "editor/cell_edit.h"
#include "editor/page_ic_fold.h"
#include "editor/page_net_log.h"
#include "editor/page_pinfo.h"
#include "framework/dialog.h"
#include "framework/property_sheet.h"
#include "res/resource_ids.h"
#include "store/info_store.h"
#include "tests/win/editor/editable_list_input.h"
#include "tests/win/framework/test_util.h"
#include "tests/win_support/pump.h"

namespace velkor {
namespace {

using test::ClickClient;
using test::PressAndPump;
using test::PumpFor;
using test::PumpUntil;

// The page's own answer to Enter and Escape is nothing; the host ignores them too.
class HostDialog : public CDialog {
 public:
  using CDialog::CDialog;
  void OnOK() override {}
  void OnCancel() override {}
};

// Answers the next message box of the program (title "Velkor") by clicking one of its
// buttons with the real mouse, from a thread of its own while the box runs its loop.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int button) : m_thread([this, button] { Run(button); }) {}
  // Waits for Run to return, so the thread cannot outlive the members it writes. Without a
  // matching box this can take about 3 seconds.
  ~BoxAnswerer() { m_thread.join(); }
  // Read this after Answered() has returned true. The worker finishes the plain string before it
  // sets the atomic flag, so a reader who sees the flag also sees the whole text.
  const std::string& Text() const { return m_text; }
  bool Answered() const { return m_answered; }

 private:
  void Run(int button) {
    // 3000 / 20 gives 150 tries of 20 ms. If no box turns up, the thread ends with m_answered
    // still false, and the waiting test fails on its own, longer 4000 ms limit.
    for (int waited = 0; waited < 3000; waited += 20) {
      HWND box = ::FindWindowA("#32770", "Velkor");
      // The class and title alone would match another dialog called "Velkor"; asking for the
      // button as well passes over boxes that do not offer this answer.
      HWND target = box ? ::GetDlgItem(box, button) : nullptr;
      if (target && ::IsWindowVisible(target)) {
        // The text is copied before the click because the box is gone afterwards. Up to 511 bytes
        // fit beside the terminating zero.
        char text[512] = {};
        ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        m_text = text;
        ::Sleep(100);
        // GetWindowRect gives screen coordinates, which is what SetCursorPos takes. A button from
        // x 100 to 175 is clicked at 137.
        RECT r;
        ::GetWindowRect(target, &r);
        ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::Sleep(50);
        // The events carry no movement, so they act wherever the cursor stands and the cursor must
        // be placed first. Sending press and release in one call keeps other input from slipping
        // in between.
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, in, sizeof(INPUT));
        m_answered = true;
        return;
      }
      ::Sleep(20);
    }
  }
  std::string m_text;
  std::atomic<bool> m_answered{false};
  // Declared last because members are initialised in this order: the thread starts running at once
  // and needs m_text and m_answered to exist already.
  std::thread m_thread;
};

enum class Kind { kNetLog, kPinfo, kIcFold };

std::unique_ptr<CRecordPage> MakePage(Kind kind, CInfoStore& store) {
  switch (kind) {
    case Kind::kNetLog: return std::make_unique<CPageNetLog>(store);
    case Kind::kPinfo: return std::make_unique<CPagePinfo>(store);
    case Kind::kIcFold: return std::make_unique<CPageIcFold>(store);
  }
  return nullptr;
}

// One record page in a child property sheet of a plain dialog, on its own store.
class RecordPagesTest : public ::testing::Test {
 protected:
  // Fill the store before calling this, as the rows are expected to show what it holds at opening.
  // The page is added to the sheet before the sheet's window is created, and the final wait lets
  // the page window appear before a test touches the list.
  void Open(Kind kind) {
    page = MakePage(kind, store);
    host = std::make_unique<HostDialog>(templ.Get(), nullptr);
    ASSERT_TRUE(host->CreateIndirect(templ.Get()));
    sheet = std::make_unique<CPropertySheet>();
    sheet->AddPage(page.get());
    // WS_EX_CONTROLPARENT lets the host's dialog navigation go into the controls inside the sheet.
    ASSERT_TRUE(sheet->Create(host.get(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT));
    host->SetWindowPos(nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    host->ShowWindow(SW_SHOW);
    host->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return page->m_hWnd != nullptr; }, 2000));
    PumpFor(100);
  }
  // The sheet goes first because it was given a raw pointer to the page and is a child of the
  // host. After a call by hand the framework calls this once more at the end of the test;
  // resetting the empty pointers then does nothing.
  void TearDown() override {
    sheet.reset();
    host.reset();
    page.reset();
    PumpFor(20);
  }
  CEditableListCtrl& List() { return page->GetList(); }
  void ClickButton(UINT id) { ClickClient(page->GetDlgItem(static_cast<int>(id)), POINT{5, 5}); }
  // LVIR_LABEL limits the rectangle to the text of column 0, so the click picks that column as
  // well as the row.
  void ClickRow(int row) {
    RECT r = {};
    List().GetItemRect(row, &r, LVIR_LABEL);
    ClickClient(List().m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // 新增(&A), then Enter on the name it chose.
  void AddWithEnter() {
    // The button id comes from the page's own layout, so this works for whichever Kind is open.
    // Enter must wait for the edit box, or there would be no name to confirm.
    ClickButton(page->GetLayout().newId);
    ASSERT_TRUE(PumpUntil([&] { return List().GetEditBox() != nullptr; }, 1000));
    PressAndPump(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return List().GetEditBox() == nullptr; }, 1000));
  }

  test::DialogTemplate templ{WS_POPUP | WS_CAPTION, 240, 190, "pages"};
  CInfoStore store;
  // Destruction runs in reverse order of declaration, giving sheet, host, page, the same order as
  // TearDown, with the store outliving them.
  std::unique_ptr<CRecordPage> page;
  std::unique_ptr<HostDialog> host;
  std::unique_ptr<CPropertySheet> sheet;
};

// A default name that is taken gets another "1" at its end instead of counting up, so the third
// entry is 未命名11 and not 未命名2.
TEST_F(RecordPagesTest, ThreeAddsOnAnEmptyTableGiveUnnamedUnnamed1Unnamed11) {
  Open(Kind::kNetLog);
  for (int i = 0; i < 3; ++i) AddWithEnter();
  const char* expected[] = {"未命名", "未命名1", "未命名11"};
  ASSERT_EQ(List().GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(store.logins[i].name, expected[i]);
    EXPECT_EQ(List().GetItemText(i, 0), expected[i]);
    EXPECT_EQ(List().GetItemData(i), static_cast<DWORD_PTR>(i));
  }
  // Three adds fill entries 0 to 2 and must leave the next one free.
  EXPECT_TRUE(store.logins[3].name.empty());
}

TEST_F(RecordPagesTest, TheNewEntrysNameIsTypedOverTheDefault) {
  Open(Kind::kIcFold);
  ClickButton(IDC_ICFOLD_NEW);
  ASSERT_TRUE(PumpUntil([&] { return List().GetEditBox() != nullptr; }, 1000));
  EXPECT_EQ(List().GetEditBox()->GetColumn(), 0);
  // The comparison below is for "visa" alone, so the typed text must replace the default name and
  // not be appended to it.
  test::TypeAscii("visa");
  PressAndPump(VK_RETURN);
  EXPECT_EQ(store.wallet[0].name, "visa");
  EXPECT_EQ(List().GetSelectedRow(), 0);
}

TEST_F(RecordPagesTest, AFullTableMakesAddDoNothing) {
  struct Case {
    Kind kind;
    UINT newId;
  } cases[] = {{Kind::kNetLog, IDC_NETLOG_NEW}, {Kind::kPinfo, IDC_PINFO_NEW}, {Kind::kIcFold, IDC_ICFOLD_NEW}};
  for (const Case& c : cases) {
    store.Clear();
    for (int e = 0; e < CInfoStore::kLoginSlots; ++e) store.logins[e].name = "l" + std::to_string(e);
    for (int e = 0; e < CInfoStore::kPersonalSlots; ++e) store.personal[e].name = "p" + std::to_string(e);
    for (int e = 0; e < CInfoStore::kWalletSlots; ++e) store.wallet[e].name = "w" + std::to_string(e);
    // Comparing the whole store, not just the table of the open page, also catches an add that
    // writes to one of the other tables.
    const CInfoStore before = store;
    Open(c.kind);
    const int rows = List().GetItemCount();
    ClickButton(c.newId);
    PumpFor(100);
    EXPECT_TRUE(store == before);
    EXPECT_EQ(List().GetItemCount(), rows);
    EXPECT_EQ(List().GetEditBox(), nullptr);
    // Needed before the next round: Open replaces the page first, which would destroy the old one
    // while the old sheet still pointed to it.
    TearDown();
  }
}

TEST_F(RecordPagesTest, DeleteAsksNoKeepsEverythingYesFreesTheEntryWhichTheNextAddReuses) {
  store.logins[0] = {"alpha", "ua", "pa"};
  store.logins[1] = {"beta", "ub", "pb"};
  store.logins[2] = {"gamma", "ug", "pg"};
  Open(Kind::kNetLog);
  ClickRow(1);
  ASSERT_EQ(List().GetSelectedRow(), 1);
  const CInfoStore before = store;
  {
    // The answerer has to be running before the click, because the click opens the box and the
    // test thread then stays in the box's loop until someone answers.
    BoxAnswerer no(IDNO);
    ClickButton(IDC_NETLOG_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return no.Answered(); }, 4000));
    PumpFor(200);
  }
  EXPECT_TRUE(store == before);
  EXPECT_EQ(List().GetItemCount(), 3);
  EXPECT_EQ(List().GetItemText(1, 0), "beta");
  {
    BoxAnswerer yes(IDYES);
    ClickButton(IDC_NETLOG_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return yes.Answered(); }, 4000));
    PumpFor(200);
    EXPECT_EQ(yes.Text(), "是否确定要删除当前选定项'beta'?");
  }
  // The entry is blanked in place and the later ones are not moved up, whereas the list does close
  // the gap: gamma goes from row 2 to row 1.
  EXPECT_EQ(store.logins[1], LoginEntry{});
  EXPECT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetItemText(1, 0), "gamma");
  AddWithEnter();
  EXPECT_EQ(store.logins[1].name, "未命名");  // the freed entry
  EXPECT_EQ(List().GetItemText(2, 0), "未命名");  // its row at the bottom
  // Row 2 now stands for entry 1, so a row number must not be used as an index into the store.
  EXPECT_EQ(List().GetItemData(2), 1u);
}

TEST_F(RecordPagesTest, DeleteWithoutASelectedRowAsksNothing) {
  store.logins[0] = {"alpha", "ua", "pa"};
  Open(Kind::kNetLog);
  ASSERT_EQ(List().GetSelectedRow(), -1);
  ClickButton(IDC_NETLOG_DELETE);
  PumpFor(300);
  EXPECT_EQ(::FindWindowA("#32770", "Velkor"), nullptr);
  EXPECT_EQ(store.logins[0].name, "alpha");
}

TEST_F(RecordPagesTest, RowsAtOpeningCarryTheirOwnEntryWhateverFreeEntriesLieBetween) {
  store.logins[0] = {"alpha", "ua", "pa"};
  store.logins[2] = {"gamma", "ug", "pg"};
  Open(Kind::kNetLog);
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetItemText(1, 0), "gamma");
  EXPECT_EQ(List().GetItemText(1, 1), "ug");
  // Edit the second row's user name: entry 2 changes, entry 1 stays free.
  RECT r = {};
  List().GetSubItemRect(1, 1, LVIR_BOUNDS, &r);
  const POINT cell = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClickClient(List().m_hWnd, cell);
  // The second click is 12 pixels to the side, outside the default double-click area, so Windows
  // treats the two as separate clicks.
  ClickClient(List().m_hWnd, POINT{cell.x + 12, cell.y});
  ASSERT_TRUE(PumpUntil([&] { return List().GetEditBox() != nullptr; }, 1000));
  test::TypeAscii("changed");
  PressAndPump(VK_RETURN);
  EXPECT_EQ(store.logins[2].user, "changed");
  EXPECT_EQ(store.logins[1], LoginEntry{});
}

TEST_F(RecordPagesTest, ColumnsAndMasking) {
  store.logins[0] = {"mail", "me", "abc"};
  store.personal[0].name = "me";
  store.personal[0].fields[0] = "张三";
  // The name takes column 0, so fields[n] is shown in column n + 1: fields[9] is in column 10, the
  // last of 11.
  store.personal[0].fields[9] = "x";
  // The mask has one star per byte, not per character: these two characters take two bytes each in
  // the double-byte code page and give four stars.
  store.wallet[0] = {"card", "1234", "密码"};
  struct Case {
    Kind kind;
    int columns;
    int probeColumn;
    std::string heading, shown;
  } cases[] = {
      {Kind::kNetLog, 3, 2, "密码", "***"},
      {Kind::kPinfo, 11, 1, "姓名", "张三"},
      {Kind::kPinfo, 11, 10, "其他信息", "x"},
      {Kind::kIcFold, 3, 2, "密码", "****"},
      {Kind::kIcFold, 3, 1, "信用卡号码", "1234"},
  };
  for (const Case& c : cases) {
    Open(c.kind);
    EXPECT_EQ(List().GetColumnCount(), c.columns);
    char heading[64] = {};
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = heading;
    col.cchTextMax = sizeof heading;
    ListView_GetColumn(List().m_hWnd, c.probeColumn, &col);
    EXPECT_EQ(std::string(heading), c.heading);
    EXPECT_EQ(col.cx, 100);
    EXPECT_EQ(List().GetColumnWidth(0), 90);
    EXPECT_EQ(List().GetItemText(0, c.probeColumn), c.shown);
    // The 1 by 16 strip sets the row height (the list view adds its own padding).
    int cx = 0, cy = 0;
    ImageList_GetIconSize(ListView_GetImageList(List().m_hWnd, LVSIL_SMALL), &cx, &cy);
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cy, 16);
    RECT row = {};
    List().GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_GE(row.bottom - row.top, 16);
    TearDown();
  }
}

TEST_F(RecordPagesTest, TemplatesHoldTheGridAndTheTwoButtonsUnderTheirIds) {
  struct Case {
    Kind kind;
    UINT list, add, remove;
    const char* caption;
  } cases[] = {
      {Kind::kNetLog, IDC_NETLOG_LIST, IDC_NETLOG_NEW, IDC_NETLOG_DELETE, "网络登录"},
      {Kind::kPinfo, IDC_PINFO_LIST, IDC_PINFO_NEW, IDC_PINFO_DELETE, "个人资料"},
      {Kind::kIcFold, IDC_ICFOLD_LIST, IDC_ICFOLD_NEW, IDC_ICFOLD_DELETE, "电子钱包"},
  };
  for (const Case& c : cases) {
    Open(c.kind);
    HWND list = page->GetDlgItem(static_cast<int>(c.list));
    ASSERT_EQ(list, List().m_hWnd);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(list, GWL_STYLE));
    // The view type is a value in the masked bits, not a flag. LVS_REPORT is 1 and LVS_LIST is 3,
    // so testing the report bit alone would accept both.
    EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    EXPECT_EQ(style & (LVS_SINGLESEL | LVS_SHOWSELALWAYS), static_cast<DWORD>(LVS_SINGLESEL | LVS_SHOWSELALWAYS));
    // The dialog manager may turn the border into a sunken client edge.
    EXPECT_TRUE((style & WS_BORDER) || (::GetWindowLongPtrA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    EXPECT_EQ(style & LVS_EDITLABELS, 0u);
    const DWORD ex = List().GetExtendedStyle();
    EXPECT_TRUE((ex & LVS_EX_FULLROWSELECT) && (ex & LVS_EX_HEADERDRAGDROP));
    EXPECT_EQ(page->GetDlgItemText(static_cast<int>(c.add)), "新增(&A)");
    EXPECT_EQ(page->GetDlgItemText(static_cast<int>(c.remove)), "删除(&D)");
    char text[64] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(sheet->GetTabControl(), TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, c.caption);
    TearDown();
  }
}

TEST_F(RecordPagesTest, TheWalletPasswordIsEditedAsItsRealValue) {
  store.wallet[0] = {"card", "1234", "密码"};
  Open(Kind::kIcFold);
  RECT r = {};
  List().GetSubItemRect(0, 2, LVIR_BOUNDS, &r);
  const POINT cell = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClickClient(List().m_hWnd, cell);
  ClickClient(List().m_hWnd, POINT{cell.x + 12, cell.y});
  ASSERT_TRUE(PumpUntil([&] { return List().GetEditBox() != nullptr; }, 1000));
  // The cell shows stars, but the edit box must open with the stored text; otherwise confirming it
  // unchanged would save the stars.
  EXPECT_EQ(List().GetEditBox()->GetWindowText(), "密码");
  test::TypeAscii("9876");
  PressAndPump(VK_RETURN);
  EXPECT_EQ(store.wallet[0].password, "9876");
  EXPECT_EQ(List().GetItemText(0, 2), "****");
}

TEST_F(RecordPagesTest, MovingToAColumnOutOfViewScrollsItToTheLeftEdge) {
  store.personal[0].name = "me";
  Open(Kind::kPinfo);
  ClickRow(0);
  ASSERT_EQ(List().GetCurrentColumn(), 0);
  RECT bounds = {};
  const int clientRight = List().GetClientRect().right;
  int offset = 0;
  for (int position = 1; position < 11; ++position) {
    // Now the distance from the row's start to the left edge of this column: 90 for column 1, 190
    // for column 2, up to 990 for column 10.
    offset += List().GetColumnWidth(position - 1);
    List().GetItemRect(0, &bounds, LVIR_BOUNDS);
    // Taken before the key press, since the press may scroll. bounds.left is zero or negative by
    // the amount scrolled, so offset + bounds.left is where the column stands in the client area.
    const bool outOfView = offset + bounds.left < 0 || offset + bounds.left + 100 > clientRight;
    PressAndPump(VK_RIGHT);
    ASSERT_EQ(List().GetCurrentColumn(), position);
    List().GetItemRect(0, &bounds, LVIR_BOUNDS);
    // Its left edge goes to the client's left, as far as the list can scroll.
    const int farthest = 90 + 10 * 100 - clientRight;
    // The columns total 1090 pixels. With a client width of 300, say, the list can scroll by 790,
    // so column 10 stops at -790 and not at -990.
    if (outOfView) EXPECT_EQ(bounds.left, -std::min(offset, farthest)) << position;
    EXPECT_GE(offset + bounds.left, 0) << position;
  }
  PressAndPump(VK_LEFT);
  PressAndPump(VK_LEFT);
  List().GetItemRect(0, &bounds, LVIR_BOUNDS);
  // The offset is still 990 from column 10; two columns of 100 back make 790, the left edge of
  // column 8.
  EXPECT_EQ(bounds.left, -(offset - 200));  // column 8 was out of view to the left
}

}  // namespace
}  // namespace velkor
