// The editor dialog: its sheet of seven pages under the banner strip, its buttons and
// keys, the hand over the banner, SetPage on an open dialog.
#include <gtest/gtest.h>

#include "controls/gif_banner.h"
#include "editor/page_bmark.h"
#include "editor/page_setting.h"
#include "editor/page_sfind.h"
#include "store/program_paths.h"
#include "tests/win/editor/info_editor_dlg_fixture.h"

namespace velkor::test {
namespace {

class InfoEditorDlgTest : public EditorFixture {
 protected:
  POINT ClientToScreenPoint(int x, int y) {
    POINT pt{x, y};
    editor->ClientToScreen(&pt);
    return pt;
  }
  HWND Focused() { return ::GetFocus(); }
};

TEST_F(InfoEditorDlgTest, SheetHoldsTheSevenPagesInOrderWithTheirImagesUnderTheBanner) {
  const char* captions[] = {"网络登录", "个人资料", "电子钱包", "网络导航", "自定义信息", "选项", "关于"};
  OpenEditor(0);
  HWND tab = editor->Sheet().GetTabControl();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(::SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), CInfoEditorDlg::kPageCount);
  EXPECT_NE(::SendMessageA(tab, TCM_GETIMAGELIST, 0, 0), 0);
  for (int i = 0; i < CInfoEditorDlg::kPageCount; ++i) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(::SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, captions[i]);
    EXPECT_EQ(item.iImage, i);
  }
  // A child under the banner strip: 2 pixels left of and 33 below the client area's corner.
  HWND sheet = editor->Sheet().m_hWnd;
  EXPECT_EQ(::GetParent(sheet), editor->m_hWnd);
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(sheet, GWL_STYLE));
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CAPTION), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
  EXPECT_TRUE(::GetWindowLongA(sheet, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  RECT r;
  ::GetWindowRect(sheet, &r);
  ::MapWindowPoints(nullptr, editor->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, CInfoEditorDlg::kSheetLeft);
  EXPECT_EQ(r.top, CInfoEditorDlg::kSheetTop);
  // Its own buttons are hidden and it ends above 关闭 and 帮助.
  for (int id : {IDOK, IDCANCEL, 0x3021}) EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet, id))) << id;
  RECT close;
  ::GetWindowRect(Item(*editor, IDC_EDITOR_CLOSE), &close);
  ::MapWindowPoints(nullptr, editor->m_hWnd, reinterpret_cast<POINT*>(&close), 2);
  EXPECT_LE(r.bottom, close.top);
  EXPECT_EQ(editor->GetWindowText(), "Velkor");
  EXPECT_TRUE(editor->GetExStyle() & WS_EX_APPWINDOW);
}

