// CMenu owner-draw routing and the frame window: loading from a resource id, the menu
// update hook, a real tracked popup.
#include "framework/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/frame_wnd.h"
#include "framework/win_app.h"
#include "tests/win/framework/test_util.h"

namespace velkor {
namespace {

// Sends menu messages to real windows and checks which object answers them. DrawnMenu gives each
// item a pointer to its own record, and the routing tests use that pointer, the item id or the
// popup handle to see which menu is picked. TrackingFrame records the update hook and the chosen
// command, first for messages sent by hand and at the end for a popup that Windows really tracks.
// Menu and title come from resource 137, which the test program has to contain.
constexpr UINT kTrayMenu = 137;

// An owner-drawn popup whose items carry pointers to its own records.
class DrawnMenu : public CMenu {
 public:
  struct Record {
    UINT id;
  };
  // The menu items hold the addresses of these elements, so the vector must not grow or move once
  // the constructor is done.
  std::vector<Record> records;
  std::vector<UINT> measured;
  std::vector<UINT> drawn;

  explicit DrawnMenu(std::vector<UINT> ids) {
    CreatePopupMenu();
    // Without the reserve a later push_back could move the records, and the items appended before
    // it would point to freed memory.
    records.reserve(ids.size());
    for (UINT id : ids) {
      records.push_back(Record{id});
      // With MF_OWNERDRAW the last argument is not text: Windows keeps it as the item's data and
      // passes it back in measure and draw requests.
      AppendMenu(MF_OWNERDRAW, id, reinterpret_cast<const char*>(&records.back()));
    }
  }
  void MeasureItem(MEASUREITEMSTRUCT* mis) override {
    // Without item data (found by id) the request names the item by its id.
    measured.push_back(mis->itemData ? reinterpret_cast<Record*>(mis->itemData)->id : mis->itemID);
    mis->itemWidth = 120;
    mis->itemHeight = 24;
  }
  // Follows itemData without a check, so a draw request has to carry the address of a record.
  void DrawItem(DRAWITEMSTRUCT* dis) override {
    drawn.push_back(reinterpret_cast<Record*>(dis->itemData)->id);
  }
  ULONG_PTR DataOf(size_t i) const { return reinterpret_cast<ULONG_PTR>(&records[i]); }
};

class PlainWnd : public CWnd {
 public:
  int ownMeasures = 0;
  // Runs when no menu object claimed the request, so the count shows what fell through to the
  // window.
  void OnMeasureItem(int, MEASUREITEMSTRUCT*) override { ++ownMeasures; }
};

TEST(MenuRouting, OwnerDrawRequestsReachTheMenuObject) {
  DrawnMenu first({10, 11});
  DrawnMenu second({20, 21});
  EXPECT_EQ(CMenu::FromHandle(first.m_hMenu), &first);
  EXPECT_EQ(CMenu::FromHandle(second.m_hMenu), &second);
  PlainWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));

