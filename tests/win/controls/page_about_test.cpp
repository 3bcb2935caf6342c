/*
 * Builds the about page in real windows and checks it from outside, by walking its child controls,
 * sending it messages and moving the mouse. The fixture gives each test a fresh host window, a
 * property sheet inside it and the page inside the sheet. Positions are compared in the page's
 * client pixels: template places go through the page's own dialog units, and window rectangles are
 * mapped from the screen.
 */
#include "controls/page_about.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/property_sheet.h"
#include "res/resource_ids.h"
#include "tests/win/controls/hyper_link_fixture.h"

namespace velkor {
namespace {

// The about page in a child property sheet of a plain window, as the editor holds it.
class PageAboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "about host", WS_POPUP | WS_VISIBLE, 60, 60, 420, 360,
                              nullptr, nullptr));
    // The page is added before the sheet window is created, and its own window handle is checked
    // only after the pump.
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT));
    test::PumpFiltered(100);
    ASSERT_NE(page.m_hWnd, nullptr);
  }
  // Destroying the host is enough, because Windows destroys the child sheet and its page with it.
  // The C++ objects are members and outlive their windows.
  void TearDown() override { host.DestroyWindow(); }

  // The page's child controls with this window text.
  std::vector<HWND> WithText(const std::string& text) const {
    std::vector<HWND> found;
    for (HWND c = GetWindow(page.m_hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      // A text of more than 255 bytes is cut here and so cannot match. Controls nested deeper than
      // direct children are not visited.
      char buffer[256] = {};
      GetWindowTextA(c, buffer, sizeof buffer);
      if (text == buffer) found.push_back(c);
    }
    return found;
  }
  // The left and top of a template place (dialog units) in the page's pixels.
  POINT Place(int x, int y) const {
    RECT r = {x, y, 0, 0};
    // The scale comes from the page's dialog font: with base units of 6 by 12 pixels, (136, 90)
    // becomes 136 * 6 / 4 = 204 and 90 * 12 / 8 = 135.
    MapDialogRect(page.m_hWnd, &r);
    return POINT{r.left, r.top};
  }
  RECT InPage(HWND hwnd) const {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The rectangle is passed as two points, left-top and right-bottom; the null source window
    // means screen coordinates.
    MapWindowPoints(nullptr, page.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  CWnd host;
  CPropertySheet sheet;
  CPageAbout page;
};

TEST_F(PageAboutTest, ShowsTheProductLinePictureAndLabels) {
  char caption[64] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption;
  item.cchTextMax = sizeof caption;
  ASSERT_TRUE(SendMessageA(sheet.GetTabControl(), TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(caption, "关于");
  // A count of exactly one also catches a label that appears twice.
  for (const char* text : {"Velkor  1.0 版", "设计：", "技术支持："})
    EXPECT_EQ(WithText(text).size(), 1u) << text;

  bool pictureFound = false;
  for (HWND c = GetWindow(page.m_hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The low style bits of a static hold a type number, not separate flags, so they are masked
    // and compared as a whole.
    if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(c, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 58);
    EXPECT_EQ(info.bmHeight, 44);
    const RECT r = InPage(c);
    EXPECT_EQ(r.left, Place(15, 37).x);
    EXPECT_EQ(r.top, Place(15, 37).y);
    pictureFound = true;
  }
  EXPECT_TRUE(pictureFound);
}

TEST_F(PageAboutTest, TheTwoLinksCarryTheContactAddressesAndFitTheirTexts) {
  struct {
    CHyperLink* link;
    int id;
    const char* target;
    POINT place;
  } links[] = {
      {&page.AuthorLink(), IDC_ABOUT_AUTHOR, "mailto:design@velkor.example.com", Place(136, 90)},
      {&page.SupportLink(), IDC_ABOUT_SUPPORT, "mailto:support@velkor.example.com", Place(136, 103)},
  };
  for (const auto& l : links) {
    SCOPED_TRACE(l.id);
    ASSERT_EQ(l.link->m_hWnd, GetDlgItem(page.m_hWnd, l.id));
    // Target and tooltip must agree, while the visible text must differ from both.
    EXPECT_EQ(l.link->GetLinkTarget(), l.target);
    EXPECT_EQ(l.link->ToolTip().GetText(l.link, 1), l.target);
    EXPECT_EQ(l.link->GetLinkStyle(), 0x17u);
    EXPECT_FALSE(l.link->GetWindowText().empty());
    EXPECT_NE(l.link->GetWindowText(), l.target) << "the control shows its own text";

    const std::string text = l.link->GetWindowText();
    SIZE size{};
    HDC dc = GetDC(l.link->m_hWnd);
    // The link's own font has to be in the DC, or the text would be measured in the DC's default
    // font. It is swapped out again before the DC is released.
    HGDIOBJ old = SelectObject(dc, l.link->GetLinkFont());
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(l.link->m_hWnd, dc);
    const RECT r = InPage(l.link->m_hWnd);
    EXPECT_EQ(r.left, l.place.x);
    EXPECT_EQ(r.top, l.place.y);
    // The control is exactly as large as its text, with no margin, so the clickable area ends
    // where the text does.
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, size.cy);
  }
}

TEST_F(PageAboutTest, StaticsAreDrawnOnWhiteAndLinksKeepTheirOwnColour) {
  // at() throws when the label is missing, which fails the test instead of reading past an empty
  // vector.
  HWND label = WithText("设计：").at(0);
  HDC dc = CreateCompatibleDC(nullptr);
  struct {
    HWND control;
    COLORREF text;
  } cases[] = {
      {label, RGB(1, 2, 3)},  // a label keeps the colour it had
      {page.AuthorLink().m_hWnd, LinkColour},
  };
  for (const auto& c : cases) {
    // Both cases share one DC, so the marker colours are set again each time; what differs from
    // them afterwards was set by the page.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(9, 9, 9));
    // Windows sends this message to the parent of a static before it paints; the result is the
    // background brush. Here it is a stock brush, which needs no deleting.
    const LRESULT brush = SendMessageA(page.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(c.control));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), c.text);
  }
  DeleteDC(dc);

  // On screen: the author link in the hover colour while the mouse is over it.
  test::MoveMouseTo(test::CentreOf(page.AuthorLink().m_hWnd));
  test::PumpFiltered(150);
  EXPECT_TRUE(page.AuthorLink().IsOver());
  // The host starts at (60, 60), so (5, 5) is outside the page and its links.
  test::MoveMouseTo({5, 5});
  test::PumpFiltered(150);
  EXPECT_FALSE(page.AuthorLink().IsOver());
}

}  // namespace
}  // namespace velkor
