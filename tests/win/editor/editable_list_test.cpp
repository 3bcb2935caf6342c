#include "editor/editable_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "editor/cell_edit.h"
#include "framework/dialog.h"
#include "res/resource_ids.h"
#include "store/info_store.h"
#include "store/settings.h"
#include "tests/win/editor/editable_list_input.h"
#include "tests/win/framework/test_util.h"
#include "tests/win_support/clipboard.h"
#include "tests/win_support/pump.h"

namespace velkor {
namespace {

using test::ClickClient;
using test::PressAndPump;
using test::PumpFor;
using test::PumpUntil;
using test::TypeAscii;

constexpr WORD kOtherButton = 1001;
constexpr UINT kListId = IDC_NETLOG_LIST;

// A dialog that counts the OK and Cancel commands it gets (Enter and Escape that nothing
// else took).
class HostDialog : public CDialog {
 public:
  using CDialog::CDialog;
  void OnOK() override { ++oks; }
  void OnCancel() override { ++cancels; }
  int oks = 0;
  int cancels = 0;
};

// A dialog with a login grid (标识名, 用户名, 密码 masked) of two rows for the entries 0 and
// 2 of its own store, and a push button below it for "click elsewhere" and Tab.
class EditableListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.logins[0] = {"alpha", "ua", "pa"};
    store.logins[2] = {"gamma", "ug", "pg"};
    host = std::make_unique<HostDialog>(templ.Get(), nullptr);
    ASSERT_TRUE(host->CreateIndirect(templ.Get()));
    host->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    list = std::make_unique<CEditableListCtrl>();
    const RECT where = {8, 8, 368, 208};
    ASSERT_TRUE(list->Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                             where, host.get(), kListId));
    ::SetWindowPos(list->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // first in tab order
    list->SetUp();
    list->SetStore(&store);
    list->SetTableKind(kLoginTable);
    list->SetMaskedColumn(2);
    list->InsertColumn(0, kNameLabel, LVCFMT_LEFT, 90);
    list->InsertColumn(1, kLoginLabels[0], LVCFMT_LEFT, 100);
    list->InsertColumn(2, kLoginLabels[1], LVCFMT_LEFT, 100);
    for (int entry : {0, 2}) {
      const LoginEntry& e = store.logins[entry];
      const int row = list->InsertItem(list->GetItemCount(), e.name.c_str());
      list->SetItemData(row, static_cast<DWORD_PTR>(entry));
      list->SetItemText(row, 1, e.user.c_str());
      list->SetItemText(row, 2, MaskedText(e.password).c_str());
    }
    host->ShowWindow(SW_SHOW);
    host->SetForegroundWindow();
    list->SetFocus();
    PumpFor(100);
  }
  void TearDown() override {
    list.reset();
    host.reset();
    PumpFor(20);
  }

