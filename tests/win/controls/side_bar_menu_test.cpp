/*
 * Checks the owner-drawn tray menu at three stages: the tree built from the resource, the sizes it
 * reports and the pixels it draws. Measure and draw requests are filled in by hand and sent
 * through the static routes of CMenu, which must find the menu object from the item data, so no
 * menu has to be opened on screen. Drawing goes into a memory picture prefilled with a marker
 * colour, which shows what was painted and what was left alone. Expected colours come from the
 * ramp functions, the system colours and the image bitmap itself.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "controls/menu_image_list.h"
#include "controls/side_bar_menu.h"
#include "controls/side_bar_menu_core.h"
#include "framework/win_app.h"
#include "tests/win_support/window_pixels.h"

namespace velkor {
namespace {

constexpr UINT kTrayMenu = 137;

struct ExpectedItem {
  UINT id;
  const char* text;
};
// The rows stand in menu order, which is not id order: 32777 comes fourth. An id of 0 with an
// empty text marks a separator, here at positions 2 and 5.
const ExpectedItem kTrayItems[] = {
    {32771, "显示信息选择窗(&S)"}, {32772, "显示导航窗(&N)"}, {0, ""},
    {32777, "快速登录和搜索(F)"},  {32773, "信息编辑(&E)..."}, {0, ""},
    {32774, "我的主页(&H)"},       {32775, "关于(&A)..."},     {32776, "退出(&X)"},
};

MENUITEMINFOA ItemInfo(HMENU menu, int pos) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU | MIIM_STATE;
  // Items are looked up by position, since the separators share the id 0 and could not be told
  // apart by id.
  EXPECT_TRUE(::GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &info));
  return info;
}

TEST(SideBarMenu, LoadsTheTrayMenuAsAnOwnerDrawnTree) {
  CSideBarMenu menu;
  ASSERT_TRUE(menu.LoadFromResource(kTrayMenu));
  ASSERT_TRUE(::IsMenu(menu.m_hMenu));
  // The first tree must survive the refused call; the checks below still use it.
  EXPECT_FALSE(menu.LoadFromResource(kTrayMenu)) << "a loaded object refuses a second load";

  // The top level is drawn by the system: one plain popup item.
  ASSERT_EQ(::GetMenuItemCount(menu.m_hMenu), 1);
  const MENUITEMINFOA top = ItemInfo(menu.m_hMenu, 0);
  EXPECT_EQ(top.fType & (MFT_OWNERDRAW | MFT_SEPARATOR), 0u);
  ASSERT_TRUE(top.hSubMenu && ::IsMenu(top.hSubMenu));
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "Tray");
  ASSERT_EQ(menu.Items().size(), 1u);
  EXPECT_EQ(menu.Items()[0]->flags, static_cast<UINT>(MF_BYPOSITION | MF_POPUP));
  EXPECT_EQ(menu.SubMenuCount(), 1u);

  // The popup has its own object, so owner-draw requests reach it.
  auto* popup = dynamic_cast<CSideBarMenu*>(CMenu::FromHandle(top.hSubMenu));
  // FromHandle gives a CMenu pointer; the cast succeeds only if the popup is a side-bar menu
  // object and not a plain wrapper.
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SubMenuCount(), 0u);
  ASSERT_EQ(::GetMenuItemCount(top.hSubMenu), 9);
  ASSERT_EQ(popup->Items().size(), 9u);
  for (int pos = 0; pos < 9; ++pos) {
    SCOPED_TRACE(pos);
    const ExpectedItem& want = kTrayItems[pos];
    const MENUITEMINFOA info = ItemInfo(top.hSubMenu, pos);
    const SideBarMenuItem* record = popup->Items()[static_cast<size_t>(pos)].get();
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, want.id == 0);
    EXPECT_EQ(info.wID, want.id);
    // The item data is the address of the record itself, which links a measure or draw request to
    // its text and id. A record must therefore stay at its address while the menu exists.
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(record));
    EXPECT_EQ(record->id, want.id);
    // 0x100 is MF_OWNERDRAW, and a separator adds MF_SEPARATOR, 0x800, which makes 0x900.
    EXPECT_EQ(record->flags, want.id == 0 ? 0x900u : 0x100u);
    EXPECT_EQ(record->GetText(), want.text);  // no tabs: never padded
    EXPECT_TRUE(popup->OwnsItemData(info.dwItemData));
  }
}

TEST(SideBarMenu, ReleaseLeavesNothingAndAllowsLoadingAgain) {
  CSideBarMenu menu;
  // Several rounds on one object show that a release brings it back to a state in which it can
  // load again.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(menu.LoadFromResource(kTrayMenu));
    // The handles are copied before the release, because m_hMenu is null afterwards.
    HMENU root = menu.m_hMenu;
    HMENU popupHandle = ::GetSubMenu(root, 0);
    CMenu* popup = CMenu::FromHandle(popupHandle);
    ASSERT_NE(popup, nullptr);
    // Kept as a plain number: after the release it points to a freed record and must not be
    // dereferenced.
    const ULONG_PTR record = ItemInfo(popupHandle, 0).dwItemData;
    menu.ReleaseItems();
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_TRUE(menu.Items().empty());
    EXPECT_EQ(menu.SubMenuCount(), 0u);
    EXPECT_FALSE(::IsMenu(root));
    EXPECT_FALSE(::IsMenu(popupHandle));
    EXPECT_EQ(CMenu::FromHandle(root), nullptr);
    EXPECT_EQ(CMenu::FromHandle(popupHandle), nullptr);
    // No menu object claims the old record any more.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    // No tray item has this id, so the request resembles the old menu in its item data alone.
    mis.itemID = 0xFFFF;
    mis.itemData = record;
    EXPECT_FALSE(CMenu::RouteMeasureItem(&mis));
  }
  menu.ReleaseItems();  // twice is harmless
  EXPECT_FALSE(menu.LoadFromResource(9999u)) << "no such menu";
  // A failed load leaves the object empty, not half built.
  EXPECT_EQ(menu.m_hMenu, nullptr);
}

// Gives the bare text width in the system's menu font, without the margins that the menu adds.
int MenuTextWidth(const std::wstring& text) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = 340;
  EXPECT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0));
  HFONT font = ::CreateFontIndirectA(&metrics.lfMenuFont);
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  ::DeleteObject(font);
  return size.cx;
}

TEST(SideBarMenu, MeasuresThroughTheOwnerDrawRoute) {
  // These are assertions, so on a system of another class the test stops here and the sizes below
  // are not compared.
  ASSERT_EQ(OsVersionClass, 3);
  ASSERT_TRUE(HasModernShell);
  CSideBarMenu menu;
  ASSERT_TRUE(menu.LoadFromResource(kTrayMenu));
  auto* popup = dynamic_cast<CSideBarMenu*>(CMenu::FromHandle(::GetSubMenu(menu.m_hMenu, 0)));
  ASSERT_NE(popup, nullptr);
  const int bar = ::GetSystemMetrics(SM_CYMENU);
  // Position 2 is a separator and position 8 an ordinary command, one for each branch below.
  for (int pos : {2, 8}) {
    SCOPED_TRACE(pos);
    const SideBarMenuItem* record = popup->Items()[static_cast<size_t>(pos)].get();
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = record->id;
    mis.itemData = reinterpret_cast<ULONG_PTR>(record);
    ASSERT_TRUE(CMenu::RouteMeasureItem(&mis));
    if (record->id == 0) {
      EXPECT_EQ(mis.itemWidth, 0u);
      // The halving drops the remainder: a menu bar height of 19 gives a separator of 9.
      EXPECT_EQ(static_cast<int>(mis.itemHeight), bar / 2);
    } else {
      // The width is that of the text plus a fixed 49 pixels for what stands beside it.
      EXPECT_EQ(static_cast<int>(mis.itemWidth), MenuTextWidth(record->text) + 49);
      // Bar heights up to 28 give an item of 30, larger ones are taken as they are: 20 gives 30,
      // 28 gives 30 and 29 gives 29.
      EXPECT_EQ(static_cast<int>(mis.itemHeight), bar > 28 ? bar : 30);
    }
  }
}

// ------------------------------------------------------------------ drawing

constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A top-down 32-bit picture with a memory DC, filled with kUntouched.
class Picture {
 public:
  Picture(int w, int h) : m_w(w), m_h(h), m_canvas(w, h), m_bits(m_canvas.bits()) {
    // The pixels are laid out as 0x00RRGGBB, so 0x010203 is the same colour as kUntouched, whose
    // COLORREF value is 0x030201.
    for (int i = 0; i < w * h; ++i) m_bits[i] = 0x010203;
    // A font without smoothing, so that text pixels keep their exact colours.
    m_font = ::CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma");
    m_oldFont = ::SelectObject(dc(), m_font);
  }
  // The old font goes back first, since a font should not be deleted while it is selected. The
  // canvas with its DC is a member and is still alive here.
  ~Picture() {
    ::SelectObject(dc(), m_oldFont);
    ::DeleteObject(m_font);
  }
  HDC dc() const { return m_canvas.dc(); }
  // Reads one pixel as a COLORREF, with red and blue swapped from the memory layout. GDI may hold
  // drawing calls back in a batch, so they are flushed before the memory is read. The coordinates
  // are not checked and must lie inside the picture.
  COLORREF At(int x, int y) const {
    ::GdiFlush();
    const uint32_t p = m_bits[y * m_w + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // How many pixels of the rectangle have this colour.
  int Count(const RECT& r, COLORREF c) const {
    // The right and bottom edges are exclusive and are cut to the picture; left and top must not
    // be negative.
    int n = 0;
    for (int y = r.top; y < r.bottom && y < m_h; ++y)
      for (int x = r.left; x < r.right && x < m_w; ++x) n += At(x, y) == c;
    return n;
  }

 private:
  int m_w, m_h;
  // Must stay declared before m_bits, which is initialised from it and points into its memory.
  test::CDibCanvas m_canvas;
  uint32_t* m_bits;
  HGDIOBJ m_oldFont;
  HFONT m_font;
};

class SideBarMenuDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(CreateMenuImageList(AppInstance()), nullptr);
    // The highest image index used in these tests is 5, so six images are needed.
    ASSERT_GE(ImageList_GetImageCount(MenuImageList()), 6);
    ASSERT_TRUE(m_menu.LoadFromResource(kTrayMenu));
    m_popup = dynamic_cast<CSideBarMenu*>(CMenu::FromHandle(::GetSubMenu(m_menu.m_hMenu, 0)));
    ASSERT_NE(m_popup, nullptr);
  }
  // Gives the first record with this id, or null. For the id 0 that would be the first separator.
  const SideBarMenuItem* Record(UINT id) const {
    for (const auto& r : m_popup->Items())
      if (r->id == id) return r.get();
    return nullptr;
  }
  // Draws item `id` in rc through the framework's route, as the menu window would.
  void Draw(Picture& pic, UINT id, RECT rc, UINT state) {
    const SideBarMenuItem* record = Record(id);
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_NE(record, nullptr);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    // In a request for a menu item this field carries the menu handle, not a window.
    dis.hwndItem = reinterpret_cast<HWND>(m_popup->m_hMenu);
    dis.hDC = pic.dc();
    dis.rcItem = rc;
    dis.itemData = reinterpret_cast<ULONG_PTR>(record);
    ASSERT_TRUE(CMenu::RouteDrawItem(&dis));
  }
  CSideBarMenu m_menu;
  // Points to an object inside the tree of m_menu, so it is valid only until that menu is
  // released.
  CSideBarMenu* m_popup = nullptr;
};

// The first drawn pixel of menu image `index` in bitmap 160 and its colour.
bool FirstImagePixel(int index, POINT* at, COLORREF* colour) {
  HBITMAP bmp = ::LoadBitmapA(AppInstance(), MAKEINTRESOURCEA(160));
  if (!bmp) return false;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bmp);
  bool found = false;
  for (int y = 0; y < 24 && !found; ++y)
    for (int x = 0; x < 24 && !found; ++x) {
      // The images stand side by side in cells of 24 pixels: image 5 covers the columns 120 to
      // 143. Magenta counts as background. The position handed back is relative to the cell.
      const COLORREF c = ::GetPixel(dc, index * 24 + x, y);
      if (c != RGB(255, 0, 255)) *at = POINT{x, y}, *colour = c, found = true;
    }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(bmp);
  // False also when the cell is all magenta; the two outputs are then left as they were.
  return found;
}

// Pixels of the bar's columns in rows [from, to) that differ from the bar's gradient: the title.
int TitlePixels(const Picture& pic, int barTop, int from, int to) {
  // Eight items of 30 pixels plus 20 give a bar of 260 rows. The rows asked for must lie between
  // barTop and barTop + 260, because y - barTop is used as an index without a check.
  const std::vector<uint32_t> ramp = sidebar::SideBarRamp(8 * 30 + 20);
  int n = 0;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < 21; ++x) n += pic.At(x, y) != static_cast<COLORREF>(ramp[static_cast<size_t>(y - barTop)]);
  return n;
}

// The first command draws the whole bar, far below its own 30 rows, and the other commands must
// leave those columns alone, or they would paint over it.
TEST_F(SideBarMenuDrawing, SideBarOnlyWithTheFirstCommandAndCutWhereTheMenuEnds) {
  const std::vector<uint32_t> ramp = sidebar::SideBarRamp(8 * 30 + 20);
  Picture pic(200, 200);  // shorter than the bar
  Draw(pic, 32771, RECT{0, 0, 180, 30}, 0);
  for (int y : {0, 5, 40, 199}) {
    SCOPED_TRACE(y);
    // The ramp values are compared without a swap, so they are in COLORREF order.
    EXPECT_EQ(pic.At(3, y), static_cast<COLORREF>(ramp[y]));
    EXPECT_EQ(pic.At(20, y), static_cast<COLORREF>(ramp[y]));
    EXPECT_EQ(pic.At(21, y), kUntouched) << "column 21 is the menu's own";
  }
  // Columns 0 to 20 are the bar, 21 stays untouched and the item's content begins at 22.
  EXPECT_EQ(pic.At(22, 1), ::GetSysColor(COLOR_MENU));
  EXPECT_EQ(pic.At(181, 1), kUntouched);
  // The title stands at the foot of the part that shows, three pairs of letters high.
  EXPECT_GT(TitlePixels(pic, 0, 182, 200), 0);
  EXPECT_GT(TitlePixels(pic, 0, 150, 166), 0);
  EXPECT_EQ(TitlePixels(pic, 0, 0, 140), 0);

  // A taller picture: the bar ends 8 item heights plus 20 below the item's top.
  Picture tall(200, 320);
  Draw(tall, 32771, RECT{0, 10, 180, 40}, 0);
  // The item starts at row 10, so the last bar row is 10 + 259 = 269 and row 270 is free again.
  EXPECT_EQ(tall.At(3, 10 + 259), static_cast<COLORREF>(ramp[259]));
  EXPECT_EQ(tall.At(3, 10 + 260), kUntouched);
  EXPECT_EQ(tall.At(3, 9), kUntouched);
  // With room for the whole bar the title moves down to its real foot, here the rows 252 to 269.
  EXPECT_GT(TitlePixels(tall, 10, 10 + 242, 10 + 260), 0);
  EXPECT_EQ(TitlePixels(tall, 10, 10, 10 + 200), 0);

  for (UINT other : {32772u, 32773u, 32776u}) {
    Picture p(200, 100);
    Draw(p, other, RECT{0, 0, 180, 30}, ODS_SELECTED);
    // All 22 * 100 = 2200 pixels left of the content keep the marker colour, even for a selected
    // item.
    EXPECT_EQ(p.Count(RECT{0, 0, 22, 100}, kUntouched), 22 * 100) << other;
  }
}

TEST_F(SideBarMenuDrawing, SelectionGradientStartsTwentyTwoPixelsIn) {
  // The gradient spans the content and not the item: 180 - 22 = 158 steps, with step 0 at column
  // 22 and step 157 at column 179.
  const std::vector<uint32_t> ramp = sidebar::SelectionRamp(180 - 22);
  Picture pic(200, 40);
  Draw(pic, 32775, RECT{0, 0, 180, 30}, ODS_SELECTED);
  // Row 1 lies above the rows 2 to 28 in which the text is looked for, so it shows pure
  // background.
  for (int x : {22, 23, 100, 179}) EXPECT_EQ(pic.At(x, 1), static_cast<COLORREF>(ramp[x - 22])) << x;
  EXPECT_EQ(pic.At(22, 1), RGB(0, 128, 128));
  EXPECT_EQ(pic.At(21, 1), kUntouched);
  EXPECT_EQ(pic.At(180, 1), kUntouched);
  EXPECT_GT(pic.Count(RECT{53, 2, 180, 29}, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
  // Unselected: menu colour behind, menu text colour for the text.
  Picture plain(200, 40);
  Draw(plain, 32775, RECT{0, 0, 180, 30}, 0);
  EXPECT_EQ(plain.At(100, 1), ::GetSysColor(COLOR_MENU));
  EXPECT_GT(plain.Count(RECT{53, 2, 180, 29}, ::GetSysColor(COLOR_MENUTEXT)), 0);
}

TEST_F(SideBarMenuDrawing, IconsAndTheCheckMarkImage) {
  // Items 32771 and 32772 have an image only while checked, and both then use image 0. The other
  // commands here have an image of their own without being checked.
  struct Case {
    UINT id;
    UINT state;
    int image;  // -1: no icon
  } cases[] = {
      {32771, ODS_CHECKED, 0}, {32771, 0, -1}, {32772, ODS_CHECKED, 0}, {32772, 0, -1},
      {32773, 0, 1},           {32776, 0, 4},  {32777, ODS_SELECTED, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " state " << c.state);
    Picture pic(200, 40);
    const RECT rc{0, 0, 180, 30};
    Draw(pic, c.id, rc, c.state);
    const bool selected = (c.state & ODS_SELECTED) != 0;
    // Behind the icon's transparent corner (x = Q.left + 2, y = top + 3 for 30 pixels).
    const COLORREF back = selected ? static_cast<COLORREF>(sidebar::SelectionRamp(158)[2]) : ::GetSysColor(COLOR_MENU);
    // The image is centred in height, (30 - 24) / 2 = 3. Column 24 is two steps into the content,
    // hence entry 2 of the ramp.
    EXPECT_EQ(pic.At(24, 3), back);
    if (c.image < 0) {
      // One colour is enough for the whole cell because the cases without an icon are all
      // unselected; a selected one would have a gradient behind it.
      EXPECT_EQ(pic.Count(RECT{24, 3, 48, 27}, back), 24 * 24) << "no image";
      continue;
    }
    POINT at{};
    COLORREF colour = 0;
    ASSERT_TRUE(FirstImagePixel(c.image, &at, &colour));
    EXPECT_EQ(pic.At(24 + at.x, 3 + at.y), colour);
  }
}

TEST_F(SideBarMenuDrawing, DisabledTextIsEmbossedOrMenuColouredWhenSelected) {
  const RECT text{53, 2, 180, 29};
  Picture gray(200, 40);
  Draw(gray, 32774, RECT{0, 0, 180, 30}, ODS_GRAYED);
  EXPECT_GT(gray.Count(text, ::GetSysColor(COLOR_GRAYTEXT)), 0);
  EXPECT_GT(gray.Count(RECT{54, 3, 181, 30}, ::GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
  // If the two system colours were equal, the next check could not tell gray text from normal
  // text.
  ASSERT_NE(::GetSysColor(COLOR_MENUTEXT), ::GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(gray.Count(text, ::GetSysColor(COLOR_MENUTEXT)), 0);
  // The highlight copy lies one pixel right and down of the gray one: some highlight pixel
  // has a gray pixel up and to the left.
  bool paired = false;
  // The search starts one pixel inside the text area, so that the neighbour up and to the left is
  // still in it.
  for (int y = 3; y < 29 && !paired; ++y)
    for (int x = 54; x < 180 && !paired; ++x)
      paired = gray.At(x, y) == ::GetSysColor(COLOR_BTNHIGHLIGHT) && gray.At(x - 1, y - 1) == ::GetSysColor(COLOR_GRAYTEXT);
  EXPECT_TRUE(paired);

  Picture graySelected(200, 40);
  Draw(graySelected, 32774, RECT{0, 0, 180, 30}, ODS_GRAYED | ODS_SELECTED);
  // On the selection gradient the menu colour shows up as the text's colour, and the embossed gray
  // copy is absent.
  EXPECT_GT(graySelected.Count(text, ::GetSysColor(COLOR_MENU)), 0);
  EXPECT_EQ(graySelected.Count(text, ::GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(SideBarMenuDrawing, SeparatorIsAnEtchedLineAcrossTheContent) {
  const SideBarMenuItem* sep = nullptr;
  // The loop ends with the last separator; either of the two would do.
  for (const auto& r : m_popup->Items())
    if (r->id == 0) sep = r.get();
  ASSERT_NE(sep, nullptr);
  Picture pic(200, 20);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 0;
  dis.hwndItem = reinterpret_cast<HWND>(m_popup->m_hMenu);
  dis.hDC = pic.dc();
  dis.rcItem = RECT{0, 0, 180, 9};
  dis.itemData = reinterpret_cast<ULONG_PTR>(sep);
  ASSERT_TRUE(CMenu::RouteDrawItem(&dis));
  // In an item 9 rows high the dark line is at 9 / 2 = 4 and the light one directly below it.
  EXPECT_EQ(pic.At(22, 4), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pic.At(179, 4), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pic.At(22, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pic.At(21, 4), kUntouched);
  // The rows above the line stay untouched: drawing a separator does not fill its background.
  EXPECT_EQ(pic.At(100, 0), kUntouched);
  EXPECT_EQ(pic.At(100, 3), kUntouched);
}

}  // namespace
// A draw request for the popup whose item data is none of its records (a stray value, a
// record already freed, another menu's data) is not handed to the side-bar menu, which
// would read the data as its record.
TEST_F(SideBarMenuDrawing, DrawRequestWithForeignItemDataIsNotRouted) {
  // The address is noted as a number while the record exists and is then used as stale data. The
  // router has to compare it with the records it knows, without reading through it.
  auto* freed = new SideBarMenuItem;
  freed->SetText("gone");
  const ULONG_PTR freedData = reinterpret_cast<ULONG_PTR>(freed);
  delete freed;
  int local = 0;
  const ULONG_PTR foreign[] = {0, 1, 0x12345678, freedData, reinterpret_cast<ULONG_PTR>(&local)};
  for (ULONG_PTR data : foreign) {
    SCOPED_TRACE(data);
    Picture pic(200, 30);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    // The id and the menu handle are those of a real item, so the item data is the one reason for
    // the refusal.
    dis.itemID = 32771;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = reinterpret_cast<HWND>(m_popup->m_hMenu);
    dis.hDC = pic.dc();
    dis.rcItem = RECT{0, 0, 180, 24};
    dis.itemData = data;
    EXPECT_FALSE(CMenu::RouteDrawItem(&dis));
    EXPECT_EQ(pic.At(100, 12), kUntouched);
  }
}

}  // namespace velkor
