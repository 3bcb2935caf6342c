#include "picker/info_picker_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "store/info_store.h"
#include "store/program_paths.h"
#include "tests/win/picker/test_support.h"

namespace velkor {
namespace {

using test::MenuEntry;

class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheInfoStore().Clear();
    ThePaths().customInfoFolder = notes.path() + "\\";
    picker = new test::CTestPicker(&tray, &deleted);
    ASSERT_TRUE(picker->Create());
    test::PumpFor(20);
  }
  void TearDown() override {
    if (!deleted) picker->DestroyWindow();
    test::PumpFor(10);
    EXPECT_TRUE(deleted) << "the picker deletes itself once its window is gone";
    TheInfoStore().Clear();
  }
  void Note(const std::string& name, const std::string& text) {
    test::WriteWholeFile(ThePaths().customInfoFolder + name + ".txt", text);
  }

  test::TempFolder notes{"velkor_picker_notes"};
  test::CStandInTray tray;
  test::CTestPicker* picker = nullptr;
  bool deleted = false;
};

void ExpectRecord(const MenuEntry& sub, const std::string& title,
                  const std::vector<std::pair<std::string, UINT>>& items) {
  EXPECT_EQ(sub.text, title);
  EXPECT_EQ(sub.id, 0u) << title << " is a submenu";
  ASSERT_EQ(sub.items.size(), items.size()) << title;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(sub.items[i].text, items[i].first) << title << " item " << i;
    EXPECT_EQ(sub.items[i].id, items[i].second) << title << " item " << i;
    EXPECT_TRUE(sub.items[i].items.empty());
  }
}

TEST_F(PickerTest, OpensTopmostAtTheTopRightInTheShapeOfItsBody) {
  const RECT r = picker->GetWindowRect();
  EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left) - 40);
  EXPECT_EQ(r.top, 20);
  EXPECT_TRUE(picker->GetExStyle() & WS_EX_TOPMOST);
  // As large as its body picture, whatever font stands in for the dialog's; the buttons
  // as large as their pictures (the ball cut to its 8 dialog units) and on the body.
  EXPECT_EQ(r.right - r.left, 165);
  EXPECT_EQ(r.bottom - r.top, 33);
  for (UINT id : {1011u, 1012u, 1013u, 1014u, 1015u}) {
    RECT b;
    GetWindowRect(picker->GetDlgItem(id), &b);
    const int side = id == 1015 ? 12 : 21;
    EXPECT_EQ(b.right - b.left, side) << id;
    EXPECT_EQ(b.bottom - b.top, side) << id;
    EXPECT_TRUE(b.left >= r.left && b.right <= r.right && b.top >= r.top && b.bottom <= r.bottom) << id;
  }

  // The region holds exactly the pixels of bitmap 152 that are not magenta.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(picker->m_hWnd, region), ERROR);
  HBITMAP body = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(152));
  ASSERT_NE(body, nullptr);
  BITMAP info;
  GetObjectA(body, sizeof(info), &info);
  BITMAPINFO bmi = {};
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB};
  std::vector<DWORD> px(info.bmWidth * info.bmHeight);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, body, 0, info.bmHeight, px.data(), &bmi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  int opaque = 0, wrong = 0;
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const bool solid = (px[y * info.bmWidth + x] & 0xFFFFFF) != 0xFF00FF;
      opaque += solid;
      wrong += solid != (PtInRegion(region, x, y) != FALSE);
    }
  EXPECT_GT(opaque, 0);
  EXPECT_LT(opaque, info.bmWidth * info.bmHeight) << "the body has transparent corners";
  EXPECT_EQ(wrong, 0);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_LE(box.right, info.bmWidth);
  EXPECT_LE(box.bottom, info.bmHeight);
  DeleteObject(region);
  DeleteObject(body);
}

TEST_F(PickerTest, LoginInSlotThreeIsListedWithItsTwoFields) {
  TheInfoStore().logins[3] = {"Mail", "bob", "secret"};
  test::SendClick(*picker, 1011);
  ASSERT_EQ(picker->tracked, 1);
  ASSERT_EQ(picker->lastMenu.size(), 1u) << "the placeholder is gone";
  ExpectRecord(picker->lastMenu[0], "Mail", {{"用户名", 40006}, {"密码", 40007}});
  const RECT r = picker->GetWindowRect();
  EXPECT_EQ(picker->lastPoint.x, r.left + 50);
  EXPECT_EQ(picker->lastPoint.y, r.bottom - 5);
  EXPECT_EQ(picker->Button(1011).GetState(), CHoverBitmapButton::kAlternate);
}

