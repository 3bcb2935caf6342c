/*
 * Checks the text forms in which bookmarks and profile values are kept. Bookmark fields are joined
 * by FormatBookmarkValue and taken apart by SplitBookmarkValue, with semicolons as terminators and
 * no escaping. The ProfileText tests cover cutting a value to a byte limit and flattening it to
 * one line.
 */
#include "store/bookmark_value.h"

#include <gtest/gtest.h>

#include "store/profile_text.h"

namespace velkor {
namespace {

TEST(BookmarkValue, SplitsAtTheFirstThreeSemicolons) {
  struct Case {
    // A field counts only once its own semicolon is there: "a;b" has the name "a" but no address,
    // and "abc" has not even a name. Text after the third semicolon is dropped.
    const char* value;
    const char* name;
    const char* address;
    const char* note;
  } cases[] = {
      {"Google;http://g.cn;search;", "Google", "http://g.cn", "search"},
      {"未命名;http://;", "未命名", "http://", ""},
      {"abc", "", "", ""},
      {"a;b", "a", "", ""},
      {"a;b;c", "a", "b", ""},
      {"a;b;c;d;e;", "a", "b", "c"},
      {";;;", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    Bookmark b = SplitBookmarkValue(c.value);
    EXPECT_EQ(b.name, c.name) << c.value;
    EXPECT_EQ(b.address, c.address) << c.value;
    EXPECT_EQ(b.note, c.note) << c.value;
    // The single-field readers must agree with the full split, also on cut values.
    EXPECT_EQ(BookmarkNameOf(c.value), c.name) << c.value;
    EXPECT_EQ(BookmarkAddressOf(c.value), c.address) << c.value;
  }
}

TEST(BookmarkValue, TypedSemicolonShiftsTheFieldsOnReading) {
  // Nothing marks the typed semicolon, so the four pieces read back as name "a", address "b" and
  // note "addr", and the real note is lost.
  std::string stored = FormatBookmarkValue({"a;b", "addr", "note"});
  EXPECT_EQ(stored, "a;b;addr;note;");
  Bookmark back = SplitBookmarkValue(stored);
  EXPECT_EQ(back.name, "a");
  EXPECT_EQ(back.address, "b");
  EXPECT_EQ(back.note, "addr");
}

TEST(BookmarkValue, NewBookmarkHasNoNoteField) {
  // Only two terminated fields are written. The second case of the split test shows that this form
  // reads back with an empty note.
  EXPECT_EQ(FormatNewBookmarkValue("未命名"), "未命名;http://;");
}

TEST(BookmarkCategories, TableOrderAndFavourites) {
  const char* expected[] = {"搜索引擎", "软件下载", "网上商店", "综合站点",
                            "媒体杂志", "我的酷站", "收藏夹"};
  for (int i = 0; i < kBookmarkCategoryCount; ++i) {
    EXPECT_STREQ(kBookmarkCategories[i], expected[i]);
    EXPECT_EQ(IsFavouritesCategory(kBookmarkCategories[i]), i == kFavouritesCategory);
  }
  // The match is exact; one trailing space makes it another category.
  EXPECT_FALSE(IsFavouritesCategory("收藏夹 "));
}

TEST(ProfileText, CutNeverSplitsADoubleByteCharacter) {
  const std::string han = "汉";  // two bytes in code page 936
  // The byte counts below rest on the compiler storing this literal in code page 936; in UTF-8 it
  // would take three bytes.
  ASSERT_EQ(han.size(), 2u);
  struct Case {
    // The limit is in bytes. 198 letters plus a two-byte character are 200 bytes; cutting at 199
    // would leave half of it, so the result stops at 198.
    std::string text;
    std::size_t limit;
    std::string expected;
  } cases[] = {
      {std::string(198, 'a') + han, 199, std::string(198, 'a')},
      {std::string(197, 'a') + han + "b", 199, std::string(197, 'a') + han},
      {std::string(199, 'a') + "b", 199, std::string(199, 'a')},
      {han + han + han, 5, han + han},
      {"ab", 199, "ab"},
      // a trail byte that looks like ASCII stays with its lead byte
      {std::string("\x81" "a") + "b", 1, ""},
      // a lone lead byte at the very end counts as one byte
      {std::string("ab\x81"), 3, std::string("ab\x81")},
  };
  for (const Case& c : cases) EXPECT_EQ(CutProfileValue(c.text, c.limit), c.expected);
  std::string cut = CutProfileValue(std::string(300, 'x'));
  EXPECT_EQ(cut.size(), kProfileValueLimit);
}

TEST(ProfileText, OneLineValueCannotAddKeys) {
  // Each CR and each LF becomes one space, so "\r\n" leaves two. With the line ends gone,
  // "index=1111" and "[x]" cannot be read as a key or a section.
  EXPECT_EQ(OneLineProfileValue("a\r\nindex=1111\n[x]"), "a  index=1111 [x]");
  EXPECT_EQ(OneLineProfileValue("plain;text;"), "plain;text;");
}

}  // namespace
}  // namespace velkor
