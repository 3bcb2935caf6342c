// The tray window in this process: created from resource 137 as the program creates it,
// driven with the messages of the shell, the hook bridge and the menus, read back
// through the shell, the menus it tracks, the keyboard events it synthesises and the
// windows it opens.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <vector>

#include "app/app_globals.h"
#include "app/tray_wnd.h"
#include "controls/menu_image_list.h"
#include "picker/clipboard_text.h"
#include "picker/info_picker_dlg.h"
#include "store/settings.h"
#include "tests/win/app/app_test_support.h"
#include "tests/win/store/saved_settings.h"

namespace velkor::test {
namespace {

// A top-level window that stands in for the navigation window: it reports its end to
// the tray window as the real one does.
class StandInNavigator : public CWnd {
 public:
  explicit StandInNavigator(IChildWindowHost* host) : m_host(host) {}
  void OnDestroy() override {
    m_host->ChildClosed(ChildWindowKind::kNavigator);
    CWnd::OnDestroy();
  }
  void PostNcDestroy() override { delete this; }

 private:
  IChildWindowHost* m_host;
};

// A chosen value that no fill uses waits this long here (60 s in the program).
constexpr DWORD kTestUnusedDelayMs = 1500;

class TestTrayWnd : public CTrayWnd {
 public:
  TestTrayWnd() : CTrayWnd(kTestUnusedDelayMs) {}
  int navigatorsOpened = 0;

 protected:
  CWnd* OpenNavigator() override {
    auto* nav = new StandInNavigator(this);
    if (!nav->CreateEx(0, nullptr, "stand-in navigator", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
      delete nav;
      return nullptr;
    }
    ++navigatorsOpened;
    return nav;
  }
};

class TrayWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tray = new TestTrayWnd;
    ASSERT_TRUE(tray->LoadFrame(137, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
    hwnd = tray->m_hWnd;
    g_trayWindow.store(tray);
    g_fillPending.store(false);
  }
  void TearDown() override {
    g_trayWindow.store(nullptr);
    RemoveTrayIcon(hwnd);
    delete tray;
    tray = nullptr;
    PumpFor(50);
  }
  LRESULT Notify(LPARAM mouse, WPARAM icon = 137) { return SendMessageA(hwnd, 0x401, icon, mouse); }
  LRESULT Request(WPARAM w, LPARAM l) { return SendMessageA(hwnd, 0x402, w, l); }
  void Command(UINT id) { SendMessageA(hwnd, WM_COMMAND, id, 0); }
  HWND PickerWindow() const { return tray->Picker() ? tray->Picker()->m_hWnd : nullptr; }

  TestTrayWnd* tray = nullptr;
  HWND hwnd = nullptr;
};

TEST_F(TrayWndTest, CreationAddsTheIconWithTheShortRecordAndMakesTheMenuImages) {
  const TrayIconRecord& r = tray->IconRecord();
  EXPECT_EQ(r.cbSize, 88u);
  EXPECT_EQ(r.hWnd, hwnd);
  EXPECT_EQ(r.uID, 137u);
  EXPECT_EQ(r.uFlags, 7u);
  EXPECT_EQ(r.uCallbackMessage, 0x401u);
  EXPECT_NE(r.hIcon, nullptr);
  EXPECT_STREQ(r.szTip, "Velkor");
  EXPECT_TRUE(TrayIconPresent(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));

  HIMAGELIST images = MenuImageList();
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 7);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(cx, 24);
  EXPECT_EQ(cy, 24);
}

TEST_F(TrayWndTest, TheShellRestartingGetsTheIconBack) {
  ASSERT_TRUE(RemoveTrayIcon(hwnd));
  ASSERT_FALSE(TrayIconPresent(hwnd));
  SendMessageA(hwnd, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(TrayIconPresent(hwnd));
}

// What the tracked tray menu showed, read while it was open.
struct SeenMenu {
  HMENU menu = nullptr;
  std::vector<UINT> ids;
  std::vector<bool> ownerDrawn;
  bool pickerChecked = false;
  bool navigatorChecked = false;
  RECT place{};
};
SeenMenu* g_seen = nullptr;

void CALLBACK ReadTrackedMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, id);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
  g_seen->menu = menu;
  GetWindowRect(popup, &g_seen->place);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
    GetMenuItemInfoA(menu, i, TRUE, &mi);
    g_seen->ids.push_back(mi.wID);
    g_seen->ownerDrawn.push_back((mi.fType & MFT_OWNERDRAW) != 0);
  }
  g_seen->pickerChecked = (GetMenuState(menu, 32771, MF_BYCOMMAND) & MF_CHECKED) != 0;
  g_seen->navigatorChecked = (GetMenuState(menu, 32772, MF_BYCOMMAND) & MF_CHECKED) != 0;
  EndMenu();
}