  POINT CellCentre(int row, int column, int dx = 0) {
    RECT r = {};
    if (column == 0) {
      list->GetItemRect(row, &r, LVIR_LABEL);
    } else {
      list->GetSubItemRect(row, column, LVIR_BOUNDS, &r);
    }
    return POINT{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
  }
  void ClickCell(int row, int column, int dx = 0) { ClickClient(list->m_hWnd, CellCentre(row, column, dx)); }
  CCellEdit* Edit() const { return list->GetEditBox(); }
  bool Editing(int row, int column) const {
    return Edit() && Edit()->GetRow() == row && Edit()->GetColumn() == column && ::GetFocus() == Edit()->m_hWnd;
  }
  // Starts an edit of (row, column) as a user does: a click moves the frame there, a second
  // click a little to the side starts the edit.
  void BeginEdit(int row, int column) {
    ClickCell(row, column);
    if (!Edit()) ClickCell(row, column, 12);
    ASSERT_TRUE(PumpUntil([&] { return Editing(row, column); }, 1000));
  }
  COLORREF PixelAt(POINT pt) {
    list->UpdateWindow();
    HDC dc = ::GetDC(list->m_hWnd);
    const COLORREF c = ::GetPixel(dc, pt.x, pt.y);
    ::ReleaseDC(list->m_hWnd, dc);
    return c;
  }
  RECT CellRect(int row, int column) {
    RECT r = {};
    RECT bounds = {};
    list->GetItemRect(row, &bounds, LVIR_BOUNDS);
    if (column == 0) {
      list->GetItemRect(row, &r, LVIR_LABEL);
    } else {
      list->GetSubItemRect(row, column, LVIR_BOUNDS, &r);
    }
    r.top = bounds.top;
    r.bottom = bounds.bottom;
    return r;
  }

  test::DialogTemplate templ{WS_POPUP | WS_CAPTION | WS_SYSMENU, 260, 175, "grid"};
  CInfoStore store;
  std::unique_ptr<HostDialog> host;
  std::unique_ptr<CEditableListCtrl> list;

 public:
  EditableListTest() {
    templ.Item(BS_PUSHBUTTON | WS_TABSTOP, 10, 150, 60, 14, kOtherButton, test::DialogTemplate::kButton, "other");
  }
};

TEST_F(EditableListTest, ClickInTheCurrentColumnEditsAtOnceAnotherColumnOnlyMovesTheFrame) {
  ClickCell(0, 1);
  EXPECT_EQ(list->GetCurrentColumn(), 1);
  EXPECT_EQ(Edit(), nullptr);  // the column changed: the frame only moves
  ClickCell(1, 1);             // another row, same column: edits at once
  ASSERT_TRUE(PumpUntil([&] { return Editing(1, 1); }, 1000));
  char text[64] = {};
  ::GetWindowTextA(Edit()->m_hWnd, text, sizeof text);
  EXPECT_STREQ(text, "ug");
  ClickCell(1, 0);  // another column: ends the edit, moves the frame
  EXPECT_EQ(Edit(), nullptr);
  EXPECT_EQ(list->GetCurrentColumn(), 0);
  ClickCell(1, 0, 12);  // the same column again: edits
  EXPECT_TRUE(PumpUntil([&] { return Editing(1, 0); }, 1000));
}

TEST_F(EditableListTest, LeftAtZeroLeavesNoCurrentColumnRightStopsAtTheLast) {
  ClickCell(0, 0);
  ASSERT_EQ(list->GetCurrentColumn(), 0);
  const RECT cell = CellRect(0, 0);
  const POINT corner = {cell.left, cell.top};
  EXPECT_EQ(PixelAt(corner), ::GetSysColor(COLOR_BTNSHADOW));  // the current cell's frame
  PressAndPump(VK_LEFT);
  EXPECT_EQ(list->GetCurrentColumn(), -1);
  PressAndPump(VK_LEFT);
  EXPECT_EQ(list->GetCurrentColumn(), -1);
  EXPECT_NE(PixelAt(corner), ::GetSysColor(COLOR_BTNSHADOW));  // no frame any more
  PressAndPump(VK_RETURN);
  EXPECT_EQ(Edit(), nullptr);  // Enter starts nothing and goes on to the dialog
  EXPECT_EQ(host->oks, 1);
  PressAndPump(VK_RIGHT);
  EXPECT_EQ(list->GetCurrentColumn(), 0);
  PressAndPump(VK_RIGHT);
  PressAndPump(VK_RIGHT);
  PressAndPump(VK_RIGHT);
  EXPECT_EQ(list->GetCurrentColumn(), 2);
  PressAndPump(VK_DOWN);  // Up and Down move the row; the column stays
  EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 1);
  PressAndPump(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return Editing(1, 2); }, 1000));
  EXPECT_EQ(host->oks, 1);  // an Enter that started an edit is not the dialog's
}

TEST_F(EditableListTest, EscapeLeavesCellAndTableUnchangedEnterTabAndClickElsewhereStore) {
  enum End { kEscape, kEnter, kTab, kClickElsewhere };
  struct Case {
    End end;
    bool stored;
  } cases[] = {{kEscape, false}, {kEnter, true}, {kTab, true}, {kClickElsewhere, true}};
  for (const Case& c : cases) {
    store.logins[2].user = "ug";
    list->SetItemText(1, 1, "ug");
    list->SetFocus();
    BeginEdit(1, 1);
    TypeAscii("new");
    switch (c.end) {
      case kEscape: PressAndPump(VK_ESCAPE); break;
      case kEnter: PressAndPump(VK_RETURN); break;
      case kTab: PressAndPump(VK_TAB); break;
      case kClickElsewhere: test::ClickClient(host->GetDlgItem(kOtherButton), POINT{5, 5}); break;
    }
    EXPECT_TRUE(PumpUntil([&] { return Edit() == nullptr; }, 1000)) << c.end;
    const char* expected = c.stored ? "new" : "ug";
    EXPECT_EQ(store.logins[2].user, expected) << c.end;
    EXPECT_EQ(list->GetItemText(1, 1), expected) << c.end;
    EXPECT_EQ(store.logins[0].user, "ua");
    EXPECT_EQ(host->oks + host->cancels, 0);  // Enter and Escape were the box's
  }
}

