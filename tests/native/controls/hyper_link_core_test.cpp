/*
 * Checks the window-free logic behind a hyperlink control: choosing the text colour, changing
 * style bits, wording an open failure, building a handler's command line, searching double-byte
 * text and fitting the window to its text. All tests but the byte search loop over a table, call
 * one function per row and stream the inputs, so a failure names its row. The tests share no state
 * and can run in any order.
 */
#include "controls/hyper_link_core.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// Each state needs its style to allow it, otherwise the choice falls through to the next. With the
// default style, a link that is under the mouse and armed gets ActiveColour, and one that is under
// the mouse and visited gets VisitedColour.
TEST(HyperLinkCore, ColourFollowsHoverThenActiveThenVisited) {
  const std::uint32_t hover = kDefaultLinkStyle | LinkHoverColour;  // 0x17
  struct {
    bool over, armed, visited;
    std::uint32_t style, colour;
  } cases[] = {
      {false, false, false, hover, LinkColour},
      {false, false, true, hover, VisitedColour},
      {true, false, false, hover, HoverColour},
      {true, true, true, hover, HoverColour},
      {false, true, true, hover, ActiveColour},
      {true, true, false, kDefaultLinkStyle, ActiveColour},  // no hover colour without its bit
      {true, false, true, kDefaultLinkStyle, VisitedColour},
      {false, true, true, hover | LinkNoActiveColour, VisitedColour},
      {false, true, false, kDefaultLinkStyle | LinkNoActiveColour, LinkColour},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseLinkColour(c.over, c.armed, c.visited, c.style), c.colour)
        << c.over << c.armed << c.visited << " style " << c.style;
  }
  // The style change test writes its results as literals built on this value, so a new default
  // means recalculating them.
  EXPECT_EQ(kDefaultLinkStyle, 0x15u);
  // A COLORREF keeps red in the low byte: 0xEE is 238, 0x52 is 82 and 0x0E is 14.
  EXPECT_EQ(HoverColour, 0x000E52EEu);  // RGB(238, 82, 14) as a COLORREF
}

// One shared bit refuses the whole change. In the last row only LinkFitToText is on both sides,
// yet the hover bit is not removed, LinkNoHandCursor is not added, and the style stays 0x15.
TEST(HyperLinkCore, StyleChangeRefusesABitInBothRemoveAndAdd) {
  struct {
    std::uint32_t remove, add;
    bool ok;
    std::uint32_t after;
  } cases[] = {
      {0, LinkHoverColour, true, 0x17},
      {LinkUnderline, 0, true, 0x14},
      {LinkUnderline | LinkFitToText, LinkOpenOnPress, true, 0x18},
      {LinkUnderline, LinkUnderline, false, 0x15},
      {LinkHoverColour | LinkFitToText, LinkFitToText | LinkNoHandCursor, false, 0x15},
  };
  for (const auto& c : cases) {
    // Starts afresh for each row, because ChangeStyleBits writes its result through the pointer.
    std::uint32_t style = kDefaultLinkStyle;
    EXPECT_EQ(ChangeStyleBits(&style, c.remove, c.add), c.ok) << c.remove << "/" << c.add;
    EXPECT_EQ(style, c.after) << c.remove << "/" << c.add;
  }
}

// The fallback prints the number itself, also for negative codes and for gaps such as 1. The
// comparison is exact, so the trailing space in the text for 26 counts.
TEST(HyperLinkCore, OpenErrorTextsForEveryCodeAndTheUnknownFallback) {
  struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "The operating system is out\nof memory or resources."},
      {2, "The specified file was not found."},
      {3, "The specified path was not found."},
      {5, "The operating system denied\naccess to the specified file."},
      {8, "There was not enough memory to complete the operation."},
      {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
      {26, "A sharing violation occurred. "},
      {27, "The filename association is\nincomplete or invalid."},
      {28, "The DDE transaction could not\nbe completed because the request timed out."},
      {29, "The DDE transaction failed."},
      {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere "
           "being processed."},
      {31, "There is no application associated\nwith the given filename extension."},
      {32, "The specified dynamic-link library was not found."},
      {42, "Unknown Error (42) occurred."},
      {1, "Unknown Error (1) occurred."},
      {-7, "Unknown Error (-7) occurred."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpenErrorMessage(c.code), std::string("Can't open link:\n\n") + c.text) << c.code;
}