SeenMenu TrackAndRead(HWND hwnd, LRESULT* result) {
  SeenMenu seen;
  g_seen = &seen;
  SetCursorPos(400, 300);
  SetTimer(nullptr, 0, 50, ReadTrackedMenu);
  *result = SendMessageA(hwnd, 0x401, 137, WM_RBUTTONUP);
  g_seen = nullptr;
  return seen;
}

TEST_F(TrayWndTest, RightClickTracksTheSideBarMenuWithChecksOfTheOpenWindows) {
  const std::vector<UINT> order = {32771, 32772, 0, 32777, 32773, 0, 32774, 32775, 32776};
  struct Case {
    bool picker, navigator;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "picker " << c.picker << " navigator " << c.navigator);
    if (tray->IsPickerOpen() != c.picker) Command(32771);
    if (tray->IsNavigatorOpen() != c.navigator) Command(32772);
    ASSERT_EQ(tray->IsPickerOpen(), c.picker);
    ASSERT_EQ(tray->IsNavigatorOpen(), c.navigator);

    LRESULT result = 0;
    const SeenMenu seen = TrackAndRead(hwnd, &result);
    EXPECT_EQ(result, 1);
    ASSERT_NE(seen.menu, nullptr);
    EXPECT_EQ(seen.ids, order);
    EXPECT_EQ(seen.place.left, 400);  // shown at the cursor
    EXPECT_EQ(seen.place.top, 300);
    for (bool drawn : seen.ownerDrawn) EXPECT_TRUE(drawn);
    EXPECT_EQ(seen.pickerChecked, c.picker);
    EXPECT_EQ(seen.navigatorChecked, c.navigator);
    // The menu was released as soon as it closed.
    EXPECT_FALSE(IsMenu(seen.menu));
    EXPECT_EQ(tray->TrayMenu().m_hMenu, nullptr);
    PumpFor(50);
  }
}

// What a second notification did while the tray menu was open.
struct Reentry {
  CTrayWnd* tray = nullptr;
  HMENU before = nullptr, after = nullptr, shown = nullptr;
  bool shownIsMenu = false;
  size_t records = 0;
  LRESULT nested = -1;
};
Reentry* g_reentry = nullptr;

void CALLBACK NotifyAgainWhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, id);
  Reentry& r = *g_reentry;
  r.before = r.tray->TrayMenu().m_hMenu;
  r.nested = SendMessageA(r.tray->m_hWnd, 0x401, 137, WM_RBUTTONUP);
  r.after = r.tray->TrayMenu().m_hMenu;
  r.records = r.tray->TrayMenu().Items().size();
  r.shown = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
  r.shownIsMenu = IsMenu(r.shown) != FALSE;
  // The open menu draws its items again, from the records the tray menu holds.
  RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EndMenu();
}

// The shell can send the next notification (another right-button release) while the menu
// of the first one is open: the open menu keeps its owner-draw records.
TEST_F(TrayWndTest, ANotificationWhileTheMenuIsOpenLeavesTheOpenMenuAlone) {
  Reentry reentry;
  reentry.tray = tray;
  g_reentry = &reentry;
  SetCursorPos(400, 300);
  SetTimer(nullptr, 0, 50, NotifyAgainWhileOpen);
  EXPECT_EQ(Notify(WM_RBUTTONUP), 1);
  g_reentry = nullptr;
  ASSERT_NE(reentry.before, nullptr) << "the menu was open";
  EXPECT_EQ(reentry.nested, 0) << "the second notification is ignored";
  EXPECT_EQ(reentry.after, reentry.before);
  EXPECT_GT(reentry.records, 0u);
  EXPECT_TRUE(reentry.shownIsMenu);
  // Released once the menu closed, and the next notification opens it again.
  EXPECT_EQ(tray->TrayMenu().m_hMenu, nullptr);
  LRESULT result = 0;
  const SeenMenu again = TrackAndRead(hwnd, &result);
  EXPECT_EQ(result, 1);
  EXPECT_NE(again.menu, nullptr);
}

