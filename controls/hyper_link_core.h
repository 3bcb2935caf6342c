#pragma once
// The rules of the hyperlink label that need no window: its style bits and their change,
// the choice of its text colour, the message of a failed open, the command line built from
// the ".htm" handler's command, and the arithmetic that fits the window to its text.
// Plain C++ (no <windows.h>): built into the program and into the native tests.
#include <cstdint>
#include <string>

namespace velkor {

// Style bits of a link.
enum : std::uint32_t {
  LinkUnderline = 0x01,       // the link font is underlined
  LinkHoverColour = 0x02,     // the hover colour shows while the mouse is over the link
  LinkFitToText = 0x04,       // the window is resized to the size of its text
  LinkOpenOnPress = 0x08,     // opens when the left button goes down, not when it comes up
  LinkFocusOnClick = 0x10,    // a press moves the keyboard focus to the link
  LinkNoHandCursor = 0x20,    // this link does not load the hand cursor
  LinkNoActiveColour = 0x40,  // the active colour is never used
};
constexpr std::uint32_t kDefaultLinkStyle = LinkUnderline | LinkFitToText | LinkFocusOnClick;  // 0x15

// The four text colours, as 0x00BBGGRR (the layout of a COLORREF).
constexpr std::uint32_t LinkRgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
         (static_cast<std::uint32_t>(b) << 16);
}
constexpr std::uint32_t LinkColour = LinkRgb(0, 0, 255);
constexpr std::uint32_t VisitedColour = LinkRgb(128, 0, 128);
constexpr std::uint32_t ActiveColour = LinkRgb(0, 128, 128);
constexpr std::uint32_t HoverColour = LinkRgb(238, 82, 14);

// The text colour of a link in the given state: hover (over, with LinkHoverColour), else
// active (armed, without LinkNoActiveColour), else visited or plain.
std::uint32_t ChooseLinkColour(bool over, bool armed, bool visited, std::uint32_t style);

// The style after removing `remove` and adding `add`; false (and *style unchanged) when the
// two have a bit in common.
bool ChangeStyleBits(std::uint32_t* style, std::uint32_t remove, std::uint32_t add);

// The message box text of a failed open: "Can't open link:", an empty line and the text of
// the code (or "Unknown Error (<code>) occurred.").
std::string OpenErrorMessage(int code);

// One command-line argument that any Windows program reads back as exactly `text`:
// wrapped in double quotes, a quote inside escaped as \" and the backslashes that precede a
// quote (or the closing quote) doubled.
std::string QuoteArgument(const std::string& text);

// The command that opens `target` with the ".htm" handler whose registered command is
// `command`: where the command holds "%1" in double quotes, it is cut off at the opening
// quote; otherwise, where it holds %1, it is cut off there; then one space and the target
// follow, quoted as one argument (QuoteArgument), so that a target cannot add arguments of
// its own. The search steps over the double-byte characters of code page 936, so the
// second byte of a character never starts a match.
std::string HandlerCommandLine(const std::string& command, const std::string& target);

// The place of "needle" in "text", searched character by character in code page 936
// (a lead byte 0x81 to 0xFE takes the next byte with it); npos when absent.
std::size_t FindMultiByte(const std::string& text, const std::string& needle);

// Fitting a window to its text.
struct LinkRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};
enum class LinkAlign { kLeft, kCenter, kRight };
struct LinkPlacement {
  int x = 0, y = 0, width = 0, height = 0;  // for MoveWindow, in the parent's client area
  bool operator==(const LinkPlacement& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};
// window: the window rectangle in the parent's client coordinates; clientWidth and
// clientHeight: the client area's size; textWidth and textHeight: the extent of the text.
// Vertically centred windows (centreVertically) shrink or grow equally at top and bottom,
// others keep their top. Horizontally: left-aligned windows keep their left edge, right-
// aligned ones their right edge, centred ones their centre. The borders are kept, and
// counted in: a bordered right-aligned window keeps its right edge too.
LinkPlacement FitLinkToText(const LinkRect& window, int clientWidth, int clientHeight,
                            int textWidth, int textHeight, LinkAlign align,
                            bool centreVertically);

}  // namespace velkor