TEST_F(PickerTest, WalletSlotTwoIsListedWithItsTwoFields) {
  TheInfoStore().wallet[2] = {"Visa", "4111 1111", "9876"};
  test::SendClick(*picker, 1013);
  ASSERT_EQ(picker->tracked, 1);
  ASSERT_EQ(picker->lastMenu.size(), 1u);
  ExpectRecord(picker->lastMenu[0], "Visa", {{"信用卡号码", 40204}, {"密码", 40205}});
}

TEST_F(PickerTest, PersonalMenuListsEveryFieldAndThenTheNotes) {
  PersonalEntry& p = TheInfoStore().personal[0];
  p.name = "家";
  p.fields[0] = "王五";  // the birthday, field 1, stays empty
  Note("a", "alpha");
  test::SendClick(*picker, 1012);
  ASSERT_EQ(picker->tracked, 1);
  ASSERT_EQ(picker->lastMenu.size(), 2u);
  const char* labels[] = {"姓名", "生日", "身份证号", "工作单位", "联系地址",
                          "邮编", "联系电话", "主页地址", "电子邮箱", "其他信息"};
  std::vector<std::pair<std::string, UINT>> items;
  for (UINT f = 0; f < 10; ++f) items.push_back({labels[f], 40100 + f});
  ExpectRecord(picker->lastMenu[0], "家", items);
  ExpectRecord(picker->lastMenu[1], "自定义信息", {{"a", 40300}});
}

TEST_F(PickerTest, NotesAloneGiveOnlyTheNotesSubmenu) {
  Note("a", "1");
  Note("b", "2");
  test::SendClick(*picker, 1012);
  ASSERT_EQ(picker->tracked, 1);
  ASSERT_EQ(picker->lastMenu.size(), 1u);
  ASSERT_EQ(picker->lastMenu[0].text, "自定义信息");
  ASSERT_EQ(picker->lastMenu[0].items.size(), 2u);
  // The folder's own order; the ids follow the listing.
  const std::vector<std::string> names = {picker->NoteNames()[0], picker->NoteNames()[1]};
  EXPECT_TRUE((names == std::vector<std::string>{"a", "b"}) || (names == std::vector<std::string>{"b", "a"}));
  ExpectRecord(picker->lastMenu[0], "自定义信息", {{names[0], 40300}, {names[1], 40301}});
}

TEST_F(PickerTest, SixtyNotesListFifty) {
  for (int i = 0; i < 60; ++i) Note("n" + std::to_string(i), "v");
  test::SendClick(*picker, 1012);
  ASSERT_EQ(picker->tracked, 1);
  ASSERT_EQ(picker->lastMenu.size(), 1u);
  ASSERT_EQ(picker->lastMenu[0].items.size(), 50u);
  EXPECT_EQ(picker->lastMenu[0].items[49].id, 40349u);
  EXPECT_EQ(picker->lastMenu[0].items[49].text, picker->NoteNames()[49]);
}

TEST_F(PickerTest, EmptyKindsShowNothing) {
  TheInfoStore().personal[0].name = "only personal";
  for (UINT id : {1011u, 1013u}) {
    test::SendClick(*picker, id);
    EXPECT_EQ(picker->tracked, 0) << id;
  }
  TheInfoStore().Clear();
  test::SendClick(*picker, 1012);
  EXPECT_EQ(picker->tracked, 0);
}