TEST_F(TrayWndTest, NotificationsOtherThanTheTwoAreIgnored) {
  struct Case {
    WPARAM icon;
    LPARAM mouse;
  };
  for (const Case c : {Case{137, WM_LBUTTONDOWN}, Case{137, WM_RBUTTONDOWN}, Case{137, WM_MOUSEMOVE},
                       Case{138, WM_RBUTTONUP}, Case{0, WM_LBUTTONDBLCLK}}) {
    EXPECT_EQ(Notify(c.mouse, c.icon), 0) << c.icon << " " << c.mouse;
    PumpFor(20);
    EXPECT_FALSE(tray->IsPickerOpen());
    EXPECT_EQ(FindWindowA("#32768", nullptr) && IsWindowVisible(FindWindowA("#32768", nullptr)), false);
  }
}

TEST_F(TrayWndTest, DoubleClickOnTheIconOpensAndClosesThePicker) {
  EXPECT_EQ(Notify(WM_LBUTTONDBLCLK), 1);
  ASSERT_TRUE(tray->IsPickerOpen());
  const HWND picker = PickerWindow();
  EXPECT_TRUE(IsWindowVisible(picker));
  EXPECT_EQ(tray->TrayMenu().m_hMenu, nullptr);
  EXPECT_EQ(Notify(WM_LBUTTONDBLCLK), 1);
  EXPECT_FALSE(tray->IsPickerOpen());
  EXPECT_FALSE(IsWindow(picker));
}

TEST_F(TrayWndTest, PickerRequests) {
  // 101 toggles through a posted command, 1111/1111 only opens; anything else is ignored.
  struct Step {
    WPARAM w;
    LPARAM l;
    bool openAfter;
  };
  const Step steps[] = {{1000, 101, true},  {1000, 101, false}, {1111, 1111, true},
                        {1111, 1111, true}, {1000, 102, true},  {1111, 1110, true},
                        {1000, 101, false}, {1110, 1111, false}, {0, 0, false}};
  HWND before = nullptr;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.w << "," << s.l);
    before = PickerWindow();
    EXPECT_EQ(Request(s.w, s.l), 1);
    PumpFor(50);
    EXPECT_EQ(tray->IsPickerOpen(), s.openAfter);
    if (before && s.openAfter) {
      EXPECT_EQ(PickerWindow(), before);  // left as it was
    }
  }
}

// The keyboard events this thread sees while it pumps.
struct KeySeen {
  DWORD vk, scan, flags;
  bool operator==(const KeySeen& o) const { return vk == o.vk && scan == o.scan && flags == o.flags; }
};
std::vector<KeySeen>* g_keys = nullptr;