// A space always goes before the quoted target, so a command cut just after a space shows two.
// Backslashes are doubled only before a quote or at the end: two before a quote become four, plus
// one that escapes the quote, while those inside a path stay single.
TEST(HyperLinkCore, HandlerCommandCutsAtThePlaceholderAndAppendsTheTargetAsOneArgument) {
  struct {
    const char* command;
    const char* target;
    const char* line;
  } cases[] = {
      // "%1" in quotes: everything from the opening quote on goes.
      {"\"C:\\ie.exe\" -nohome \"%1\" -x", "mailto:a@b.c", "\"C:\\ie.exe\" -nohome  \"mailto:a@b.c\""},
      // %1 alone: cut there.
      {"C:\\ie.exe %1 -x", "http://a/", "C:\\ie.exe  \"http://a/\""},
      // no placeholder: appended to the whole command.
      {"\"C:\\浏览器\\ie.exe\" -new", "http://a/", "\"C:\\浏览器\\ie.exe\" -new \"http://a/\""},
      // the first "%1" in quotes wins over an earlier bare %1
      {"a.exe %1x \"%1\"", "t", "a.exe %1x  \"t\""},
      // a target with quotes, spaces and backslashes stays one argument
      {"a.exe \"%1\"", "http://x/ \"-evil\" b", "a.exe  \"http://x/ \\\"-evil\\\" b\""},
      {"a.exe", "C:\\dir with space\\", "a.exe \"C:\\dir with space\\\\\""},
      {"a.exe", "a\\\\\"b", "a.exe \"a\\\\\\\\\\\"b\""},
      {"", "", " \"\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HandlerCommandLine(c.command, c.target), c.line) << c.command << " | " << c.target;
}

TEST(HyperLinkCore, MultiByteSearchNeverMatchesFromTheSecondByteOfACharacter) {
  // B0A1 B0A2 holds the bytes A1 B0 from offset 1, but they straddle two characters.
  EXPECT_EQ(FindMultiByte("\xB0\xA1\xB0\xA2", "\xA1\xB0"), std::string::npos);
  // The result is a byte offset: x is at 0, the first character takes 1 and 2, the match starts at
  // 3.
  EXPECT_EQ(FindMultiByte("x\xB0\xA1\xB0\xA2", "\xB0\xA2"), 3u);
  EXPECT_EQ(FindMultiByte("ab%1", "%1"), 2u);
  // The first byte matches at 2, but the text ends before the second.
  EXPECT_EQ(FindMultiByte("ab%", "%1"), std::string::npos);
  EXPECT_EQ(FindMultiByte("\xB0", "%1"), std::string::npos);  // a lone lead byte at the end
}

// Right alignment keeps x + width at 110, even when wider text pushes x to -20. Centring moves
// both edges by the same truncated half, so an odd difference misses the text size by one: 41
// gives 100 - 2 * 29 = 42, and height 35 gives 30 + 2 * 2 = 34.
TEST(HyperLinkCore, FitToTextKeepsTheEdgeOfItsAlignment) {
  // Window (10, 20)-(110, 50), 100 x 30.
  const LinkRect w{10, 20, 110, 50};
  struct {
    int border;  // one pixel all round, or none
    LinkAlign align;
    bool centre;
    int textWidth, textHeight;
    LinkPlacement placed;
  } cases[] = {
      {0, LinkAlign::kLeft, false, 40, 12, {10, 20, 40, 12}},
      {0, LinkAlign::kRight, false, 40, 12, {70, 20, 40, 12}},
      {0, LinkAlign::kCenter, false, 40, 12, {40, 20, 40, 12}},
      {0, LinkAlign::kCenter, false, 41, 12, {39, 20, 42, 12}},  // odd: (100-41)/2 = 29 each side
      {0, LinkAlign::kLeft, true, 40, 12, {10, 29, 40, 12}},     // (30-12)/2 = 9 off top and bottom
      {0, LinkAlign::kLeft, true, 40, 13, {10, 28, 40, 14}},     // (30-13)/2 = 8
      {0, LinkAlign::kLeft, true, 40, 35, {10, 18, 40, 34}},     // taller text: (30-35)/2 = -2
      {0, LinkAlign::kRight, false, 130, 12, {-20, 20, 130, 12}},
      // With a border the client area takes the text's size and the edges stay.
      {1, LinkAlign::kLeft, false, 40, 12, {10, 20, 42, 14}},
      {1, LinkAlign::kRight, false, 40, 12, {68, 20, 42, 14}},
      {1, LinkAlign::kCenter, false, 40, 12, {39, 20, 42, 14}},
      {1, LinkAlign::kCenter, true, 40, 12, {39, 28, 42, 14}},
  };
  for (const auto& c : cases) {
    // The border takes a pixel on each side, leaving a client area of 98 x 28. Centred text of
    // width 40 then moves each edge by (98 - 40) / 2 = 29, giving x 39 and width 42.
    const int client = 2 * c.border;
    const LinkPlacement got = FitLinkToText(w, 100 - client, 30 - client, c.textWidth,
                                            c.textHeight, c.align, c.centre);
    EXPECT_EQ(got, c.placed) << c.border << " " << static_cast<int>(c.align) << c.centre << " "
                             << c.textWidth << "x" << c.textHeight << " -> " << got.x << ","
                             << got.y << " " << got.width << "x" << got.height;
  }
}

}  // namespace
}  // namespace velkor