TEST_F(PickerTest, ChosenFieldGoesToTheClipboardOutOfHistoryAndAFillIsPending) {
  CInfoStore& s = TheInfoStore();
  s.logins[3] = {"Mail", "bob@example.com", "pw-3"};
  s.wallet[2] = {"Visa", "4111-2222", "card-pw"};
  s.personal[0].name = "家";
  s.personal[0].fields[0] = "王五";  // birthday (40101) empty
  s.personal[1].name = "公司";
  s.personal[1].fields[6] = "010-8888";
  struct {
    UINT button, id;
    std::string text;
  } cases[] = {
      {1011, 40006, "bob@example.com"}, {1011, 40007, "pw-3"},   {1013, 40204, "4111-2222"},
      {1013, 40205, "card-pw"},         {1012, 40100, "王五"},   {1012, 40101, ""},
      {1012, 40116, "010-8888"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    test::SetClipboardText("before");
    const DWORD before = GetClipboardSequenceNumber();
    tray.fillPending = false;
    ASSERT_TRUE(picker->ChooseThroughMenu(c.button, c.id));
    EXPECT_EQ(test::ClipboardText(), c.text);
    EXPECT_TRUE(tray.fillPending);
    // The host is told the clipboard's number after the copy, by which it knows the value.
    EXPECT_EQ(tray.sequence, GetClipboardSequenceNumber());
    EXPECT_GT(tray.sequence, before);
    EXPECT_TRUE(test::ClipboardHas("ExcludeClipboardContentFromMonitorProcessing"));
    EXPECT_EQ(test::ClipboardDword("CanIncludeInClipboardHistory"), 0);
    EXPECT_EQ(test::ClipboardDword("CanUploadToCloudClipboard"), 0);
  }
}

TEST_F(PickerTest, ChosenNoteGivesAtMostItsFirstTwoThousandBytes) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += static_cast<char>('a' + i % 26);
  Note("big", big);
  picker->ReadNoteNames();
  ASSERT_EQ(picker->NoteNames()[0], "big");
  ASSERT_TRUE(picker->ChooseThroughMenu(1012, 40300));
  EXPECT_EQ(test::ClipboardText(), big.substr(0, 2000));
  EXPECT_TRUE(tray.fillPending);
}

// A note that cannot be read must not arm the fill: the clipboard still holds what was
// copied before, which the next double click would paste (possibly a password). A fill
// armed by an earlier choice is disarmed. The note file is deleted while the menu is open.
TEST_F(PickerTest, UnreadableNoteLeavesTheClipboardAndArmsNoFill) {
  Note("gone", "secret");
  CreateDirectoryA((ThePaths().customInfoFolder + "folder.txt").c_str(), nullptr);
  picker->duringMenu = [] { DeleteFileA((ThePaths().customInfoFolder + "gone.txt").c_str()); };
  for (UINT id : {40300u, 40301u, 40302u /* no name at all */}) {
    Note("gone", "secret");
    test::SetClipboardText("kept");
    tray.fillPending = true;
    tray.sequence = 1;
    picker->choice = id;
    test::SendClick(*picker, 1012);
    ASSERT_EQ(picker->NoteNames()[2], "");
    EXPECT_EQ(test::ClipboardText(), "kept") << id;
    EXPECT_FALSE(tray.fillPending) << id;
    EXPECT_EQ(tray.sequence, 0u) << id;
  }
}

TEST_F(PickerTest, CommandsOutsideTheBlockTravelOnToTheTray) {
  for (UINT id : {32773u, 32775u, 32777u}) picker->SendMessage(WM_COMMAND, id, 0);
  picker->SendMessage(WM_COMMAND, 40006, 0);  // a value: the picker's own
  EXPECT_EQ(tray.commands, (std::vector<UINT>{32773, 32775, 32777}));
}

// A value is chosen only in the picker's menu: a WM_COMMAND naming one, sent or posted by
// any window (as if from a menu or from a control), copies nothing, arms nothing and is
// not passed on. Another process doing the same is tried with the program itself.
TEST_F(PickerTest, ValueCommandsFromOutsideTheMenuAreIgnored) {
  TheInfoStore().logins[0] = {"Bank", "bob", "top-secret"};
  HWND button = picker->GetDlgItem(1011);
  for (bool post : {false, true})
    for (LPARAM from : {LPARAM{0}, reinterpret_cast<LPARAM>(button)})
      for (UINT id : {40001u, 40000u, 40349u}) {
        SCOPED_TRACE(testing::Message() << (post ? "posted " : "sent ") << id << " from " << from);
        test::SetClipboardText("before");
        for (bool armed : {false, true}) {
          tray.fillPending = armed;
          if (post) PostMessageA(picker->m_hWnd, WM_COMMAND, id, from);
          else SendMessageA(picker->m_hWnd, WM_COMMAND, id, from);
          test::PumpFor(20);
          EXPECT_EQ(test::ClipboardText(), "before");
          EXPECT_EQ(tray.fillPending, armed);
        }
      }
  EXPECT_TRUE(tray.commands.empty());
  EXPECT_EQ(picker->tracked, 0);
  // The same value chosen in the menu is copied.
  ASSERT_TRUE(picker->ChooseThroughMenu(1011, 40001));
  EXPECT_EQ(test::ClipboardText(), "top-secret");
  EXPECT_TRUE(tray.fillPending);
}