  struct Case {
    UINT itemId;
    ULONG_PTR data;
    DrawnMenu* expected;  // nullptr: not a menu item of ours
  };
  // In the first case id 11 belongs to the first menu, but the data is the second menu's record
  // for 21, so the second menu must get the request. With 0x1234 the id 21 would match the second
  // menu, yet the window itself has to answer.
  const Case cases[] = {
      {11, second.DataOf(1), &second},  // item data decides, not the id
      {20, first.DataOf(0), &first},
      {21, 0, &second},                 // no item data: by id
      {21, 0x1234, nullptr},            // data nobody owns: not by id either
      {99, 0x1234, nullptr},
  };
  for (const Case& c : cases) {
    first.measured.clear();
    second.measured.clear();
    // The window serves all the cases, so each one looks only at the increase.
    const int before = wnd.ownMeasures;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = c.itemId;
    mis.itemData = c.data;
    ::SendMessageA(wnd.m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    for (DrawnMenu* menu : {&first, &second}) {
      EXPECT_EQ(menu->measured.size(), menu == c.expected ? 1u : 0u) << "item " << c.itemId;
    }
    EXPECT_EQ(wnd.ownMeasures - before, c.expected ? 0 : 1);
    // The menu's answer has to come back through the caller's structure.
    if (c.expected) {
      EXPECT_EQ(mis.itemHeight, 24u);
    }
  }

  // Drawing goes by the popup's handle.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 20;
  // For a menu item hwndItem holds the menu handle, not a window.
  dis.hwndItem = reinterpret_cast<HWND>(second.m_hMenu);
  dis.itemData = second.DataOf(0);
  EXPECT_EQ(::SendMessageA(wnd.m_hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(second.drawn, std::vector<UINT>{20});
  EXPECT_TRUE(first.drawn.empty());

  // A detached menu is no longer found.
  HMENU handle = second.Detach();
  EXPECT_EQ(CMenu::FromHandle(handle), nullptr);
  second.measured.clear();
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_MENU;
  mis.itemID = 20;
  ::SendMessageA(wnd.m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  // Id 20 was found by id while the menu was attached. Detach also gave the handle to the caller,
  // who destroys it below.
  EXPECT_TRUE(second.measured.empty());
  ::DestroyMenu(handle);
  wnd.DestroyWindow();
}

TEST(MenuMap, SubMenuObjectsAndLifetime) {
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(kTrayMenu));
  EXPECT_EQ(bar.GetSubMenu(0), nullptr) << "no object attached to the popup yet";
  CMenu popup;
  // The popup's handle still belongs to the bar. Attaching gives it an object, not a second life.
  ASSERT_TRUE(popup.Attach(bar.GetSubMenuHandle(0)));
  EXPECT_EQ(bar.GetSubMenu(0), &popup);
  CMenu other;
  EXPECT_FALSE(other.Attach(popup.m_hMenu)) << "one object per handle";
  // Detached before the bar is destroyed, because destroying a menu destroys its submenus too and
  // the object would be left with a dead handle.
  EXPECT_EQ(popup.Detach(), bar.GetSubMenuHandle(0));
  EXPECT_TRUE(bar.DestroyMenu());
  EXPECT_EQ(bar.m_hMenu, nullptr);
}

// The frame that the tray window is made from.
class TrackingFrame : public CFrameWnd {
 public:
  std::vector<UINT> updated;
  bool pickerOpen = false;
  UINT chosen = 0;
  void OnUpdateMenuItem(HMENU popup, UINT id) override {
    updated.push_back(id);
    if (id == 32771) CheckMenuCommand(popup, id, pickerOpen);
  }
  // A zero lParam marks a command from a menu, anything else comes from a control and is declined.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam == 0) chosen = LOWORD(wParam);
    return lParam == 0;
  }
  // One shot: the timer is stopped first, then the menu that is still being tracked is closed.
  void OnTimer(UINT_PTR id) override {
    KillTimer(id);
    ::EndMenu();
  }
};

std::vector<UINT> CommandIds(HMENU popup) {
  std::vector<UINT> ids;
  for (int pos = 0; pos < ::GetMenuItemCount(popup); ++pos) {
    UINT id = ::GetMenuItemID(popup, pos);
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu. Neither is a
    // command.
    if (id != 0 && id != static_cast<UINT>(-1)) ids.push_back(id);
  }
  return ids;
}

TEST(FrameWnd, LoadsMenuAndTitleOfTheResourceId) {
  TrackingFrame frame;
  ASSERT_TRUE(frame.LoadFrame(kTrayMenu, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
  EXPECT_EQ(CWnd::FromHandle(frame.m_hWnd), &frame);
  std::string expectedTitle = LoadResString(kTrayMenu);
  // The title is the part before the first line break: "A\nB" gives "A". Without a break find
  // returns npos and the whole string stays.
  expectedTitle = expectedTitle.substr(0, expectedTitle.find('\n'));
  if (expectedTitle.empty()) expectedTitle = LoadResString(kAppTitleStringId);
  EXPECT_EQ(frame.GetWindowText(), expectedTitle);
  EXPECT_EQ(frame.GetStyle() & FWS_ADDTOTITLE, 0u) << "a frame style, not a window style";
  EXPECT_EQ(frame.m_frameStyle & FWS_ADDTOTITLE, FWS_ADDTOTITLE);

  CMenu reference;
  ASSERT_TRUE(reference.LoadMenu(kTrayMenu));
  ASSERT_NE(frame.GetMenu(), nullptr);
  // The frame and the reference loaded the resource separately, so their handles differ and only
  // the ids can be compared.
  EXPECT_EQ(CommandIds(::GetSubMenu(frame.GetMenu(), 0)), CommandIds(reference.GetSubMenuHandle(0)));
  frame.DestroyWindow();
}

TEST(FrameWnd, UpdateHookSetsCheckMarksBeforeThePopupShows) {
  TrackingFrame frame;
  ASSERT_TRUE(frame.LoadFrame(kTrayMenu, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(kTrayMenu));
  HMENU popup = menu.GetSubMenuHandle(0);
  // Open first, then closed, on the same popup: the second pass shows that the hook also removes a
  // mark.
  for (bool open : {true, false}) {
    frame.pickerOpen = open;
    frame.updated.clear();
    ::SendMessageA(frame.m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    EXPECT_EQ(frame.updated, CommandIds(popup));
    EXPECT_EQ((::GetMenuState(popup, 32771, MF_BYCOMMAND) & MF_CHECKED) != 0, open);
  }
  // The window menu is not ours to update.
  frame.updated.clear();
  ::SendMessageA(frame.m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, TRUE));
  // The high word of lParam was TRUE, which marks the window menu, so the hook must stay silent
  // although the popup is the same.
  EXPECT_TRUE(frame.updated.empty());
  frame.DestroyWindow();
}

TEST(FrameWnd, TrackedOwnerDrawnPopupGoesThroughHookAndMenuObject) {
  TrackingFrame frame;
  ASSERT_TRUE(frame.LoadFrame(kTrayMenu, WS_OVERLAPPEDWINDOW, nullptr));
  frame.ShowWindow(SW_SHOW);
  frame.SetForegroundWindow();
  DrawnMenu popup({32771, 32772, 32776});
  frame.pickerOpen = true;

  // Chosen by keys: the command comes back to the owner.
  ::PostMessageA(frame.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
  ::PostMessageA(frame.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
  ::PostMessageA(frame.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  // Set beforehand because TrackPopupMenu returns only when the menu has closed. Its own loop
  // handles the keys posted above and this timer.
  frame.SetTimer(1, 3000);  // closes the menu if the keys did not
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &frame);
  frame.KillTimer(1);
  // The chosen command is posted to the frame, so it arrives only when messages are pumped.
  test::PumpFor(50);
  EXPECT_EQ(frame.updated, (std::vector<UINT>{32771, 32772, 32776}));
  EXPECT_TRUE(::GetMenuState(popup.m_hMenu, 32771, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(popup.measured, (std::vector<UINT>{32771, 32772, 32776}));
  EXPECT_FALSE(popup.drawn.empty());
  // The first Down selects 32771, the second 32772, and Return picks that one.
  EXPECT_EQ(frame.chosen, 32772u);
  frame.DestroyWindow();
}

}  // namespace
}  // namespace velkor