LRESULT CALLBACK RecordKeys(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_keys) {
    const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    g_keys->push_back({k->vkCode, k->scanCode, k->flags & (LLKHF_EXTENDED | LLKHF_UP)});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

class KeyRecorder {
 public:
  KeyRecorder() {
    g_keys = &keys;
    m_hook = SetWindowsHookExA(WH_KEYBOARD_LL, RecordKeys, GetModuleHandleA(nullptr), 0);
  }
  ~KeyRecorder() {
    UnhookWindowsHookEx(m_hook);
    g_keys = nullptr;
  }
  bool Hooked() const { return m_hook != nullptr; }
  std::vector<KeySeen> keys;

 private:
  HHOOK m_hook;
};

const std::vector<KeySeen> kCtrlV = {{VK_CONTROL, 0x9D, LLKHF_EXTENDED},
                                     {'V', 0x2F, LLKHF_EXTENDED},
                                     {'V', 0x2F, LLKHF_EXTENDED | LLKHF_UP},
                                     {VK_CONTROL, 0x9D, LLKHF_EXTENDED | LLKHF_UP}};

TEST_F(TrayWndTest, FillRequestsTypeCtrlVOnceAfterTheDelayAndClearThePendingFlag) {
  // The flag only gates the bridge: a request without it types as well.
  for (bool pending : {true, false}) {
    SCOPED_TRACE(pending);
    KeyRecorder rec;
    ASSERT_TRUE(rec.Hooked());
    g_fillPending.store(pending);
    EXPECT_EQ(Request(1000, 100), 1);
    PumpFor(40);
    EXPECT_EQ(Request(1000, 100), 1);  // within the delay: the same timer starts again
    PumpFor(800);
    EXPECT_EQ(rec.keys, kCtrlV);
    EXPECT_FALSE(g_fillPending.load());
  }
}

TEST_F(TrayWndTest, ClosingThePickerItselfClearsThePointerSoTheCommandOpensANewOne) {
  Command(32771);
  ASSERT_TRUE(tray->IsPickerOpen());
  HWND first = PickerWindow();
  SendMessageA(first, WM_COMMAND, MAKEWPARAM(1014, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(first, 1014)));
  PumpFor(50);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(tray->IsPickerOpen());
  Command(32771);
  ASSERT_TRUE(tray->IsPickerOpen());
  EXPECT_TRUE(IsWindowVisible(PickerWindow()));
}

TEST_F(TrayWndTest, NavigationWindowFollowsItsCommandAndThePickersButton) {
  Command(32771);
  ASSERT_TRUE(tray->IsPickerOpen());
  CHoverBitmapButton& nav = tray->Picker()->Button(1015);
  Command(32772);
  ASSERT_TRUE(tray->IsNavigatorOpen());
  EXPECT_EQ(nav.GetState(), 1);
  HWND navWnd = tray->Navigator()->m_hWnd;
  // The navigation window ends by itself: forgotten, the button released.
  DestroyWindow(navWnd);
  EXPECT_FALSE(tray->IsNavigatorOpen());
  EXPECT_EQ(nav.GetState(), 0);
  // Open, then closed by the command.
  Command(32772);
  ASSERT_TRUE(tray->IsNavigatorOpen());
  navWnd = tray->Navigator()->m_hWnd;
  Command(32772);
  EXPECT_FALSE(IsWindow(navWnd));
  EXPECT_FALSE(tray->IsNavigatorOpen());
  EXPECT_EQ(nav.GetState(), 0);
  // A picker opened while the navigation window is open shows the pressed button.
  Command(32772);
  Command(32771);
  Command(32771);
  ASSERT_TRUE(tray->IsPickerOpen());
  EXPECT_EQ(tray->Picker()->Button(1015).GetState(), 1);
  EXPECT_EQ(tray->navigatorsOpened, 3);
}

TEST_F(TrayWndTest, ExitClosesBothToolWindowsRemovesTheIconAndTheWindow) {
  Command(32771);
  Command(32772);
  const HWND picker = PickerWindow();
  const HWND nav = tray->Navigator()->m_hWnd;
  ASSERT_TRUE(IsWindow(picker));
  ASSERT_TRUE(IsWindow(nav));
  Command(32776);
  EXPECT_FALSE(IsWindow(picker));
  EXPECT_FALSE(IsWindow(nav));
  EXPECT_FALSE(TrayIconPresent(hwnd));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(tray->IsPickerOpen());
  EXPECT_FALSE(tray->IsNavigatorOpen());
  EXPECT_EQ(g_trayWindow.load(), nullptr);
}

// The chosen value's time on the clipboard: "clipclear" as the user left it is put back after
// each test; values are chosen as the picker does (copied, then the host armed with the
// clipboard's number).
class TrayClipboardTest : public TrayWndTest {
 protected:
  void SetUp() override {
    TrayWndTest::SetUp();
    SetClipboardText("before");
  }
  static void SetClipClear(const char* text) {
    if (text)
      WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue, text);
    else
      SavedSettings::Delete(kClipClearValue);
  }
  void Choose(const std::string& value) {
    DWORD sequence = 0;
    ASSERT_TRUE(CopyTextToClipboard(hwnd, value, &sequence));
    tray->SetFillPending(true, sequence);
  }
  // Asks for the fill as the bridge does and waits until it has been typed; the time then.
  ULONGLONG Fill() {
    Request(1000, 100);
    EXPECT_TRUE(PumpUntil([] { return !g_fillPending.load(); }, 3000));
    return GetTickCount64();
  }
  // Pumps until the clipboard no longer holds value (at most timeoutMs); the time then.
  static ULONGLONG WaitWhileHeld(const std::string& value, DWORD timeoutMs) {
    PumpUntil([&] { return ClipboardText() != value; }, timeoutMs);
    return GetTickCount64();
  }

  SavedSettings saved;
};