TEST_F(PickerTest, ProgramMenuNamesTheCloseCommand) {
  CMenu menu;
  ASSERT_TRUE(picker->BuildProgramMenu(&menu));
  const auto items = test::ReadMenu(menu.GetSubMenuHandle(0));
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0].id, 32771u);
  EXPECT_EQ(items[0].text, "关闭信息选择窗");
  EXPECT_EQ(items[1].id, 32772u);
  EXPECT_EQ(items[1].text, "显示导航窗(&N)") << "no navigation window is open";
  EXPECT_EQ(items[4].text, "信息编辑(&E)...");

  // A right click shows it, and the choice goes on to the tray like any other command.
  picker->choice = items[4].id;
  picker->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  ASSERT_EQ(picker->tracked, 1);
  EXPECT_EQ(picker->lastMenu.size(), 9u);
  EXPECT_EQ(picker->lastMenu[0].text, "关闭信息选择窗");
  EXPECT_TRUE(test::PumpUntil([&] { return !tray.commands.empty(); }, 1000));
  EXPECT_EQ(tray.commands, std::vector<UINT>{items[4].id});
  // Cancelled: nothing goes anywhere.
  picker->choice = 0;
  picker->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  test::PumpFor(50);
  EXPECT_EQ(tray.commands.size(), 1u);

  // The host says the navigation window is open.
  tray.navigatorOpen = true;
  CMenu withNavigator;
  ASSERT_TRUE(picker->BuildProgramMenu(&withNavigator));
  EXPECT_EQ(withNavigator.GetMenuString(32772, MF_BYCOMMAND), "关闭导航窗");
}

// Real mouse input on the small ball: the button's own handling decides what a click is.
TEST_F(PickerTest, NavigationButtonTogglesOnlyOnADoubleClick) {
  CHoverBitmapButton& nav = picker->Button(1015);
  HWND button = nav.m_hWnd;
  picker->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  // A single click does nothing.
  test::ClickInto(button, 1);
  test::PumpFor(700);  // longer than a double click takes
  EXPECT_TRUE(tray.commands.empty());
  EXPECT_EQ(nav.GetState(), 0);
  // A double click sends 32772 to the tray, presses the button and lights the indicator.
  picker->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  test::ClickInto(button, 2);
  EXPECT_TRUE(test::PumpUntil([&] { return !tray.commands.empty(); }, 2000));
  test::PumpFor(700);
  EXPECT_EQ(tray.commands, (std::vector<UINT>{32772}));
  EXPECT_EQ(nav.GetState(), 1);
  EXPECT_EQ(picker->IndicatorShown(), picker->IndicatorBitmap(true));
  test::ClickInto(button, 2);
  EXPECT_TRUE(test::PumpUntil([&] { return tray.commands.size() == 2; }, 2000));
  EXPECT_EQ(tray.commands, (std::vector<UINT>{32772, 32772}));
  EXPECT_EQ(nav.GetState(), 0);
  // The tray sets it directly.
  picker->SetNavButton(true);
  EXPECT_EQ(nav.GetState(), 1);
  picker->SetNavButton(false);
  EXPECT_EQ(nav.GetState(), 0);
}

TEST_F(PickerTest, IndicatorFollowsHowTheWindowWasActivated) {
  struct {
    UINT state;
    bool active;
  } steps[] = {{WA_INACTIVE, false}, {WA_CLICKACTIVE, true}, {WA_INACTIVE, false},
               {WA_ACTIVE, false} /* unchanged */};
  for (const auto& s : steps) {
    picker->SendMessage(WM_ACTIVATE, s.state, 0);
    EXPECT_EQ(picker->IndicatorShown(), picker->IndicatorBitmap(s.active)) << s.state;
  }
  EXPECT_NE(picker->IndicatorBitmap(true), picker->IndicatorBitmap(false));
}