TEST_F(EditableListTest, AnEmptiedNameStoresUnnamed) {
  BeginEdit(0, 0);
  PressAndPump(VK_DELETE);  // all of the text is selected
  PressAndPump(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return Edit() == nullptr; }, 1000));
  EXPECT_EQ(store.logins[0].name, "未命名");
  EXPECT_EQ(list->GetItemText(0, 0), "未命名");
}

TEST_F(EditableListTest, MaskedColumnEditsTheRealPasswordAndShowsOneStarPerByte) {
  BeginEdit(0, 2);
  char text[64] = {};
  ::GetWindowTextA(Edit()->m_hWnd, text, sizeof text);
  EXPECT_STREQ(text, "pa");  // the real value, not the asterisks
  ASSERT_TRUE(test::SetClipboardText("密码"));
  PressAndPump('V', true);  // Ctrl+V reaches the box
  PressAndPump(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return Edit() == nullptr; }, 1000));
  EXPECT_EQ(store.logins[0].password, "密码");
  EXPECT_EQ(list->GetItemText(0, 2), "****");
  EXPECT_EQ(store.logins[0].name, "alpha");
}

TEST_F(EditableListTest, AfterDraggingTheThirdHeaderFirstRightAndEditingFollowTheColumnsOwnIndex) {
  HWND header = list->GetHeaderCtrl();
  RECT third = {}, first = {};
  Header_GetItemRect(header, 2, &third);
  Header_GetItemRect(header, 0, &first);
  POINT from = {(third.left + third.right) / 2, (third.top + third.bottom) / 2};
  POINT to = {first.left + 5, from.y};
  ::ClientToScreen(header, &from);
  ::ClientToScreen(header, &to);
  test::DragScreen(from, to);
  ASSERT_EQ(list->GetColumnOrderArray(), (std::vector<int>{2, 0, 1}));

  ClickCell(0, 2);  // the password column, now shown first
  EXPECT_EQ(list->GetCurrentColumn(), 0);
  PressAndPump(VK_RIGHT);
  EXPECT_EQ(list->GetCurrentColumn(), 1);  // the name column, now second
  PressAndPump(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return Editing(0, 0); }, 1000));
  TypeAscii("renamed");
  PressAndPump(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return Edit() == nullptr; }, 1000));
  EXPECT_EQ(store.logins[0].name, "renamed");
  EXPECT_EQ(store.logins[0].user, "ua");
  EXPECT_EQ(store.logins[0].password, "pa");
}

