/*
 * Exercises CHyperLink on real static controls: attaching, fitting, colours, tooltip, input,
 * opening and error boxes. HyperLinkTest supplies the host window and an initially empty
 * HKEY_CLASSES_ROOT, so the ".htm" handler is the one a test registers. A test that opens a link
 * registers the recorder first, then sends input or calls OpenTarget, and waits for the record
 * file before it checks the arguments or the visited state. Where an error box is expected, a
 * watcher thread must already be running, because the box holds up the test's thread until it is
 * closed.
 */
#include "controls/hyper_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/win_app.h"
#include "tests/win/controls/hyper_link_fixture.h"
#include "tests/win_support/files.h"

namespace velkor {
namespace {

using test::LinkHost;

// ------------------------------------------------------------------ attaching and fitting

TEST_F(HyperLinkTest, AttachingTakesTheTextAsTargetOrShowsTheTarget) {
  // No target is set beforehand, so the link has to take the control's text.
  CHyperLink* fromText = AddLink("网络登录", SS_LEFT, {10, 10, 200, 30});
  EXPECT_EQ(fromText->GetLinkTarget(), "网络登录");
  // The opposite case: the target is set before attaching, and the empty control takes it as its
  // text. This link is kept out of the fixture's list so that the test can destroy it early and
  // look at the control left behind.
  auto fromTarget = std::make_unique<CHyperLink>();
  fromTarget->SetLinkTarget("mailto:support@velkor.example.com");
  HWND bare = host.AddStatic("", SS_LEFT, {10, 40, 200, 60});
  ASSERT_TRUE(fromTarget->SubclassWindow(bare));
  EXPECT_EQ(fromTarget->GetWindowText(), "mailto:support@velkor.example.com");

  for (CHyperLink* link : {fromText, fromTarget.get()}) {
    EXPECT_EQ(link->GetLinkStyle(), 0x15u);
    LOGFONTA lf{};
    // GetObjectA returns the number of bytes it stored, so this proves lf is filled before its
    // fields are read.
    ASSERT_EQ(GetObjectA(link->GetLinkFont(), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_EQ(link->GetFont(), link->GetLinkFont());
    EXPECT_EQ(link->ToolTip().GetToolCount(), 1);
    EXPECT_EQ(link->ToolTip().GetText(link, 1), link->GetLinkTarget());
  }
  EXPECT_NE(CHyperLink::SharedHandCursor(), nullptr);
  // Sending the message directly tests the cursor without moving the mouse. TRUE says the link
  // handled it, so no further cursor processing is needed.
  EXPECT_EQ(fromText->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(fromText->m_hWnd),
                                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  EXPECT_EQ(GetCursor(), CHyperLink::SharedHandCursor());
  // A plain static control answers HTTRANSPARENT, which passes the mouse on to its parent. The
  // link must answer HTCLIENT to get mouse messages itself.
  EXPECT_EQ(fromText->SendMessage(WM_NCHITTEST, 0, 0), HTCLIENT);

  // A new target refits the window and becomes the tooltip's text.
  fromTarget->SetWindowText("mailto:support@velkor.example.com, written out much longer");
  // The text was just made longer, but the window still has its old width. SetLinkTarget then fits
  // it to the current text, not to the new target.
  const int before = Width(fromTarget->m_hWnd);
  fromTarget->SetLinkTarget("https://velkor.example.com/");
  EXPECT_GT(Width(fromTarget->m_hWnd), before);
  EXPECT_EQ(Width(fromTarget->m_hWnd), TextWidth(*fromTarget));
  EXPECT_EQ(fromTarget->ToolTip().GetText(fromTarget.get(), 1), "https://velkor.example.com/");
  EXPECT_TRUE(fromTarget->IsWindowVisible());
  fromTarget.reset();
  EXPECT_TRUE(IsWindow(bare));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(bare, WM_GETFONT, 0, 0)), host.Font())
      << "a control that outlives its link gets its own font back";
}

TEST_F(HyperLinkTest, FitsToItsTextKeepingTheEdgeOfItsAlignment) {
  struct {
    DWORD style;
    const char* keeps;
  } cases[] = {
      {SS_LEFT, "left"},
      {SS_RIGHT, "right"},
      {SS_CENTER, "centre"},
      {SS_RIGHT | WS_BORDER, "right"},
      {SS_LEFT | SS_CENTERIMAGE, "left"},
      {SS_CENTER | SS_CENTERIMAGE, "centre"},
  };
  const RECT place = {20, 10, 220, 50};  // 200 x 40
  int y = 0;
  for (const auto& c : cases) {
    const RECT at = {place.left, place.top + y, place.right, place.bottom + y};
    // The rows are 40 high and 45 apart, so the links never overlap.
    y += 45;
    CHyperLink* link = AddLink("设计 Velkor", c.style, at);
    const RECT r = RectInHost(link->m_hWnd);
    // WS_BORDER adds one pixel on each side, so the window is 2 larger than its text in both
    // directions.
    const int border = (c.style & WS_BORDER) ? 2 : 0;
    SCOPED_TRACE(testing::Message() << c.keeps << " style " << std::hex << c.style);
    // A centred window shrinks by the same whole number of pixels on both sides.
    const int atWidth = at.right - at.left, atHeight = at.bottom - at.top;
    const int width = TextWidth(*link) + border, height = TextHeight(*link) + border;
    const bool centred = (c.style & SS_TYPEMASK) == SS_CENTER;
    // Because the margin is halved in whole numbers, a centred window can end one pixel wider than
    // its text: 200 wide with a text of 61 gives 200 - 2 * 69 = 62. SS_CENTERIMAGE does the same
    // to the height.
    EXPECT_EQ(r.right - r.left, centred ? atWidth - 2 * ((atWidth - width) / 2) : width);
    EXPECT_EQ(r.bottom - r.top,
              (c.style & SS_CENTERIMAGE) ? atHeight - 2 * ((atHeight - height) / 2) : height);
    const std::string keeps = c.keeps;
    if (keeps == "left") {
      EXPECT_EQ(r.left, at.left);
    } else if (keeps == "right") {
      EXPECT_EQ(r.right, at.right);
    } else {
      // Left plus right is twice the centre, so a difference of 1 allows half a pixel of drift.
      EXPECT_LE(std::abs((r.left + r.right) - (at.left + at.right)), 1);
    }
    if (c.style & SS_CENTERIMAGE) {
      EXPECT_LE(std::abs((r.top + r.bottom) - (at.top + at.bottom)), 1);
    } else {
      EXPECT_EQ(r.top, at.top);
    }
  }
}

TEST_F(HyperLinkTest, AControlWithoutAFontKeepsItsSizeAndGetsNoLinkFont) {
  HWND bare = host.AddStatic("no font here", SS_LEFT, {10, 10, 300, 40}, /*font=*/false);
  CHyperLink link;
  ASSERT_TRUE(link.SubclassWindow(bare));
  // Without a font to derive the link font from, attaching drops bit 0x04 from the default style.
  EXPECT_EQ(link.GetLinkStyle(), 0x15u & ~0x04u);
  EXPECT_EQ(link.GetLinkFont(), nullptr);
  const RECT r = RectInHost(bare);
  EXPECT_EQ(r.right - r.left, 290);
  EXPECT_EQ(r.bottom - r.top, 30);
}

TEST_F(HyperLinkTest, ChangeLinkStyleRefusesSharedBitsAndAppliesTheOthers) {
  CHyperLink* link = AddLink("Velkor", SS_LEFT, {10, 10, 300, 40});
  HFONT font = link->GetLinkFont();
  const RECT before = RectInHost(link->m_hWnd);
  // LinkUnderline is in both the remove and the add argument, so the whole call is refused: style,
  // font handle and window edge must stay as they were.
  EXPECT_FALSE(link->ChangeLinkStyle(LinkUnderline | LinkHoverColour, LinkUnderline, TRUE));
  EXPECT_EQ(link->GetLinkStyle(), 0x15u);
  EXPECT_EQ(link->GetLinkFont(), font);
  EXPECT_EQ(RectInHost(link->m_hWnd).right, before.right);

  EXPECT_TRUE(link->ChangeLinkStyle(LinkUnderline, LinkHoverColour, TRUE));
  // From 0x15 bit 0x01 goes and bit 0x02 comes, which gives 0x16.
  EXPECT_EQ(link->GetLinkStyle(), 0x16u);
  LOGFONTA lf{};
  ASSERT_EQ(GetObjectA(link->GetLinkFont(), sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_FALSE(lf.lfUnderline);
  EXPECT_EQ(link->GetFont(), link->GetLinkFont());

  // Fitting again only once the bit comes back with apply.
  EXPECT_TRUE(link->ChangeLinkStyle(LinkFitToText, 0, TRUE));
  MoveWindow(link->m_hWnd, 10, 10, 250, 30, TRUE);
  link->SetWindowText("Velkor 1.0");
  EXPECT_EQ(Width(link->m_hWnd), 250);
  EXPECT_TRUE(link->ChangeLinkStyle(0, LinkFitToText, FALSE));
  EXPECT_EQ(Width(link->m_hWnd), 250);
  // The bit is already back from the call before, so it is the TRUE that makes the link fit, not a
  // change of style.
  EXPECT_TRUE(link->ChangeLinkStyle(0, LinkFitToText, TRUE));
  EXPECT_EQ(Width(link->m_hWnd), TextWidth(*link));
}

// ------------------------------------------------------------------ colours on screen

TEST_F(HyperLinkTest, ColoursOnScreenFollowMouseFocusAndVisit) {
  classes.SetHtmHandler(RecorderCommand("\"%1\""));
  const std::string page = temp.File("page.htm");
  ASSERT_TRUE(test::WriteWholeFile(page, "<html></html>"));
  CHyperLink* link = AddLink("Velkor 主页", SS_LEFT, {20, 20, 300, 50});
  link->SetLinkTarget(page);
  // The hover colour is not in the default style, so it has to be switched on before HoverColour
  // can appear.
  ASSERT_TRUE(link->ChangeLinkStyle(0, LinkHoverColour, TRUE));
  HWND other = host.AddButton("other", {20, 120, 120, 150});
  Settle();

  EXPECT_EQ(ShownColour(*link), LinkColour) << "at rest";
  MoveTo(CentreOf(link->m_hWnd));
  EXPECT_TRUE(link->IsOver());
  // The link holds the mouse capture while the pointer is over it and must give it up once the
  // pointer leaves, as checked further down.
  EXPECT_EQ(GetCapture(), link->m_hWnd);
  EXPECT_EQ(ShownColour(*link), HoverColour) << "mouse over";

  ClickHere();  // opens the page with the stand-in handler
  EXPECT_TRUE(WaitForRecord());
  EXPECT_TRUE(link->IsVisited());
  EXPECT_EQ(GetFocus(), link->m_hWnd);
  // Mouse over, focus and visited all hold here, and the hover colour wins. The steps below take
  // away the mouse and then the focus, which shows that focus in turn outranks visited.
  EXPECT_EQ(ShownColour(*link), HoverColour) << "still under the mouse";

  MoveTo(CentreOf(other));
  EXPECT_FALSE(link->IsOver());
  EXPECT_NE(GetCapture(), link->m_hWnd);
  EXPECT_EQ(ShownColour(*link), ActiveColour) << "focus, mouse elsewhere";

  SetFocus(other);
  Settle();
  EXPECT_FALSE(link->IsArmed());
  EXPECT_EQ(ShownColour(*link), VisitedColour) << "visited, no focus";
}

TEST_F(HyperLinkTest, RestingTheMouseOnALinkShowsItsTargetInTheTooltip) {
  CHyperLink* link = AddLink("Velkor", SS_LEFT, {20, 20, 300, 50});
  link->SetLinkTarget("mailto:support@velkor.example.com");
  Settle();
  EXPECT_FALSE(link->ToolTip().IsWindowVisible());
  const POINT centre = CentreOf(link->m_hWnd);
  MoveTo(centre);
  MoveTo({centre.x + 1, centre.y});
  // Has to outlast the tooltip's initial delay. The messages must keep running meanwhile, since
  // the tooltip works from relayed mouse messages and a timer.
  Settle(1500);
  EXPECT_TRUE(link->ToolTip().IsWindowVisible()) << "the pump relays the mouse to the tooltip";
  EXPECT_EQ(link->ToolTip().GetWindowText(), "mailto:support@velkor.example.com");
}

// ------------------------------------------------------------------ keys and clicks

// A focused link to an empty page that opens with the stand-in handler.
class FocusedPageLinkTest : public HyperLinkTest {
 protected:
  void SetUp() override {
    HyperLinkTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // code below would go on with an unusable host.
    if (HasFatalFailure()) return;
    classes.SetHtmHandler(RecorderCommand("\"%1\""));
    ASSERT_TRUE(test::WriteWholeFile(page, "<html></html>"));
    link = AddLink("Velkor", SS_LEFT, {20, 20, 300, 50});
    link->SetLinkTarget(page);
    Settle();
    link->SetFocus();
    Settle();
  }
  // The base class is built first, so temp already exists when this path is made. SetUp writes the
  // file itself.
  const std::string page = temp.File("page.htm");
  CHyperLink* link = nullptr;
};

TEST_F(FocusedPageLinkTest, SpaceOpensTheFocusedLinkAndEnterDoesNot) {
  ASSERT_EQ(GetFocus(), link->m_hWnd);

  TypeKey(VK_RETURN);
  // Nothing should happen, so there is no event to wait for; the pause gives a wrongly started
  // recorder time to leave its file.
  Settle(300);
  EXPECT_FALSE(link->IsVisited());
  EXPECT_FALSE(test::FileExists(RecordPath()));

  TypeKey(VK_SPACE);
  EXPECT_TRUE(WaitForRecord());
  EXPECT_TRUE(link->IsVisited());
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"-first", page}));
}

TEST_F(FocusedPageLinkTest, AReleaseOverTheFocusedLinkOpensItWithoutAPressOnIt) {
  EXPECT_TRUE(link->IsArmed());
  MoveTo({host.Screen().left + 250, host.Screen().top + 150});  // the host's empty area
  // This press lands on the host, so the link gets only the release. Being armed through its focus
  // is enough for that release to open it.
  Press(MOUSEEVENTF_LEFTDOWN);
  MoveTo(CentreOf(link->m_hWnd));
  Press(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitForRecord());
  EXPECT_TRUE(link->IsVisited());
}

// ------------------------------------------------------------------ opening

TEST_F(HyperLinkTest, WhenTheShellFailsTheHtmHandlerGetsTheTargetAsOneArgument) {
  // The targets do not exist, so the shell fails and the handler's command runs.
  struct {
    const char* placeholder;  // how the handler's command names the target
    const char* target;
  } cases[] = {
      {"\"%1\" -tail", "C:\\velkor-missing\\page.htm"},
      {"%1 -tail", "C:\\velkor-missing\\page.htm"},
      {"", "C:\\velkor-missing\\page.htm"},
      {"\"%1\"", "C:\\velkor missing\\a \"quoted\" -x page.htm"},
      {"", "C:\\velkor missing\\ends in a backslash\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.placeholder << " | " << c.target);
    // Without this, WaitForRecord would return at once on the previous case's file.
    DeleteFileA(RecordPath().c_str());
    classes.SetHtmHandler(RecorderCommand(c.placeholder));
    // Follows the ShellExecute convention, where values above 32 mean success.
    EXPECT_GT(CHyperLink::OpenTarget(c.target, SW_SHOW), 32);
    ASSERT_TRUE(WaitForRecord());
    // "-first" stands before the placeholder; whatever followed the placeholder is gone.
    const std::vector<std::string> want = {"-first", c.target};
    // For the first case the recorder gets "-first" and the path, without "-tail". Inner quotes
    // and a final backslash are the hard cases, since a backslash before a closing quote would
    // escape it.
    EXPECT_EQ(RecordedArgs(), want);
    // The two splitters are separate parsers with their own quoting rules, so each list is
    // checked.
    EXPECT_EQ(RecordedArgs("shell"), want);
  }
}

TEST_F(HyperLinkTest, FailuresShowTheirTextsAndLeaveTheLinkUnvisited) {
  // No ".htm" handler at all, and a target that does not exist: the shell's code 2.
  CHyperLink* link = AddLink("Velkor", SS_LEFT, {20, 20, 300, 50});
  link->SetLinkTarget("C:\\velkor-missing\\page.htm");
  Settle();
  MoveTo(CentreOf(link->m_hWnd));
  test::MessageBoxWatch watch(/*clickOk=*/true);
  // The error box opens while this click is being pumped, and the call returns only after the
  // watcher has closed the box.
  ClickHere();
  ASSERT_TRUE(watch.Wait(10000));
  EXPECT_EQ(watch.Text(), "Can't open link:\n\nThe specified file was not found.");
  EXPECT_EQ(watch.Title(), "Velkor");
  EXPECT_TRUE(watch.ClosedByClick()) << "the OK button takes a real click";
  EXPECT_FALSE(link->IsVisited());

  // A code without a text of its own.
  test::MessageBoxWatch unknown(/*clickOk=*/false);
  CHyperLink::ShowOpenError(42);
  ASSERT_TRUE(unknown.Wait(10000));
  EXPECT_EQ(unknown.Text(), "Can't open link:\n\nUnknown Error (42) occurred.");

  // The link keeps working: with a handler the same target now opens.
  classes.SetHtmHandler(RecorderCommand("\"%1\""));
  // The watcher left the pointer where the OK button was, so it has to go back to the link before
  // the next click.
  MoveTo(CentreOf(link->m_hWnd));
  ClickHere();
  EXPECT_TRUE(WaitForRecord());
  EXPECT_TRUE(link->IsVisited());
}

}  // namespace
}  // namespace velkor