TEST_F(PickerTest, ButtonsShowTheirCaptionsAsTooltips) {
  const std::pair<UINT, const char*> captions[] = {
      {1011, "网络登录"}, {1012, "个人资料"}, {1013, "电子钱包"}, {1014, "关闭"}, {1015, "网络导航"}};
  for (const auto& [id, caption] : captions) {
    CHoverBitmapButton& b = picker->Button(id);
    EXPECT_EQ(b.ToolTip().GetToolCount(), 1) << id;
    EXPECT_EQ(b.ToolTip().GetText(&b, 1), caption) << id;
  }
  EXPECT_TRUE(picker->Button(1015).IsHoverDisabled());
  EXPECT_FALSE(picker->Button(1011).IsHoverDisabled());
}

// Real input: the tooltip of a button shown by hovering is gone while the button's real
// menu is open (it neither stays nor comes back on its timer), whether the button was
// clicked or pressed with Space while it has the focus; hovering afterwards shows it again.
// The menu is watched and then closed with Escape from another thread.
TEST_F(PickerTest, ButtonTooltipIsHiddenWhileItsMenuIsOpen) {
  TheInfoStore().logins[0] = {"L", "u", "p"};
  picker->trackForReal = true;
  CHoverBitmapButton& login = picker->Button(1011);
  HWND tip = login.ToolTip().m_hWnd;
  ASSERT_NE(tip, nullptr);
  SetForegroundWindow(picker->m_hWnd);
  RECT r;
  GetWindowRect(login.m_hWnd, &r);
  for (bool withSpace : {false, true, false}) {
    SCOPED_TRACE(withSpace ? "Space" : "click");
    if (withSpace) {
      SetFocus(login.m_hWnd);
      test::PumpFor(30);
      ASSERT_EQ(GetFocus(), login.m_hWnd);
    }
    SetCursorPos(r.left + 2, r.top + 2);
    test::PumpFor(50);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(test::PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 3000))
        << "hovering shows the tooltip";
    std::atomic<bool> menuSeen{false}, tipSeen{false}, done{false};
    std::thread watcher([&] {
      for (int i = 0; i < 300 && !menuSeen; ++i, Sleep(10)) {
        HWND menu = FindWindowA("#32768", nullptr);
        menuSeen = menu != nullptr && IsWindowVisible(menu);
      }
      for (int i = 0; i < 150 && menuSeen; ++i, Sleep(10))  // longer than the tip's delays
        if (IsWindowVisible(tip)) tipSeen = true;
      test::PressKey(VK_ESCAPE);
      done = true;
    });
    const int before = picker->tracked;
    if (withSpace) test::PressKey(VK_SPACE);
    else test::ClickCentre(login.m_hWnd, 1);
    const bool tracked = test::PumpUntil([&] { return picker->tracked == before + 1 && done; }, 6000);
    watcher.join();
    ASSERT_TRUE(tracked);
    EXPECT_TRUE(menuSeen);
    EXPECT_FALSE(tipSeen);
    test::PumpFor(100);
    SetCursorPos(r.left - 30, r.bottom + 30);  // away, so that the next hover starts afresh
    test::PumpFor(200);
  }
}

// Real mouse input from another thread while this one pumps: press at `from` (client
// coordinates of the picker), move in steps to from + delta, release.
void DragWithTheMouse(CWnd& window, POINT from, POINT delta) {
  POINT start = from;
  window.ClientToScreen(&start);
  std::atomic<bool> done{false};
  std::thread mouse([&] {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    auto send = [&](int x, int y, DWORD flags) {
      INPUT in = {};
      in.type = INPUT_MOUSE;
      in.mi.dx = x * 65535 / (w - 1);
      in.mi.dy = y * 65535 / (h - 1);
      in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
      SendInput(1, &in, sizeof(in));
      Sleep(40);
    };
    send(start.x, start.y, 0);
    send(start.x, start.y, MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= 5; ++i) send(start.x + delta.x * i / 5, start.y + delta.y * i / 5, 0);
    send(start.x + delta.x, start.y + delta.y, MOUSEEVENTF_LEFTUP);
    done = true;
  });
  while (!done) test::PumpFor(10);
  mouse.join();
  test::PumpFor(100);
}