TEST_F(EditableListTest, EditBoxLiesOverItsCellAndALongTextWidensItToTwoShortOfTheEdge) {
  BeginEdit(0, 1);
  const RECT cell = CellRect(0, 1);
  RECT box = Edit()->GetWindowRect();
  ::MapWindowPoints(nullptr, list->m_hWnd, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_EQ(box.left, cell.left + 4);
  EXPECT_EQ(box.top, cell.top);
  TypeAscii("grows beyond its column");
  box = Edit()->GetWindowRect();
  ::MapWindowPoints(nullptr, list->m_hWnd, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_GT(box.right, cell.right);
  EXPECT_LT(box.right, list->GetClientRect().right - 2);
  // Grown, it shows its text from the first character again (at most the caret's room
  // scrolled off, never a whole character).
  HDC dc = ::GetDC(Edit()->m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, Edit()->GetFont());
  TEXTMETRICA tm = {};
  ::GetTextMetricsA(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(Edit()->m_hWnd, dc);
  EXPECT_GT(static_cast<short>(LOWORD(Edit()->SendMessage(EM_POSFROMCHAR, 0))), -tm.tmAveCharWidth);
  TypeAscii(" and then needs far more room than the list has to offer");
  box = Edit()->GetWindowRect();
  ::MapWindowPoints(nullptr, list->m_hWnd, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_EQ(box.right, list->GetClientRect().right - 2);
  EXPECT_EQ(box.left, cell.left + 4);
}

TEST_F(EditableListTest, ScrollBarTakesTheFocusAndKeepsTheEditedText) {
  for (int i = 0; i < 30; ++i) list->InsertItem(list->GetItemCount(), "more");
  BeginEdit(0, 1);
  TypeAscii("kept");
  // The down arrow of the vertical scroll bar, at the bottom right inside the border.
  RECT w = list->GetWindowRect();
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  POINT arrow = {w.right - edge - ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                 w.bottom - edge - ::GetSystemMetrics(SM_CYVSCROLL) / 2};
  ::ScreenToClient(list->m_hWnd, &arrow);
  ClickClient(list->m_hWnd, arrow);
  EXPECT_TRUE(PumpUntil([&] { return Edit() == nullptr; }, 1000));
  EXPECT_EQ(::GetFocus(), list->m_hWnd);
  EXPECT_EQ(store.logins[0].user, "kept");
}

TEST_F(EditableListTest, DestroyingTheGridWhileEditingStoresNothing) {
  BeginEdit(0, 1);
  TypeAscii("lost");
  list.reset();
  PumpFor(50);
  EXPECT_EQ(store.logins[0].user, "ua");
}

TEST_F(EditableListTest, AddRowSelectsTheNewRowAndEditsItsName) {
  store.logins[1].name = "未命名";
  list->AddRow("未命名", 1);
  ASSERT_TRUE(PumpUntil([&] { return Editing(2, 0); }, 1000));
  EXPECT_EQ(list->GetSelectedRow(), 2);
  EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 2);
  EXPECT_EQ(list->GetItemData(2), 1u);
  TypeAscii("beta");  // typed over the selected default name
  PressAndPump(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return Edit() == nullptr; }, 1000));
  EXPECT_EQ(store.logins[1].name, "beta");
}

// The number of copies of a UTF-16 text in this process's writable private memory, apart
// from the needle itself. The edit control keeps its text (and its undo copy) in UTF-16.
int CopiesInMemory(const std::wstring& text) {
  const char* needle = reinterpret_cast<const char*>(text.data());
  const size_t size = text.size() * sizeof(wchar_t);
  int found = 0;
  for (char* at = nullptr;;) {
    MEMORY_BASIC_INFORMATION info;
    if (!::VirtualQuery(at, &info, sizeof info)) break;
    char* base = static_cast<char*>(info.BaseAddress);
    const bool readable = info.State == MEM_COMMIT && info.Type == MEM_PRIVATE &&
                          (info.Protect & (PAGE_READWRITE | PAGE_EXECUTE_READWRITE)) &&
                          !(info.Protect & (PAGE_GUARD | PAGE_NOACCESS));
    if (readable && info.RegionSize >= size) {
      for (size_t i = 0; i + size <= info.RegionSize; ++i) {
        const char* p = base + i;
        if (p[0] == needle[0] && p != needle && std::memcmp(p, needle, size) == 0) ++found;
      }
    }
    at = base + info.RegionSize;
    if (reinterpret_cast<uintptr_t>(at) >= 0x7FFE0000u) break;
  }
  return found;
}

TEST_F(EditableListTest, WipingTheBoxLeavesNoCopyOfThePasswordItShowedOrKeptForUndo) {
  // The secret is made from an obfuscated form, so that only the needles below and the
  // copies under test hold it.
  const char hidden[] = {'Q' ^ 0x55, 'z' ^ 0x55, '8' ^ 0x55, 'W' ^ 0x55, 'v' ^ 0x55, '3' ^ 0x55, 'K' ^ 0x55, 'p' ^ 0x55};
  std::string ansi;
  std::wstring wide;
  for (char c : hidden) {
    ansi += static_cast<char>(c ^ 0x55);
    wide += static_cast<wchar_t>(c ^ 0x55);
  }
  wide = wide.substr(1);  // a control that only cuts its text still holds all but its head
  store.logins[0].password = ansi;
  WipeText(&ansi);
  BeginEdit(0, 2);  // the box shows the real password, all of it selected
  WipeText(&store.logins[0].password);
  EXPECT_GE(CopiesInMemory(wide), 1);
  TypeAscii("x");  // typed over it: the password is now the undo copy
  EXPECT_GE(CopiesInMemory(wide), 1);
  Edit()->WipeContents();
  EXPECT_EQ(CopiesInMemory(wide), 0);
}

}  // namespace
}  // namespace velkor
