/*
 * Runs CBookmarkStore against real files in a temporary folder and checks both what it returns and
 * what it leaves on disk. Category bookmarks live in an ini file, one section per category, where
 * the "index" key is a map with one '1' or '0' per slot and the numbered keys hold the values.
 * Favourites are single .url files in a folder. Tests prepare and inspect these files with raw
 * profile calls and byte reads, so a mistake in the store cannot hide behind its own reader.
 */
#include "store/bookmark_store.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/win_support/temp_folder.h"

namespace velkor {
namespace {

// Section name of category 0; tests that write the section by hand and then call the store with 0
// depend on the two matching.
const char* const kSearch = kBookmarkCategories[0];

// A program folder with "urls.nvi" and a Favorites folder of its own per test.
class BookmarkStoreTest : public ::testing::Test {
 protected:
  // Creates the Favorites folder but not urls.nvi, so a test that writes nothing first sees the
  // store with a missing file. The paths are full ones because the profile functions look for a
  // bare file name in the Windows directory.
  void SetUp() override {
    root_ = folder_.path();
    urls_ = root_ + "\\urls.nvi";
    favs_ = root_ + "\\Favorites\\";
    CreateDirectoryA(favs_.c_str(), nullptr);
  }
  // Binary mode keeps "\r\n" as given. The temporary stream closes at the end of the statement, so
  // the bytes are on file before the next call reads them.
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, the same as an empty file; tests that care about
  // existence ask GetFileAttributesA instead.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A raw profile read, past the store, with a buffer large enough for anything here.
  static std::string Raw(const char* section, const std::string& key, const std::string& file) {
    char buffer[4096] = {};
    // The odd default tells an absent key from one with an empty value, which would both read as
    // "" otherwise.
    GetPrivateProfileStringA(section, key.c_str(), "\x01missing", buffer, sizeof buffer,
                             file.c_str());
    return buffer;
  }
  // The non-blank lines of a file.
  static std::vector<std::string> Lines(const std::string& path) {
    std::istringstream in(Bytes(path));
    std::vector<std::string> lines;
    // The file is read in binary, so getline leaves the '\r' on each line; it is stripped here,
    // with trailing blanks, before the emptiness check.
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  // The order of a directory listing depends on the file system, so names are sorted by byte
  // before comparing: "B" comes before "a", and Chinese names come after ASCII ones.
  std::vector<std::string> SortedFavourites(const CBookmarkStore& store) const {
    std::vector<std::string> names = store.ListFavourites();
    std::sort(names.begin(), names.end());
    return names;
  }
  CBookmarkStore Store() const { return CBookmarkStore(urls_, favs_); }

  test::TempFolder folder_{"vlkmarks"};
  std::string root_, urls_, favs_;
};

// Reduces slots to comparable name and number pairs, so one EXPECT_EQ checks content and order
// together.
std::vector<std::pair<std::string, int>> Pairs(const std::vector<BookmarkSlot>& list) {
  std::vector<std::pair<std::string, int>> out;
  for (const BookmarkSlot& b : list) out.emplace_back(b.name, b.slot);
  return out;
}

TEST_F(BookmarkStoreTest, ListsInSlotOrderAndFillsHolesFirst) {
  // The keys are out of order on purpose: the listing must follow the slot map, not the file. Map
  // "101" means slots 0 and 2 are used and 1 is free, so the first allocation fills 1 ("111") and
  // the next finds no hole and appends slot 3 ("1111").
  Put(urls_, std::string("[") + kSearch + "]\r\n2=c;http://c;;\r\nindex=101\r\n0=a;http://a;na;\r\n");
  CBookmarkStore store = Store();
  EXPECT_EQ(Pairs(store.ListCategory(0)),
            (std::vector<std::pair<std::string, int>>{{"a", 0}, {"c", 2}}));
  EXPECT_EQ(store.AllocateSlot(0), 1);
  EXPECT_EQ(Raw(kSearch, "index", urls_), "111");
  EXPECT_EQ(store.AllocateSlot(0), 3);
  EXPECT_EQ(Raw(kSearch, "index", urls_), "1111");
  // a used slot without its key lists with an empty name
  EXPECT_EQ(Pairs(store.ListCategory(0)),
            (std::vector<std::pair<std::string, int>>{{"a", 0}, {"", 1}, {"c", 2}, {"", 3}}));
  EXPECT_EQ(store.BookmarkAddress(0, 2), "http://c");
}

TEST_F(BookmarkStoreTest, MissingSectionAndFileStartAtSlotZero) {
  CBookmarkStore store = Store();
  EXPECT_TRUE(store.ListCategory(1).empty());
  // With no file and no section the map counts as empty; the allocation creates both and writes
  // "1".
  EXPECT_EQ(store.AllocateSlot(1), 0);
  EXPECT_EQ(Raw(kBookmarkCategories[1], "index", urls_), "1");
}

TEST_F(BookmarkStoreTest, DeleteRemovesTheKeyAndFreesTheSlot) {
  Put(urls_, std::string("[") + kSearch + "]\r\nindex=111\r\n0=a;;;\r\n1=b;;;\r\n2=c;;;\r\n");
  CBookmarkStore store = Store();
  // Freeing the last slot turns its '1' into '0' and keeps the map's length, "111" to "110". The
  // value key goes too, so a later bookmark in slot 2 cannot inherit the old text.
  EXPECT_TRUE(store.DeleteBookmark(0, 2));
  EXPECT_EQ(Raw(kSearch, "index", urls_), "110");
  EXPECT_EQ(Raw(kSearch, "2", urls_), "\x01missing");
  EXPECT_EQ(store.AllocateSlot(0), 2);
  EXPECT_EQ(Raw(kSearch, "index", urls_), "111");
}

TEST_F(BookmarkStoreTest, ValuesSplitAsStored) {
  CBookmarkStore store = Store();
  ASSERT_TRUE(store.WriteNewBookmark(2, 0, "未命名"));
  // A new bookmark is stored with two closed fields, name and address, and no third; the note then
  // reads as empty.
  EXPECT_EQ(Raw(kBookmarkCategories[2], "0", urls_), "未命名;http://;");
  Bookmark fresh = store.ReadBookmark(2, 0);
  EXPECT_EQ(fresh.name, "未命名");
  EXPECT_EQ(fresh.address, "http://");
  EXPECT_EQ(fresh.note, "");

  // The fields are joined with ';' and split at ';' again without escaping. "a;b;address;note;"
  // therefore reads back as name "a", address "b" and note "address", and the fourth piece is
  // ignored.
  ASSERT_TRUE(store.WriteBookmark(2, 1, "a;b", "address", "note"));
  EXPECT_EQ(Raw(kBookmarkCategories[2], "1", urls_), "a;b;address;note;");
  Bookmark typed = store.ReadBookmark(2, 1);
  EXPECT_EQ(typed.name, "a");
  EXPECT_EQ(typed.address, "b");
  EXPECT_EQ(typed.note, "address");

  WritePrivateProfileStringA(kBookmarkCategories[2], "index", "111", urls_.c_str());
  // A value with no ';' at all has no closed field, so even the name reads as empty. The map is
  // set to "111" so that slot 2 is listed, as the last entry.
  WritePrivateProfileStringA(kBookmarkCategories[2], "2", "abc", urls_.c_str());
  EXPECT_EQ(store.ListCategory(2).back().name, "");
  EXPECT_EQ(store.BookmarkAddress(2, 2), "");
}

// The map holds at most 199 slots, numbered 0 to 198.
TEST_F(BookmarkStoreTest, FullSlotMapRefusesAndChangesNothing) {
  CBookmarkStore store = Store();
  WritePrivateProfileStringA(kSearch, "index", std::string(199, '1').c_str(), urls_.c_str());
  // Comparing the whole file, not just the map, shows that a refused allocation writes nothing at
  // all.
  const std::string before = Bytes(urls_);
  EXPECT_EQ(store.AllocateSlot(0), kNoSlot);
  EXPECT_EQ(Bytes(urls_), before);

  // One below the limit: 198 used slots leave number 198 as the last to hand out. After that only
  // a freed slot, here 17, can be allocated again.
  WritePrivateProfileStringA(kSearch, "index", std::string(198, '1').c_str(), urls_.c_str());
  EXPECT_EQ(store.AllocateSlot(0), 198);
  EXPECT_EQ(store.AllocateSlot(0), kNoSlot);
  // Succeeds although no key "17" was ever written; clearing the mark in the map is what frees the
  // slot.
  EXPECT_TRUE(store.DeleteBookmark(0, 17));
  EXPECT_EQ(store.AllocateSlot(0), 17);
  EXPECT_EQ(Raw(kSearch, "index", urls_), std::string(199, '1'));
}

// Category numbers -1, 6 and 7 must be refused by reads and writes alike. The closing attribute
// check shows that none of the calls even created the file.
TEST_F(BookmarkStoreTest, OutOfRangeCategoriesTouchNothing) {
  CBookmarkStore store = Store();
  for (int category : {-1, 6, 7}) {
    EXPECT_TRUE(store.ListCategory(category).empty());
    EXPECT_EQ(store.AllocateSlot(category), kNoSlot);
    EXPECT_FALSE(store.WriteNewBookmark(category, 0, "x"));
    EXPECT_FALSE(store.WriteBookmark(category, 0, "x", "y", "z"));
    EXPECT_FALSE(store.DeleteBookmark(category, 0));
  }
  // A negative slot is refused too, in a category that is itself valid.
  EXPECT_FALSE(store.WriteBookmark(0, -1, "x", "y", "z"));
  EXPECT_EQ(GetFileAttributesA(urls_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(BookmarkStoreTest, TypedLineBreaksCannotAddKeys) {
  CBookmarkStore store = Store();
  WritePrivateProfileStringA(kSearch, "index", "1", urls_.c_str());
  // Written as typed, the name would add a second "index" line and the address would open a new
  // section. Each '\r' and '\n' becomes one blank instead, which is why the name reads back with
  // two blanks before "index".
  ASSERT_TRUE(store.WriteBookmark(0, 0, "a\r\nindex=1111", "b\n[软件下载]", "c"));
  EXPECT_EQ(Raw(kSearch, "index", urls_), "1");
  EXPECT_EQ(store.ReadBookmark(0, 0).name, "a  index=1111");
  EXPECT_TRUE(store.ListCategory(1).empty());
}

// The numbers assume that the Chinese character takes two bytes. After 198 letters it would end at
// byte 200, so it is dropped whole; after 197 it ends at 199 and stays. The last case is 2 + 196 +
// 1 = 199 bytes and comes back uncut.
TEST_F(BookmarkStoreTest, LongValuesAreCutAt199BytesOnACharacterBoundary) {
  const std::string han = "汉";
  CBookmarkStore store = Store();
  ASSERT_TRUE(store.CreateFavourite("long") == "long");
  struct Case {
    std::string stored, expected;
  } cases[] = {
      {std::string(198, 'a') + han + han, std::string(198, 'a')},
      {std::string(197, 'a') + han + han, std::string(197, 'a') + han},
      {std::string(250, 'b'), std::string(199, 'b')},
      {han + std::string(196, 'c') + "d", han + std::string(196, 'c') + "d"},
  };
  for (const Case& c : cases) {
    // Written past the store, so that the stored value really is longer than what the store will
    // read.
    WritePrivateProfileStringA("InternetShortcut", "URL", c.stored.c_str(),
                               store.FavouritePath("long").c_str());
    EXPECT_EQ(store.FavouriteAddress("long"), c.expected) << c.stored.size();
  }
  // A bookmark whose note runs past the limit loses the note's closing ';'.
  std::string value = "n;http://x;" + std::string(180, 'z') + han + han + han + han + ";";
  // The value is 11 + 180 + 8 + 1 = 200 bytes, one over the limit, so the cut removes just the
  // final ';'. A field without its closing ';' is not returned, hence the empty note.
  WritePrivateProfileStringA(kSearch, "0", value.c_str(), urls_.c_str());
  Bookmark cut = store.ReadBookmark(0, 0);
  EXPECT_EQ(cut.name, "n");
  EXPECT_EQ(cut.address, "http://x");
  EXPECT_EQ(cut.note, "");
}

TEST_F(BookmarkStoreTest, NewFavouriteHoldsOnlyTheShortcutSection) {
  CBookmarkStore store = Store();
  EXPECT_EQ(store.CreateFavourite("x"), "x");
  // An exact match on the lines: a section for the note must not appear until there is a note to
  // save.
  EXPECT_EQ(Lines(favs_ + "x.url"), (std::vector<std::string>{"[InternetShortcut]", "URL=http://"}));
  Bookmark read = store.ReadFavourite("x");
  EXPECT_EQ(read.address, "http://");
  EXPECT_EQ(read.note, "");
}

TEST_F(BookmarkStoreTest, NewFavouriteNeverEmptiesAnExistingFile) {
  const std::string browserFile = "[InternetShortcut]\r\nURL=http://old/\r\n";
  Put(favs_ + "未命名.url", browserFile);
  Put(favs_ + "ABC.URL", browserFile);
  CBookmarkStore store = Store();
  // A taken name gets a "1" appended until it is free; the suffix is not counted up. With the
  // plain name and the name ending in 1 both taken, the next one ends in 11.
  EXPECT_EQ(store.CreateFavourite("未命名"), "未命名1");
  EXPECT_EQ(store.CreateFavourite("未命名"), "未命名11");
  EXPECT_EQ(store.CreateFavourite("abc"), "abc1");  // the file system ignores case
  EXPECT_EQ(Bytes(favs_ + "未命名.url"), browserFile);
  EXPECT_EQ(Bytes(favs_ + "ABC.URL"), browserFile);
  EXPECT_EQ(store.FavouriteAddress("未命名1"), "http://");
}

TEST_F(BookmarkStoreTest, ListsOnlyUrlFilesOfTheFolder) {
  Put(favs_ + "a.url", "[InternetShortcut]\r\nURL=http://a/\r\n");
  Put(favs_ + "B.URL", "[InternetShortcut]\r\nURL=http://b/\r\n");
  Put(favs_ + "c.txt", "");
  // A folder whose name ends in .url matches the pattern but is no favourite, and the file inside
  // it must not appear either, since the listing does not descend.
  CreateDirectoryA((favs_ + "sub.url").c_str(), nullptr);
  Put(favs_ + "sub.url\\inner.url", "");
  CBookmarkStore store = Store();
  EXPECT_EQ(SortedFavourites(store), (std::vector<std::string>{"B", "a"}));
  Bookmark a = store.ReadFavourite("a");  // written by the browser: no note section
  EXPECT_EQ(a.address, "http://a/");
  EXPECT_EQ(a.note, "");
}

TEST_F(BookmarkStoreTest, SaveRenamesAndWritesAddressAndNote) {
  CBookmarkStore store = Store();
  ASSERT_EQ(store.CreateFavourite("old"), "old");
  // The new name takes over from the old one; the sorted list shows that no file is left under
  // "old".
  EXPECT_TRUE(store.SaveFavourite("old", "新", "http://n/", "备注"));
  EXPECT_EQ(SortedFavourites(store), (std::vector<std::string>{"新"}));
  Bookmark saved = store.ReadFavourite("新");
  EXPECT_EQ(saved.address, "http://n/");
  EXPECT_EQ(saved.note, "备注");

  // Saving under the unchanged name finds its own file as the target, which must not count as a
  // clash.
  EXPECT_TRUE(store.SaveFavourite("新", "新", "http://same/", ""));
  EXPECT_EQ(store.FavouriteAddress("新"), "http://same/");

  // A change of case only also finds the favourite's own file on a file system that ignores case,
  // yet the new spelling has to reach the disk.
  ASSERT_EQ(store.CreateFavourite("case"), "case");
  EXPECT_TRUE(store.SaveFavourite("case", "CASE", "http://c/", "n"));
  EXPECT_EQ(SortedFavourites(store), (std::vector<std::string>{"CASE", "新"}));
}

// The targets cover a clash in either case, path separators, a climb out of the folder, a colon, a
// device name, an empty name and a wildcard. Address and note must not be written when the rename
// is refused, so both files are compared byte for byte after each attempt.
TEST_F(BookmarkStoreTest, SaveRefusesAClashOrAnInvalidNameAndChangesNothing) {
  CBookmarkStore store = Store();
  ASSERT_EQ(store.CreateFavourite("mine"), "mine");
  Put(favs_ + "other.url", "[InternetShortcut]\r\nURL=http://other/\r\n");
  const std::string mine = Bytes(favs_ + "mine.url"), other = Bytes(favs_ + "other.url");
  const std::string targets[] = {"other", "OTHER", "a/b", "a\\b", "..\\up", "x:y", "con", "",
                                 "q?"};
  for (const std::string& target : targets) {
    EXPECT_FALSE(store.SaveFavourite("mine", target, "http://new/", "note")) << target;
    EXPECT_EQ(Bytes(favs_ + "mine.url"), mine) << target;
    EXPECT_EQ(Bytes(favs_ + "other.url"), other) << target;
  }
  EXPECT_EQ(SortedFavourites(store), (std::vector<std::string>{"mine", "other"}));
  EXPECT_EQ(GetFileAttributesA((root_ + "\\up.url").c_str()), INVALID_FILE_ATTRIBUTES);
  // With the old file gone, a clash with another favourite is still refused.
  EXPECT_FALSE(store.SaveFavourite("gone", "other", "http://new/", "note"));
  EXPECT_EQ(Bytes(favs_ + "other.url"), other);
}

TEST_F(BookmarkStoreTest, SaveWritesTheTypingEvenWhenTheOldFileIsGone) {
  CBookmarkStore store = Store();
  // The first pair renames from a file that is not there, the second saves in place to one that is
  // not there. Both must create the file, so that what the user typed is not lost.
  const struct Case {
    const char* oldName;
    const char* newName;
  } cases[] = {{"gone", "new"}, {"same", "same"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(store.SaveFavourite(c.oldName, c.newName, "http://typed/", "说明")) << c.newName;
    const Bookmark saved = store.ReadFavourite(c.newName);
    EXPECT_EQ(saved.address, "http://typed/") << c.newName;
    EXPECT_EQ(saved.note, "说明") << c.newName;
  }
  EXPECT_EQ(SortedFavourites(store), (std::vector<std::string>{"new", "same"}));
}

// Win32 drops trailing dots and blanks from a file name, but here they stand before ".url" and so
// survive. "v1." is stored as "v1..url", and only the extension may be removed when listing.
TEST_F(BookmarkStoreTest, FileNamesWithDotsAndBlanksBeforeTheExtensionAreOrdinaryFavourites) {
  const char* const names[] = {"Loading...", "注释 ", "v1."};
  for (const char* name : names)
    Put(favs_ + name + ".url", std::string("[InternetShortcut]\r\nURL=http://") + "x/\r\n");
  // A file named just ".url" would be a favourite with an empty name; it is left out of the
  // listings, also at the end, when it is the only file in the folder.
  Put(favs_ + ".url", "[InternetShortcut]\r\nURL=http://noname/\r\n");
  CBookmarkStore store = Store();
  EXPECT_EQ(SortedFavourites(store), (std::vector<std::string>{"Loading...", "v1.", "注释 "}));
  // Copies each name into a std::string so that name + "2" builds a new text.
  for (const std::string name : names) {
    EXPECT_EQ(store.FavouriteAddress(name), "http://x/") << name;
    EXPECT_TRUE(store.SaveFavourite(name, name + "2", "http://y/", "n")) << name;
    EXPECT_EQ(store.ReadFavourite(name + "2").address, "http://y/") << name;
    EXPECT_TRUE(store.DeleteFavourite(name + "2")) << name;
  }
  EXPECT_TRUE(store.ListFavourites().empty());
}

TEST_F(BookmarkStoreTest, InvalidFavouriteNamesNeverReachTheFileSystem) {
  CBookmarkStore store = Store();
  // A real file stands one level above the Favorites folder, so that a name such as "..\outside"
  // has something to read or delete if it gets through.
  Put(root_ + "\\outside.url", "[InternetShortcut]\r\nURL=http://outside/\r\n");
  const std::string bad[] = {"", "..\\outside", "../outside", "a*", "<x>", "a|b",
                             "nul", "com3", std::string("\x1f")};
  for (const std::string& name : bad) {
    EXPECT_EQ(store.CreateFavourite(name), "") << name;
    EXPECT_EQ(store.FavouriteAddress(name), "") << name;
    EXPECT_FALSE(store.DeleteFavourite(name)) << name;
  }
  EXPECT_TRUE(store.ListFavourites().empty());
  EXPECT_EQ(Bytes(root_ + "\\outside.url"), "[InternetShortcut]\r\nURL=http://outside/\r\n");
}

TEST_F(BookmarkStoreTest, DeleteAndMissingFolder) {
  CBookmarkStore store = Store();
  ASSERT_EQ(store.CreateFavourite("gone"), "gone");
  EXPECT_TRUE(store.DeleteFavourite("gone"));
  EXPECT_TRUE(store.ListFavourites().empty());
  // The second delete finds no file and must report failure, not success.
  EXPECT_FALSE(store.DeleteFavourite("gone"));

  // The store does not create its folder: each call fails or returns nothing, and the folder is
  // still absent afterwards.
  CBookmarkStore nowhere(urls_, root_ + "\\NoFavorites\\");
  EXPECT_TRUE(nowhere.ListFavourites().empty());
  EXPECT_EQ(nowhere.CreateFavourite("x"), "");
  EXPECT_FALSE(nowhere.SaveFavourite("x", "y", "http://", ""));
  EXPECT_EQ(GetFileAttributesA((root_ + "\\NoFavorites").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace velkor