TEST_F(PickerTest, DraggingTheBodyMovesTheWindowAButtonDoesNot) {
  const RECT before = picker->GetWindowRect();
  // A point of the body between the indicator and the login button.
  DragWithTheMouse(*picker, {55, 16}, {-60, 40});
  const RECT after = picker->GetWindowRect();
  EXPECT_EQ(after.left, before.left - 60);
  EXPECT_EQ(after.top, before.top + 40);
  EXPECT_EQ(picker->IndicatorShown(), picker->IndicatorBitmap(true));

  // Pressing a button and moving the mouse off it: the window stays, the button clicks
  // only when released over it.
  TheInfoStore().logins[0] = {"L", "u", "p"};
  const RECT login = [&] {
    RECT r;
    GetWindowRect(picker->GetDlgItem(1011), &r);
    return r;
  }();
  POINT inside = {(login.left + login.right) / 2, (login.top + login.bottom) / 2};
  picker->ScreenToClient(&inside);
  DragWithTheMouse(*picker, inside, {0, 0});
  EXPECT_EQ(picker->tracked, 1) << "the click opened the login menu";
  const RECT still = picker->GetWindowRect();
  EXPECT_EQ(still.left, after.left);
  EXPECT_EQ(still.top, after.top);
  DragWithTheMouse(*picker, inside, {-40, 30});
  const RECT last = picker->GetWindowRect();
  EXPECT_EQ(last.left, after.left);
  EXPECT_EQ(last.top, after.top);
}

// Every way of closing destroys the window and deletes the object. The close button is
// also pressed for real (a mouse click, Space while it has the focus): then the picker
// destroys itself inside the button's own message handling, and the button (a member of
// the picker) must outlive that handling.
TEST(PickerClosing, EveryCloseDestroysTheWindow) {
  test::CStandInTray tray;
  enum How { kClose, kEnter, kEscape, kCloseButton, kClickCloseButton, kSpaceOnCloseButton, kEscapeKey };
  for (How how : {kClose, kEnter, kEscape, kCloseButton, kClickCloseButton, kSpaceOnCloseButton,
                  kEscapeKey}) {
    SCOPED_TRACE(how);
    bool deleted = false;
    auto* picker = new test::CTestPicker(&tray, &deleted);
    ASSERT_TRUE(picker->Create());
    HWND hwnd = picker->m_hWnd;
    HWND closeButton = picker->GetDlgItem(1014);
    MSG key = {hwnd, WM_KEYDOWN, 0, 0};
    switch (how) {
      case kClose: PostMessageA(hwnd, WM_CLOSE, 0, 0); break;
      case kEnter: key.wParam = VK_RETURN; IsDialogMessageA(hwnd, &key); break;
      case kEscape: key.wParam = VK_ESCAPE; IsDialogMessageA(hwnd, &key); break;
      case kCloseButton: test::SendClick(*picker, 1014); break;
      case kClickCloseButton:
        test::PumpFor(30);
        test::ClickInto(closeButton, 1);
        break;
      case kSpaceOnCloseButton:
        SetForegroundWindow(hwnd);
        SetFocus(closeButton);
        test::PumpFor(30);
        ASSERT_EQ(GetFocus(), closeButton);
        test::PressKey(VK_SPACE);
        break;
      case kEscapeKey:  // through the program's loop: IsDialogMessage makes it IDCANCEL
        SetForegroundWindow(hwnd);
        SetFocus(closeButton);
        test::PumpFor(30);
        test::PressKey(VK_ESCAPE);
        break;
    }
    EXPECT_TRUE(test::PumpUntil([&] { return deleted; }, 2000));
    EXPECT_FALSE(IsWindow(hwnd));
    if (!deleted && !IsWindow(hwnd)) continue;  // gone, but not deleted: nothing to free
    if (!deleted) picker->DestroyWindow();
  }
  EXPECT_TRUE(tray.commands.empty());
  EXPECT_EQ(tray.closed, std::vector<ChildWindowKind>(7, ChildWindowKind::kPicker));
}

}  // namespace
}  // namespace velkor
