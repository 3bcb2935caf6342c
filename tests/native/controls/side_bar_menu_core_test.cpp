#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/side_bar_menu_core.h"

namespace velkor {
namespace sidebar {
namespace {

// ------------------------------------------------------------------ menu templates

// Writes a standard menu template.
class TemplateWriter {
 public:
  TemplateWriter(uint16_t version = 0, uint16_t offset = 0) {
    Word(version);
    Word(offset);
    for (int i = 0; i < offset; ++i) bytes.push_back(0xEE);
  }
  TemplateWriter& Popup(const std::u16string& text, bool end = false) {
    Word(kFlagPopup | (end ? kFlagEnd : 0));
    Text(text);
    return *this;
  }
  TemplateWriter& Item(const std::u16string& text, uint16_t id, uint16_t flags = 0, bool end = false) {
    Word(flags | (end ? kFlagEnd : 0));
    Word(id);
    Text(text);
    return *this;
  }
  std::vector<uint8_t> bytes;

 private:
  void Word(unsigned w) {
    bytes.push_back(w & 0xFF);
    bytes.push_back((w >> 8) & 0xFF);
  }
  void Text(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
};

std::string Ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Records what the reader asks for, as lines of text.
class RecordingSink : public MenuTreeSink {
 public:
  int failPopupAt = -1;
  std::vector<std::string> log;
  int popups = 0;

