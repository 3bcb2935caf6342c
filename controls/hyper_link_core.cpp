/*
 * Holds the link control's decisions as pure functions: each works from its arguments alone and
 * shares no state, so they can be called in any order. Colour, style and error text are simple
 * choices. The command line is built in steps: HandlerCommandLine finds the placeholder with
 * FindMultiByte, cuts there and appends the target through QuoteArgument. FitLinkToText turns a
 * window rectangle and a text extent into the new position and size.
 */
#include "controls/hyper_link_core.h"

#include <cstdio>

namespace velkor {

std::uint32_t ChooseLinkColour(bool over, bool armed, bool visited, std::uint32_t style) {
  if (over && (style & LinkHoverColour)) return HoverColour;
  if (armed && !(style & LinkNoActiveColour)) return ActiveColour;
  return visited ? VisitedColour : LinkColour;
}

bool ChangeStyleBits(std::uint32_t* style, std::uint32_t remove, std::uint32_t add) {
  // Checked before the write, so a refused call leaves the style alone. Removing 0x01 and adding
  // 0x02 turns 0x15 into 0x16.
  if (remove & add) return false;
  *style = (*style & ~remove) | add;
  return true;
}

std::string OpenErrorMessage(int code) {
  const char* text = nullptr;
  switch (code) {
    case 0: text = "The operating system is out\nof memory or resources."; break;
    case 2: text = "The specified file was not found."; break;
    case 3: text = "The specified path was not found."; break;
    case 5: text = "The operating system denied\naccess to the specified file."; break;
    case 8: text = "There was not enough memory to complete the operation."; break;
    case 11: text = "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."; break;
    case 26: text = "A sharing violation occurred. "; break;
    case 27: text = "The filename association is\nincomplete or invalid."; break;
    case 28: text = "The DDE transaction could not\nbe completed because the request timed out."; break;
    case 29: text = "The DDE transaction failed."; break;
    case 30:
      text = "The DDE transaction could not\nbe completed because other DDE transactions\n"
             "were being processed.";
      break;
    case 31: text = "There is no application associated\nwith the given filename extension."; break;
    case 32: text = "The specified dynamic-link library was not found."; break;
    default: break;
  }
  std::string message = "Can't open link:\n\n";
  if (text != nullptr) return message + text;
  char unknown[64];
  // The longest int, -2147483648, gives 37 characters, so 64 bytes hold every code.
  std::snprintf(unknown, sizeof unknown, "Unknown Error (%d) occurred.", code);
  return message + unknown;
}

std::string QuoteArgument(const std::string& text) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // For a\"b the run is one backslash, so three are written before the quote: a\\\"b.
      out.append(backslashes * 2 + 1, '\\');  // each preceding backslash doubled, then \"
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');  // before the closing quote
  out += '"';
  return out;
}

std::size_t FindMultiByte(const std::string& text, const std::string& needle) {
  if (needle.empty()) return 0;
  // Adding to i rather than subtracting the sizes avoids unsigned wrap-around when the needle is
  // longer than the text.
  for (std::size_t i = 0; i + needle.size() <= text.size();) {
    if (text.compare(i, needle.size(), needle) == 0) return i;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    i += (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) ? 2 : 1;
  }
  return std::string::npos;
}

std::string HandlerCommandLine(const std::string& command, const std::string& target) {
  std::string line = command;
  // The quoted form is tried first so that its opening quote goes too; a plain %1 match would
  // leave that quote unpaired. Whatever follows the placeholder is dropped: viewer.exe "%1" -x
  // keeps only viewer.exe and its space.
  std::size_t cut = FindMultiByte(line, "\"%1\"");
  if (cut == std::string::npos) cut = FindMultiByte(line, "%1");
  if (cut != std::string::npos) line.erase(cut);
  line += ' ';
  line += QuoteArgument(target);
  return line;
}

LinkPlacement FitLinkToText(const LinkRect& window, int clientWidth, int clientHeight,
                            int textWidth, int textHeight, LinkAlign align,
                            bool centreVertically) {
  // The window's outer size that gives a client area of the text's size.
  const int needWidth = textWidth + (window.Width() - clientWidth);
  const int needHeight = textHeight + (window.Height() - clientHeight);
  LinkRect w = window;
  if (centreVertically) {
    // With height 30 and a need of 21, d is 4 and the result is 22 high: an odd difference leaves
    // one pixel over. The horizontal centring below rounds the same way.
    const int d = (w.Height() - needHeight) / 2;  // truncates towards zero
    w.top += d;
    w.bottom -= d;
  } else {
    w.bottom = w.top + needHeight;
  }
  switch (align) {
    case LinkAlign::kCenter: {
      const int e = (w.Width() - needWidth) / 2;
      w.left += e;
      w.right -= e;
      break;
    }
    case LinkAlign::kRight:
      w.left = w.right - needWidth;
      break;
    case LinkAlign::kLeft:
      w.right = w.left + needWidth;
      break;
  }
  return LinkPlacement{w.left, w.top, w.Width(), w.Height()};
}

}  // namespace velkor