TEST_F(InfoEditorDlgTest, OpensOnTheStartPageAndSetPageSwitchesTheOpenDialog) {
  struct Case {
    int start, then;
  } cases[] = {{0, 6}, {6, 0}, {4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    CloseEditor();
    OpenEditor(c.start);
    EXPECT_EQ(editor->Sheet().GetActiveIndex(), c.start);
    ASSERT_NE(editor->Page(c.start)->m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(editor->Page(c.start)->m_hWnd));
    editor->SetPage(c.then);
    RunFor(50);
    EXPECT_EQ(editor->Sheet().GetActiveIndex(), c.then);
    ASSERT_NE(editor->Page(c.then)->m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(editor->Page(c.then)->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(editor->Page(c.start)->m_hWnd));
    EXPECT_EQ(editor->StartPage(), c.then);
  }
}

TEST_F(InfoEditorDlgTest, CloseButtonEscapeAndTheCloseBoxEndItButOtherOkCommandsDoNot) {
  enum Action { kClickClose, kEnter, kEscape, kCloseBox, kOkCommand };
  struct Case {
    Action action;
    INT_PTR result;  // -1: still open
  } cases[] = {{kClickClose, IDOK}, {kEnter, IDOK}, {kEscape, IDCANCEL}, {kCloseBox, IDCANCEL},
               {kOkCommand, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    CloseEditor();
    OpenEditor(4);
    Click(editor->NotesPage().List().m_hWnd);  // the focus in a page
    switch (c.action) {
      case kClickClose: Click(Item(*editor, IDC_EDITOR_CLOSE)); break;
      case kEnter: Key(VK_RETURN); break;
      case kEscape: Key(VK_ESCAPE); break;
      case kCloseBox: editor->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case kOkCommand: editor->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); break;
    }
    RunFor(150);
    if (c.result < 0) {
      EXPECT_TRUE(editor->IsWindow());
    } else {
      EXPECT_FALSE(editor->IsWindow());
      EXPECT_EQ(editor->GetModalResult(), c.result);
    }
  }
}

TEST_F(InfoEditorDlgTest, TabWalksFromThePageToTheButtonsAndCtrlTabSwitchesPages) {
  OpenEditor(4);
  Click(editor->NotesPage().List().m_hWnd);
  ASSERT_EQ(Focused(), editor->NotesPage().List().m_hWnd);
  HWND close = Item(*editor, IDC_EDITOR_CLOSE);
  bool reachedClose = false, backInPage = false;
  for (int i = 0; i < 12 && !backInPage; ++i) {
    Key(VK_TAB);
    reachedClose = reachedClose || Focused() == close;
    backInPage = reachedClose && ::IsChild(editor->NotesPage().m_hWnd, Focused());
  }
  EXPECT_TRUE(reachedClose);
  EXPECT_TRUE(backInPage);
  // Ctrl+Tab: the next page
  INPUT in[4]{};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = VK_CONTROL;
  in[1].ki.wVk = VK_TAB;
  in[2].ki.wVk = VK_TAB;
  in[2].ki.dwFlags = KEYEVENTF_KEYUP;
  in[3].ki.wVk = VK_CONTROL;
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(4, in, sizeof(INPUT));
  RunFor(150);
  EXPECT_EQ(editor->Sheet().GetActiveIndex(), 5);
}

TEST_F(InfoEditorDlgTest, PointerIsTheHandOverTheBannerStripOnly) {
  OpenEditor(0);
  ASSERT_NE(editor->HandCursor(), nullptr);
  const RECT client = editor->GetClientRect();
  MoveMouseTo(ClientToScreenPoint(60, 12));
  EXPECT_TRUE(editor->HandShowing());
  EXPECT_EQ(::GetCursor(), editor->HandCursor());
  // the dialog's own margin below the buttons
  MoveMouseTo(ClientToScreenPoint(8, client.bottom - 2));
  EXPECT_FALSE(editor->HandShowing());
  EXPECT_NE(::GetCursor(), editor->HandCursor());
  MoveMouseTo(ClientToScreenPoint(client.right - 3, 12));  // right of the strip
  EXPECT_FALSE(editor->HandShowing());
  MoveMouseTo(ClientToScreenPoint(3, 31));
  EXPECT_TRUE(editor->HandShowing());
  EXPECT_EQ(::GetCursor(), editor->HandCursor());
  // The dialog class keeps its pointer: the program's other dialogs never show the hand.
  EXPECT_NE(reinterpret_cast<HCURSOR>(::GetClassLongPtrA(editor->m_hWnd, GCLP_HCURSOR)), editor->HandCursor());
}

// The banner plays from the program folder's fastlog\velkor.gif; without it the strip stays
// the black rectangle of control 1017. The dialog clips its children out of its own
// drawing, so the banner's frames never paint over the sheet.
TEST_F(InfoEditorDlgTest, BannerTakesTheStripWhenItsFileLoadsAndTheBlackStripStaysOtherwise) {
  const std::string folder = ProgramFolder() + "\\fastlog";
  const std::string file = folder + "\\velkor.gif";
  const bool hadFile = FileExists(file);
  ::CreateDirectoryA(folder.c_str(), nullptr);
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    CloseEditor();
    if (present)
      ASSERT_TRUE(::CopyFileA((BuiltProgramFolder() + "\\fastlog\\velkor.gif").c_str(), file.c_str(), FALSE));
    else
      ::DeleteFileA(file.c_str());
    OpenEditor(0);
    EXPECT_NE(::IsWindowVisible(Item(*editor, IDC_EDITOR_BANNER)), present);
    EXPECT_TRUE(editor->GetStyle() & WS_CLIPCHILDREN);
    const CGifBanner* banner = editor->Banner();
    ASSERT_NE(banner, nullptr);
    if (present) {
      // It plays from the dialog's opening and is closed when the window goes.
      EXPECT_TRUE(RunUntil([&] { return banner->StepsShown() >= 2; }, 5000));
      ::DestroyWindow(editor->m_hWnd);
      EXPECT_NE(banner->GetState(), CGifBanner::kPlaying);
    } else {
      EXPECT_NE(banner->GetState(), CGifBanner::kPlaying);
    }
  }
  CloseEditor();
  if (hadFile)
    ::CopyFileA((BuiltProgramFolder() + "\\fastlog\\velkor.gif").c_str(), file.c_str(), FALSE);
}

}  // namespace
}  // namespace velkor::test