TEST_F(TrayClipboardTest, AfterTheFillTheValueLeavesTheClipboardTheSetSecondsLater) {
  for (int seconds : {1, 2}) {
    SCOPED_TRACE(seconds);
    SetClipClear(std::to_string(seconds).c_str());
    const std::string value = "secret-" + std::to_string(seconds);
    Choose(value);
    PumpFor(200);
    const ULONGLONG filled = Fill();
    EXPECT_EQ(ClipboardText(), value);
    const ULONGLONG gone = WaitWhileHeld(value, seconds * 1000 + 3000);
    EXPECT_EQ(ClipboardText(), "<none>");
    EXPECT_GE(gone - filled, seconds * 1000ull - 100);
    EXPECT_FALSE(tray->ClipboardExpiry().Waiting());
    EXPECT_FALSE(g_fillPending.load());
    SetClipboardText("before");
  }
}

TEST_F(TrayClipboardTest, AnUnusedChoiceLeavesAndDisarmsAfterTheLongerOfItsWaitAndTheSetting) {
  struct Case {
    const char* setting;
    DWORD waitMs;
  } cases[] = {{"1", kTestUnusedDelayMs}, {"2", 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SetClipClear(c.setting);
    Choose("unused");
    const ULONGLONG chosen = GetTickCount64();
    PumpFor(c.waitMs - 400);
    EXPECT_EQ(ClipboardText(), "unused");
    EXPECT_TRUE(g_fillPending.load());
    const ULONGLONG gone = WaitWhileHeld("unused", 4000);
    EXPECT_EQ(ClipboardText(), "<none>");
    EXPECT_FALSE(g_fillPending.load());
    EXPECT_GE(gone - chosen, c.waitMs - 100ull);
    SetClipboardText("before");
  }
}

// What the user copied after the choice, before or after its fill, stays, at its time and at
// exit; a fill still armed is disarmed all the same when the unused wait ends.
TEST_F(TrayClipboardTest, WhatWasCopiedSinceIsLeftAlone) {
  SetClipClear("1");
  for (bool filled : {true, false}) {
    SCOPED_TRACE(filled);
    Choose("secret");
    if (filled) Fill();
    ASSERT_TRUE(SetClipboardText("mine"));
    PumpFor(filled ? 1600 : kTestUnusedDelayMs + 500);
    EXPECT_EQ(ClipboardText(), "mine");
    EXPECT_FALSE(tray->ClipboardExpiry().Waiting());
    EXPECT_FALSE(g_fillPending.load());
  }
  Choose("secret");
  ASSERT_TRUE(SetClipboardText("mine at exit"));
  Command(32776);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(ClipboardText(), "mine at exit");
}

TEST_F(TrayClipboardTest, TheEndOfTheTrayWindowTakesTheValueOff) {
  SetClipClear(nullptr);  // missing: the default 10 s, which no test here waits for
  for (bool byCommand : {true, false}) {
    SCOPED_TRACE(byCommand);
    if (!tray) {
      tray = new TestTrayWnd;
      ASSERT_TRUE(tray->LoadFrame(137, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
      hwnd = tray->m_hWnd;
    }
    Choose("secret");
    EXPECT_TRUE(g_fillPending.load());
    if (byCommand) {
      Command(32776);
      EXPECT_FALSE(IsWindow(hwnd));
    } else {
      delete tray;  // its window still there
      tray = nullptr;
    }
    EXPECT_EQ(ClipboardText(), "<none>");
    EXPECT_FALSE(g_fillPending.load());
    RemoveTrayIcon(hwnd);
    delete tray;
    tray = nullptr;
  }
}

TEST_F(TrayClipboardTest, SettingZeroKeepsTheValueAndTheArmedFill) {
  SetClipClear("0");
  Choose("kept");
  EXPECT_FALSE(tray->ClipboardExpiry().Waiting());
  PumpFor(kTestUnusedDelayMs + 500);
  EXPECT_EQ(ClipboardText(), "kept");
  EXPECT_TRUE(g_fillPending.load());
  Fill();
  PumpFor(1500);
  EXPECT_EQ(ClipboardText(), "kept");
  Command(32776);
  EXPECT_EQ(ClipboardText(), "kept");
}

}  // namespace
}  // namespace velkor::test
