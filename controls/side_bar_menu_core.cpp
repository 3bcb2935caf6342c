#include "controls/side_bar_menu_core.h"

#include <algorithm>

namespace velkor {
namespace sidebar {

namespace {

struct Reader {
  const uint8_t* data;
  size_t size, pos;
  bool Word(uint16_t* w) {
    if (pos > size || size - pos < 2) return false;
    *w = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
    pos += 2;
    return true;
  }
  bool Text(std::u16string* s) {
    s->clear();
    for (;;) {
      uint16_t c;
      if (!Word(&c)) return false;
      if (c == 0) return true;
      s->push_back(static_cast<char16_t>(c));
    }
  }
};

// Fills `columns` solid steps from a start colour with per-step increments of total/n,
// summed in double precision and cut to integers whose low 8 bits are the channel.
std::vector<uint32_t> Ramp(int n, double r, double g, double b, double dr, double dg, double db) {
  std::vector<uint32_t> out;
  if (n <= 0) return out;
  out.reserve(n);
  const double sr = dr / n, sg = dg / n, sb = db / n;
  for (int i = 0; i < n; ++i) {
    out.push_back(ColorRef(static_cast<int>(r) & 0xFF, static_cast<int>(g) & 0xFF,
                           static_cast<int>(b) & 0xFF));
    r += sr;
    g += sg;
    b += sb;
  }
  return out;
}

}  // namespace

bool ReadMenuTemplate(const uint8_t* data, size_t size, MenuTreeSink& sink) {
  if (!data) return false;
  Reader in{data, size, 0};
  uint16_t version, offset;
  if (!in.Word(&version) || !in.Word(&offset) || version != 0) return false;
  if (offset > size - in.pos) return false;
  in.pos += offset;

  struct Open {
    int menu;
    bool ended;
  };
  std::vector<Open> stack{{0, false}};
  std::u16string text;
  while (!stack.empty()) {
    uint16_t flags, id = 0;
    if (!in.Word(&flags)) return false;
    const bool popup = (flags & kFlagPopup) != 0;
    if (!popup && !in.Word(&id)) return false;
    if (!in.Text(&text)) return false;
    const bool end = (flags & kFlagEnd) != 0;
    const unsigned itemFlags = flags & ~kFlagEnd;
    if (popup) {
      if (end) stack.back().ended = true;
      const int child = sink.CreatePopup();
      if (child <= 0) return false;
      if (!sink.Append(stack.back().menu, text, itemFlags, static_cast<unsigned>(child))) return false;
      stack.push_back({child, false});
    } else {
      if (!sink.Append(stack.back().menu, text, itemFlags, id)) return false;
      if (end) stack.back().ended = true;
      while (!stack.empty() && stack.back().ended) {
        sink.Finish(stack.back().menu);
        stack.pop_back();
      }
    }
  }
  return true;
}

unsigned AppendFlags(unsigned flags, uint64_t id) {
  if (id == 0) return kFlagSeparator | kFlagOwnerDraw;
  return flags | kFlagOwnerDraw;
}

void PadShortcutColumn(std::vector<std::string>& texts, const std::function<int(const std::string&)>& width) {
  int widest = 0;
  for (const std::string& t : texts) widest = std::max(widest, width(t.substr(0, t.find('\t')) + " "));
  for (std::string& t : texts) {
    const size_t tab = t.find('\t');
    if (tab == std::string::npos) continue;
    std::string label = t.substr(0, tab);
    int w = width(label);
    while (w < widest) {
      label += ' ';
      const int grown = width(label);
      if (grown <= w) break;  // a space that adds no width would never get there
      w = grown;
    }
    t = label + t.substr(tab);
  }
}

SplitText SplitItemText(const std::string& text) {
  SplitText s;
  const size_t first = text.find('\t');
  if (first == std::string::npos) {
    s.label = text;
    return s;
  }
  s.hasTab = true;
  s.label = text.substr(0, first);
  s.shortcut = text.substr(text.rfind('\t') + 1);
  return s;
}

int ImageIndexFor(unsigned commandId, bool checked) {
  if (commandId == kSideBarCommand || commandId == kCheckedCommandLast) return checked ? 0 : -1;
  const long long index = static_cast<long long>(commandId) - kCheckedCommandLast;
  if (index < 0) return -1;
  return index > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(index);
}

Size SeparatorSize(int menuBarHeight) { return Size{0, menuBarHeight / 2}; }

Size ItemSize(int textWidth, int menuBarHeight) {
  return Size{textWidth + 2 * kIconSize + 1, menuBarHeight > kIconSize + 4 ? menuBarHeight : 30};
}

int OldSystemTextWidth(int calcRectWidth, size_t characters) {
  int w = calcRectWidth + 3;
  if (characters > 0) w += 3 * (w / static_cast<int>(characters));
  return w;
}

Rect ContentRect(const Rect& r) { return Rect{r.left + kContentIndent, r.top, r.right, r.bottom}; }

Rect SeparatorLineRect(const Rect& r) {
  return Rect{r.left + kContentIndent, r.top + r.Height() / 2, r.right, r.bottom};
}

Point IconOrigin(const Rect& r) {
  return Point{r.left + kContentIndent + 2, r.top + std::max(0, (r.Height() - kIconSize - 4) / 2) + 2};
}

Rect TextRect(const Rect& r, bool hasTab) {
  return Rect{r.left + kContentIndent + kIconSize + 7, r.top + 2, r.right - (hasTab ? kShortcutGap : 0),
              r.bottom - 1};
}

Rect SideBarRect(const Rect& r) {
  return Rect{r.left, r.top, r.left + kSideBarWidth, r.top + 8 * r.Height() + 20};
}

Rect VisibleSideBar(const Rect& r, int clipBottom) {
  Rect s = SideBarRect(r);
  s.bottom = std::max(s.top, std::min(s.bottom, clipBottom));
  return s;
}

uint32_t ColorRef(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         (static_cast<uint32_t>(b & 0xFF) << 16);
}

std::vector<uint32_t> SideBarRamp(int rows) { return Ramp(rows, 128, 0, 128, -128, 128, 0); }

std::vector<uint32_t> SelectionRamp(int columns) { return Ramp(columns, 0, 128, 128, 192, 64, 64); }

std::vector<CaptionPiece> CaptionPieces(const std::string& title, const Rect& bar) {
  std::vector<CaptionPiece> pieces;
  int y = bar.bottom - 18;
  for (size_t i = 0; i < title.size(); i += 2, y -= kCaptionStep)
    pieces.push_back(CaptionPiece{Point{bar.left + 2, y}, title.substr(i, 2)});
  return pieces;
}

int ClassifyOsVersion(uint32_t getVersionResult, bool ntMajorKnown, uint32_t ntMajor) {
  if (getVersionResult & 0x80000000u) return (getVersionResult & 0xFF) >= 4 ? 1 : 0;
  return ntMajorKnown && ntMajor >= 4 ? 3 : 2;
}

bool IsModernShellClass(int versionClass) { return versionClass == 1 || versionClass == 3; }

}  // namespace sidebar
}  // namespace velkor