  int CreatePopup() override {
    if (popups + 1 == failPopupAt) return -1;
    log.push_back("popup " + std::to_string(++popups));
    return popups;
  }
  bool Append(int menu, const std::u16string& text, unsigned flags, unsigned id) override {
    char line[128];
    std::snprintf(line, sizeof line, "append %d '%s' %#x %u", menu, Ascii(text).c_str(), flags, id);
    log.push_back(line);
    return true;
  }
  void Finish(int menu) override { log.push_back("finish " + std::to_string(menu)); }
};

TEST(SideBarMenuTemplate, TrayShapedMenuBuildsOnePopupAndFinishesInnerFirst) {
  TemplateWriter t;
  t.Popup(u"Tray", true)
      .Item(u"Show", 32771)
      .Item(u"", 0)                    // MENUITEM SEPARATOR
      .Item(u"Gray", 32773, 0x1)       // MF_GRAYED stays
      .Item(u"Exit\tAlt+X", 32776, 0, true);
  RecordingSink sink;
  ASSERT_TRUE(ReadMenuTemplate(t.bytes.data(), t.bytes.size(), sink));
  const std::vector<std::string> expected = {
      "popup 1",
      "append 0 'Tray' 0x10 1",
      "append 1 'Show' 0 32771",
      "append 1 '' 0 0",
      "append 1 'Gray' 0x1 32773",
      "append 1 'Exit\tAlt+X' 0 32776",
      "finish 1",
      "finish 0",
  };
  EXPECT_EQ(sink.log, expected);
}

TEST(SideBarMenuTemplate, NestedPopupsAndTheEndMarkOnAPopupItem) {
  // Top: [File ▸ {Open, Recent ▸ {One, Two}}, Help(end)]; Recent is File's last item.
  TemplateWriter t(0, 2);  // the header offset skips two bytes
  t.Popup(u"File")
      .Item(u"Open", 100)
      .Popup(u"Recent", true)
      .Item(u"One", 101)
      .Item(u"Two", 102, 0, true)
      .Item(u"Help", 103, 0, true);
  t.Item(u"AfterTheMenu", 999);  // never read: the menu ended
  RecordingSink sink;
  ASSERT_TRUE(ReadMenuTemplate(t.bytes.data(), t.bytes.size(), sink));
  const std::vector<std::string> expected = {
      "popup 1",
      "append 0 'File' 0x10 1",
      "append 1 'Open' 0 100",
      "popup 2",
      "append 1 'Recent' 0x10 2",
      "append 2 'One' 0 101",
      "append 2 'Two' 0 102",
      "finish 2",
      "finish 1",
      "append 0 'Help' 0 103",
      "finish 0",
  };
  EXPECT_EQ(sink.log, expected);
}

TEST(SideBarMenuTemplate, BrokenTemplatesAreRefused) {
  TemplateWriter good;
  good.Popup(u"P", true).Item(u"A", 1).Item(u"B", 2, 0, true);
  const std::vector<uint8_t>& b = good.bytes;
  // Every cut short of the last word leaves an open menu or a half item.
  for (size_t cut = 0; cut < b.size(); ++cut) {
    RecordingSink sink;
    EXPECT_FALSE(ReadMenuTemplate(b.data(), cut, sink)) << cut;
  }
  TemplateWriter extended(1, 4);  // the extended template is another format
  extended.Popup(u"P", true).Item(u"A", 1, 0, true);
  RecordingSink sink;
  EXPECT_FALSE(ReadMenuTemplate(extended.bytes.data(), extended.bytes.size(), sink));
  TemplateWriter farOffset;
  farOffset.bytes[2] = 0xFF;  // header offset beyond the data
  EXPECT_FALSE(ReadMenuTemplate(farOffset.bytes.data(), farOffset.bytes.size(), sink));
  RecordingSink failing;
  failing.failPopupAt = 1;
  EXPECT_FALSE(ReadMenuTemplate(b.data(), b.size(), failing));
}

TEST(SideBarMenuAppend, CommandIdZeroIsASeparatorWhateverItsText) {
  struct Case {
    unsigned flags;
    uint64_t id;
    unsigned expected;
  } cases[] = {
      {0x000, 0, 0x900},       // plain separator
      {0x008, 0, 0x900},       // checked text item with id 0: still a separator
      {0x000, 32771, 0x100},   // command
      {0x001, 32775, 0x101},   // grayed command keeps its state
      {0x010, 0x1234, 0x110},  // popup: the id is its handle
  };
  for (const Case& c : cases) EXPECT_EQ(AppendFlags(c.flags, c.id), c.expected) << c.flags << " " << c.id;
}

// ------------------------------------------------------------------ shortcut padding

// Pixel widths: 'W' 10, space 3, any other byte 6.
int FakeWidth(const std::string& s) {
  int w = 0;
  for (char c : s) w += c == 'W' ? 10 : c == ' ' ? 3 : 6;
  return w;
}

TEST(SideBarMenuPadding, LabelsBeforeATabReachTheWidestLabelPlusOneSpace) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  } cases[] = {
      // No tab anywhere: nothing changes.
      {{"abc", "WW"}, {"abc", "WW"}},
      // Widest label "WW" + space = 23: "ab" (12) needs 4 spaces (24), "WW" (20) one (23).
      {{"ab\tCtrl+A", "WW\tCtrl+W"}, {"ab    \tCtrl+A", "WW \tCtrl+W"}},
      // The widest label may belong to an item without a tab ("WWW " = 33: 9 spaces).
      {{"WWW", "a\tX"}, {"WWW", "a         \tX"}},
      // Only the first tab splits; what follows is kept as it is ("WW " = 23: 6 spaces).
      {{"a\tb\tc", "WW"}, {"a      \tb\tc", "WW"}},
  };
  for (Case& c : cases) {
    PadShortcutColumn(c.in, FakeWidth);
    EXPECT_EQ(c.in, c.out);
  }
  // Padded labels end up at least as wide as the widest label plus a space.
  std::vector<std::string> texts = {"W\tF1", "ab\tF2", "WWa\tF3"};
  PadShortcutColumn(texts, FakeWidth);
  for (const std::string& t : texts) EXPECT_GE(FakeWidth(t.substr(0, t.find('\t'))), FakeWidth("WWa "));
}

TEST(SideBarMenuPadding, ASpaceWithoutWidthDoesNotHang) {
  std::vector<std::string> texts = {"a\tX", "WWWW"};
  PadShortcutColumn(texts, [](const std::string& s) {
    int w = 0;
    for (char c : s) w += c == ' ' ? 0 : 6;
    return w;
  });
  EXPECT_EQ(texts[0].substr(texts[0].find('\t')), "\tX");
}

TEST(SideBarMenuText, LabelBeforeFirstTabShortcutAfterLast) {
  struct Case {
    const char* text;
    const char* label;
    const char* shortcut;
    bool tab;
  } cases[] = {
      {"Open", "Open", "", false},
      {"Open\tCtrl+O", "Open", "Ctrl+O", true},
      {"a\tb\tc", "a", "c", true},
      {"a\t", "a", "", true},
  };
  for (const Case& c : cases) {
    const SplitText s = SplitItemText(c.text);
    EXPECT_EQ(s.label, c.label);
    EXPECT_EQ(s.shortcut, c.shortcut);
    EXPECT_EQ(s.hasTab, c.tab);
  }
}

// ------------------------------------------------------------------ images and measures

TEST(SideBarMenuImages, CheckableCommandsShowTheCheckOnlyWhileChecked) {
  struct Case {
    unsigned id;
    bool checked;
    int index;
  } cases[] = {
      {32771, true, 0}, {32771, false, -1}, {32772, true, 0}, {32772, false, -1},
      {32773, false, 1}, {32773, true, 1},  {32776, false, 4}, {32777, false, 5},
      {32770, false, -1}, {100, true, -1},  {0, false, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageIndexFor(c.id, c.checked), c.index) << c.id << " " << c.checked;
}

TEST(SideBarMenuMeasure, ItemAndSeparatorSizes) {
  EXPECT_EQ(SeparatorSize(19), (Size{0, 9}));
  EXPECT_EQ(SeparatorSize(20), (Size{0, 10}));
  struct Case {
    int textWidth, barHeight;
    Size expected;
  } cases[] = {
      {100, 19, {149, 30}},  // short menu bars give 30-pixel items
      {100, 28, {149, 30}},  // 28 does not exceed icon height + 4
      {0, 29, {49, 29}},     // taller bars are kept
  };
  for (const Case& c : cases) EXPECT_EQ(ItemSize(c.textWidth, c.barHeight), c.expected) << c.barHeight;
  // Oldest systems: DrawText width + 3, then three average characters more.
  EXPECT_EQ(OldSystemTextWidth(57, 10), 60 + 3 * 6);
  EXPECT_EQ(OldSystemTextWidth(57, 0), 60);
}

// ------------------------------------------------------------------ drawing geometry

TEST(SideBarMenuGeometry, IconTextAndSeparatorPlaces) {
  struct Case {
    Rect item;
    Point icon;
  } cases[] = {
      {{3, 10, 200, 40}, {27, 13}},    // height 30: icon top at R.top + 3
      {{0, 0, 150, 20}, {24, 2}},      // lower than the icon: no negative margin
      {{0, 100, 150, 133}, {24, 104}},  // height 33: (33 - 28) / 2 = 2
  };
  for (const Case& c : cases) EXPECT_EQ(IconOrigin(c.item), c.icon);
  const Rect r{3, 10, 200, 40};
  EXPECT_EQ(ContentRect(r), (Rect{25, 10, 200, 40}));
  EXPECT_EQ(TextRect(r, false), (Rect{56, 12, 200, 39}));
  EXPECT_EQ(TextRect(r, true), (Rect{56, 12, 176, 39}));
  EXPECT_EQ(SeparatorLineRect(Rect{3, 50, 200, 59}), (Rect{25, 54, 200, 59}));
}

TEST(SideBarMenuGeometry, SideBarIsEightItemsAndTwentyPixelsTallAndCutByTheMenu) {
  const Rect first{3, 3, 180, 33};
  EXPECT_EQ(SideBarRect(first), (Rect{3, 3, 24, 3 + 8 * 30 + 20}));
  EXPECT_EQ(VisibleSideBar(first, 230), (Rect{3, 3, 24, 230}));  // a shorter menu cuts it
  EXPECT_EQ(VisibleSideBar(first, 400), SideBarRect(first));
  EXPECT_EQ(VisibleSideBar(first, 0).Height(), 0);
}

TEST(SideBarMenuColours, RampsRunFromTheirStartByEqualSteps) {
  auto rgb = [](uint32_t c) { return std::vector<int>{int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; };
  // 128 rows: one step per row, purple to nearly teal.
  const std::vector<uint32_t> bar = SideBarRamp(128);
  ASSERT_EQ(bar.size(), 128u);
  for (int i : {0, 1, 64, 127}) EXPECT_EQ(rgb(bar[i]), (std::vector<int>{128 - i, i, 128})) << i;
  // 64 columns: steps of 3, 1 and 1, teal to nearly silver.
  const std::vector<uint32_t> sel = SelectionRamp(64);
  ASSERT_EQ(sel.size(), 64u);
  for (int i : {0, 1, 32, 63}) EXPECT_EQ(rgb(sel[i]), (std::vector<int>{3 * i, 128 + i, 128 + i})) << i;
  // Uneven steps are summed and cut, never rounded: 3 rows step 42.67.
  const std::vector<uint32_t> three = SideBarRamp(3);
  EXPECT_EQ(rgb(three[1]), (std::vector<int>{85, 42, 128}));
  EXPECT_EQ(rgb(three[2]), (std::vector<int>{42, 85, 128}));
  EXPECT_TRUE(SideBarRamp(0).empty());
  EXPECT_EQ(ColorRef(1, 2, 3), 0x030201u);
}

TEST(SideBarMenuCaption, TwoBytesAtATimeGoingUp) {
  const Rect bar{3, 3, 24, 263};
  const std::vector<CaptionPiece> p = CaptionPieces("Velkor", bar);
  ASSERT_EQ(p.size(), 3u);
  const char* texts[] = {"Ve", "lk", "or"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p[i].text, texts[i]);
    EXPECT_EQ(p[i].at, (Point{5, 245 - 16 * i}));
  }
  EXPECT_EQ(CaptionPieces("幼圆", bar).size(), 2u);  // GB2312: two bytes per character
  EXPECT_EQ(CaptionPieces("abc", bar).back().text, "c");
}

TEST(SideBarMenuVersion, ClassesOfTheVersionQueries) {
  struct Case {
    uint32_t version;
    bool known;
    uint32_t major;
    int cls;
  } cases[] = {
      {0xC0000A04u, false, 0, 1},  // Windows 95 family, 4.x
      {0x80000003u, false, 0, 0},  // Win32s on 3.x
      {0x23F00206u, true, 6, 3},   // NT family
      {0x00000351u, true, 3, 2},   // NT 3.51
      {0x23F00206u, false, 0, 2},  // the extended query failed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyOsVersion(c.version, c.known, c.major), c.cls) << std::hex << c.version;
    EXPECT_EQ(IsModernShellClass(c.cls), c.cls == 1 || c.cls == 3);
  }
}

}  // namespace
}  // namespace sidebar
}  // namespace velkor
