// The page 网络导航: the tree of categories and bookmarks, 新增, 删除 and 保存 against
// urls.nvi and the Favorites folder, with real mouse and keys.
#include <gtest/gtest.h>

#include "editor/page_bmark.h"
#include "store/bookmark_value.h"
#include "tests/win/editor/info_editor_dlg_fixture.h"

namespace velkor::test {
namespace {

// Drives the bookmark page through clicks and keystrokes and checks the outcome in the tree, in
// the edit boxes and in what is stored. Ordinary categories keep their bookmarks in a profile
// file, one section per category with an "index" string and numbered slots, while the favourites
// category keeps one .url file per bookmark. A test that needs stored bookmarks writes them before
// opening the page, because the tree is checked against what was there at opening. The helpers
// then find items by category and position among the siblings, which is not the slot number: that
// one lies in the item's data.
constexpr int kBookmarkPage = 3;

class PageBmarkTest : public EditorFixture {
 protected:
  // Must run before Open for the value to show in the tree. An ASSERT_ macro returns only from the
  // function it stands in, so a failure here ends the helper and is reported, but the calling test
  // goes on.
  void Write(const char* section, const char* key, const char* value) {
    ASSERT_TRUE(::WritePrivateProfileStringA(section, key, value, ThePaths().urlListPath.c_str()));
  }
  CPageBmark& Open() {
    OpenEditor(kBookmarkPage);
    return editor->BookmarkPage();
  }
  // The page opened on one stored bookmark, slot 0 of `category`, selected with a click.
  CPageBmark& OpenOnOneBookmark(int category, const char* value) {
    // "index" has one character per slot, '1' for a used slot and '0' for a free one, so "1" says
    // that slot 0 alone is used. The value under key "0" is the bookmark itself, as
    // name;address;note;.
    Write(kBookmarkCategories[category], "index", "1");
    Write(kBookmarkCategories[category], "0", value);
    CPageBmark& page = Open();
    ClickItem(page, Child(page, category, 0));
    return page;
  }
  // The children's texts of a category item.
  std::vector<std::string> Children(CPageBmark& page, int category) {
    std::vector<std::string> texts;
    for (HTREEITEM i = page.Tree().GetChildItem(page.CategoryItem(category)); i;
         i = page.Tree().GetNextSiblingItem(i))
      texts.push_back(page.Tree().GetItemText(i));
    return texts;
  }
  // `index` counts the children from the top and says nothing about slots: with slots 0 and 2 in
  // use, index 1 gives the item of slot 2. The result is null when the category has fewer
  // children.
  HTREEITEM Child(CPageBmark& page, int category, int index) {
    HTREEITEM i = page.Tree().GetChildItem(page.CategoryItem(category));
    while (i && index-- > 0) i = page.Tree().GetNextSiblingItem(i);
    return i;
  }
  // Selects an item with a real click on its text (its category opened first).
  void ClickItem(CPageBmark& page, HTREEITEM item) {
    // A category is a root item and has no parent, so only bookmarks need the expanding. Expanding
    // and scrolling both move items, so they come before the rectangle is read; an item under a
    // collapsed parent has none.
    HTREEITEM parent = page.Tree().GetNextItem(item, TVGN_PARENT);
    if (parent) page.Tree().Expand(parent, TVE_EXPAND);
    page.Tree().EnsureVisible(item);
    RunFor(30);
    RECT r{};
    // TRUE asks for the rectangle of the text alone. The middle of the whole line could lie to the
    // right of a short text, where a click does not select the item. The rectangle is in the
    // tree's client coordinates and ClickAt is given a screen point.
    ASSERT_TRUE(page.Tree().GetItemRect(item, &r, TRUE));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    page.Tree().ClientToScreen(&pt);
    ClickAt(pt);
    ASSERT_EQ(page.Tree().GetSelectedItem(), item);
  }
  void Retype(CPageBmark& page, int id, const std::string& text) {
    Click(Item(page, id));
    Key(VK_END);
    // The click may leave the caret anywhere in the text, hence the End key first. 24 Backspaces
    // empty a box of up to 24 characters; a longer text would keep its beginning in front of the
    // new one.
    for (int i = 0; i < 24; ++i) Key(VK_BACK);
    Type(text);
  }
};

TEST_F(PageBmarkTest, OpensWithTheSevenCategoriesCollapsedAndTheStoredBookmarks) {
  const char* search = kBookmarkCategories[0];
  // "101" leaves slot 1 free between two used ones. The tree must close the gap, so that "second"
  // is child 1, and still keep 2 as that child's data, since this number leads back to its key in
  // the file.
  Write(search, "index", "101");
  Write(search, "0", "first;http://a.example/;n;");
  Write(search, "2", "second;http://b.example/;;");
  ASSERT_TRUE(WriteWholeFile(favourites + "fav.url", "[InternetShortcut]\r\nURL=http://f.example/\r\n"));
  CPageBmark& page = Open();
  int c = 0;
  for (HTREEITEM item = page.Tree().GetRootItem(); item; item = page.Tree().GetNextSiblingItem(item), ++c) {
    // Guards the array access below against a tree with too many root items; the comparison after
    // the loop catches one with too few.
    ASSERT_LT(c, kBookmarkCategoryCount);
    EXPECT_EQ(page.Tree().GetItemText(item), kBookmarkCategories[c]);
    TVITEMA tv{};
    // The tree fills in only the fields named in the mask, and stateMask picks the one state bit
    // that is compared below.
    tv.mask = TVIF_IMAGE | TVIF_PARAM | TVIF_STATE;
    tv.stateMask = TVIS_EXPANDED;
    tv.hItem = item;
    ASSERT_TRUE(page.Tree().GetItem(&tv));
    EXPECT_EQ(tv.iImage, c);
    // Category items carry this constant where a bookmark carries its slot number.
    EXPECT_EQ(tv.lParam, CPageBmark::kCategoryData);
    EXPECT_EQ(tv.state & TVIS_EXPANDED, 0u);
  }
  EXPECT_EQ(c, kBookmarkCategoryCount);
  EXPECT_EQ(Children(page, 0), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(page.Tree().GetItemData(Child(page, 0, 1)), 2u);
  EXPECT_EQ(Children(page, kFavouritesCategory), (std::vector<std::string>{"fav"}));
  EXPECT_EQ(page.Tree().GetBkColor(), CPageBmark::kTreeBackground);
}

// With no item selected the three buttons write nothing. (The tree selects its first
// item when it gets the focus; the selection is taken away here.)
TEST_F(PageBmarkTest, ButtonsWithoutASelectionWriteNothing) {
  CPageBmark& page = Open();
  page.Tree().SelectItem(nullptr);
  ASSERT_EQ(page.Tree().GetSelectedItem(), nullptr);
  Retype(page, IDC_BMARK_NAME, "typed");
  for (int id : {IDC_BMARK_NEW, IDC_BMARK_SAVE, IDC_BMARK_DELETE}) {
    SCOPED_TRACE(id);
    // Yes is the answer that would let a deletion through, so a question asked by mistake shows up
    // both in Seen() and in the checks after the loop.
    MessageBoxAnswer answer(IDYES);
    Click(Item(page, id));
    // A message box that must not come cannot be waited for, so the test gives it a fixed time to
    // appear.
    RunFor(200);
    EXPECT_FALSE(answer.Seen());
  }
  // This test writes no entry of its own, so a single write to the profile by one of the buttons
  // would have created the file.
  EXPECT_FALSE(FileExists(ThePaths().urlListPath));
  EXPECT_TRUE(EntriesOf(favourites).empty());
  EXPECT_EQ(page.Tree().GetCount(), static_cast<UINT>(kBookmarkCategoryCount));
}

TEST_F(PageBmarkTest, SelectingACategoryEmptiesAndDisablesABookmarkFillsTheBoxes) {
  const char* shops = kBookmarkCategories[2];
  CPageBmark& page = OpenOnOneBookmark(2, "shop;http://s.example/;cheap;");
  EXPECT_EQ(Text(page, IDC_BMARK_NAME), "shop");
  EXPECT_EQ(Text(page, IDC_BMARK_ADDRESS), "http://s.example/");
  EXPECT_EQ(Text(page, IDC_BMARK_NOTE), "cheap");
  EXPECT_TRUE(Enabled(page, IDC_BMARK_DELETE));
  // Filling the boxes from the stored bookmark does not count as a change; 保存 becomes available
  // with the typing below.
  EXPECT_FALSE(Enabled(page, IDC_BMARK_SAVE));
  Retype(page, IDC_BMARK_NOTE, "dear");
  EXPECT_TRUE(Enabled(page, IDC_BMARK_SAVE));
  // Leaving the bookmark drops the typed "dear" without a question, and the last check finds
  // "cheap" still stored.
  ClickItem(page, page.CategoryItem(2));
  for (int id : {IDC_BMARK_NAME, IDC_BMARK_ADDRESS, IDC_BMARK_NOTE}) {
    EXPECT_EQ(Text(page, id), "") << id;
    EXPECT_FALSE(Enabled(page, id)) << id;
  }
  EXPECT_FALSE(Enabled(page, IDC_BMARK_DELETE));
  EXPECT_FALSE(Enabled(page, IDC_BMARK_SAVE));
  EXPECT_EQ(Profile(shops, "0"), "shop;http://s.example/;cheap;");
}

TEST_F(PageBmarkTest, NewOnACategoryTwiceGivesTwoSlotsAtTheEnd) {
  const char* search = kBookmarkCategories[0];
  const std::string unnamed = LoadResString(IDS_UNNAMED);
  CPageBmark& page = Open();
  for (int i = 0; i < 2; ++i) {
    // The category is selected again in each round, because 新增 on a bookmark inserts behind that
    // bookmark and not at the end.
    ClickItem(page, page.CategoryItem(0));
    Click(Item(page, IDC_BMARK_NEW));
    EXPECT_EQ(::GetFocus(), Item(page, IDC_BMARK_NAME));
    EXPECT_EQ(Text(page, IDC_BMARK_ADDRESS), "http://");
    EXPECT_TRUE(Enabled(page, IDC_BMARK_SAVE));
  }
  // Two bookmarks of a profile category may have the same name, as the slot tells them apart.
  // Favourites cannot, as the name is also the file's name.
  EXPECT_EQ(Children(page, 0), (std::vector<std::string>{unnamed, unnamed}));
  EXPECT_EQ(page.Tree().GetItemData(Child(page, 0, 0)), 0u);
  EXPECT_EQ(page.Tree().GetItemData(Child(page, 0, 1)), 1u);
  EXPECT_EQ(Profile(search, "index"), "11");
  EXPECT_EQ(Profile(search, "0"), unnamed + ";http://;");
  EXPECT_EQ(Profile(search, "1"), unnamed + ";http://;");
}

// Every new favourite is first called 未命名: a second one gets a free name and the first
// one's file stays as it was.
TEST_F(PageBmarkTest, NewFavouritesNeverTakeAnExistingFile) {
  const std::string unnamed = LoadResString(IDS_UNNAMED);
  CPageBmark& page = Open();
  for (int i = 0; i < 2; ++i) {
    ClickItem(page, page.CategoryItem(kFavouritesCategory));
    Click(Item(page, IDC_BMARK_NEW));
  }
  EXPECT_EQ(Children(page, kFavouritesCategory), (std::vector<std::string>{unnamed, unnamed + "1"}));
  for (const std::string& name : {unnamed, unnamed + "1"}) {
    char url[64] = {};
    ::GetPrivateProfileStringA("InternetShortcut", "URL", "", url, sizeof url, (favourites + name + ".url").c_str());
    EXPECT_STREQ(url, "http://") << name;
  }
  // the second one saved with an address of its own leaves the first one's file alone
  Retype(page, IDC_BMARK_ADDRESS, "second");
  Click(Item(page, IDC_BMARK_SAVE));
  char url[64] = {};
  ::GetPrivateProfileStringA("InternetShortcut", "URL", "", url, sizeof url, (favourites + unnamed + ".url").c_str());
  EXPECT_STREQ(url, "http://");
  ::GetPrivateProfileStringA("InternetShortcut", "URL", "", url, sizeof url, (favourites + unnamed + "1.url").c_str());
  EXPECT_STREQ(url, "second");
}

TEST_F(PageBmarkTest, NewAfterABookmarkGoesRightAfterItAndReusesAFreedSlot) {
  const char* downloads = kBookmarkCategories[1];
  Write(downloads, "index", "111");
  Write(downloads, "0", "a;http://a/;;");
  Write(downloads, "1", "b;http://b/;;");
  Write(downloads, "2", "c;http://c/;;");
  CPageBmark& page = Open();
  // delete b (slot 1) with Yes
  ClickItem(page, Child(page, 1, 1));
  EXPECT_EQ(ClickAndAnswer(Item(page, IDC_BMARK_DELETE), IDYES), "是否确定要删除当前选定项'b'?");
  // Deleting b turns its '1' into '0' and removes its key; slots 0 and 2 keep their numbers, so c
  // is not moved down.
  EXPECT_EQ(Profile(downloads, "index"), "101");
  EXPECT_EQ(Profile(downloads, "1"), "<none>");
  EXPECT_EQ(Children(page, 1), (std::vector<std::string>{"a", "c"}));
  // 新增 with a selected: the new item follows a and takes the freed slot 1
  ClickItem(page, Child(page, 1, 0));
  // 新增 leaves the focus in the name box with the default name selected, so the typing that follows
  // replaces it without a click. The first '0' of "101" is at position 1, so the new bookmark gets
  // slot 1 and "index" becomes "111" again.
  Click(Item(page, IDC_BMARK_NEW));
  Type("mid");
  Click(Item(page, IDC_BMARK_SAVE));
  EXPECT_EQ(Children(page, 1), (std::vector<std::string>{"a", "mid", "c"}));
  EXPECT_EQ(page.Tree().GetItemData(Child(page, 1, 1)), 1u);
  EXPECT_EQ(Profile(downloads, "index"), "111");
  EXPECT_EQ(Profile(downloads, "1"), "mid;http://;;");
}

TEST_F(PageBmarkTest, DeleteWithNoChangesNothing) {
  const char* media = kBookmarkCategories[4];
  CPageBmark& page = OpenOnOneBookmark(4, "m;http://m/;;");
  // The question's text is checked in the test above; here only the answer matters.
  ClickAndAnswer(Item(page, IDC_BMARK_DELETE), IDNO);
  EXPECT_EQ(Children(page, 4), (std::vector<std::string>{"m"}));
  EXPECT_EQ(Profile(media, "0"), "m;http://m/;;");
}

TEST_F(PageBmarkTest, SavingAFavouriteUnderANewNameRenamesItsFile) {
  ASSERT_TRUE(WriteWholeFile(favourites + "old.url", "[InternetShortcut]\r\nURL=http://o.example/\r\n"));
  CPageBmark& page = Open();
  ClickItem(page, Child(page, kFavouritesCategory, 0));
  EXPECT_EQ(Text(page, IDC_BMARK_ADDRESS), "http://o.example/");
  Retype(page, IDC_BMARK_NAME, "renamed");
  // The note is kept in the .url file itself, in a section "Note" beside the "InternetShortcut"
  // one, so it has to be found under the new file name together with the old address.
  Retype(page, IDC_BMARK_NOTE, "a note");
  Click(Item(page, IDC_BMARK_SAVE));
  EXPECT_FALSE(FileExists(favourites + "old.url"));
  char url[200] = {}, note[200] = {};
  const std::string file = favourites + "renamed.url";
  ::GetPrivateProfileStringA("InternetShortcut", "URL", "", url, sizeof url, file.c_str());
  ::GetPrivateProfileStringA("Note", "note", "", note, sizeof note, file.c_str());
  EXPECT_STREQ(url, "http://o.example/");
  EXPECT_STREQ(note, "a note");
  EXPECT_EQ(Children(page, kFavouritesCategory), (std::vector<std::string>{"renamed"}));
  EXPECT_FALSE(Enabled(page, IDC_BMARK_SAVE));
}

// A favourite saved under another favourite's name: that file is left alone, and the
// item keeps the name its own file still has.
TEST_F(PageBmarkTest, SavingAFavouriteUnderAnotherOnesNameIsRefused) {
  ASSERT_TRUE(WriteWholeFile(favourites + "one.url", "[InternetShortcut]\r\nURL=http://1/\r\n"));
  ASSERT_TRUE(WriteWholeFile(favourites + "two.url", "[InternetShortcut]\r\nURL=http://2/\r\n"));
  CPageBmark& page = Open();
  HTREEITEM item = nullptr;
  // The item is looked up by its text, so the test does not depend on the order in which the
  // favourites are listed.
  for (int i = 0; i < 2; ++i)
    if (page.Tree().GetItemText(Child(page, kFavouritesCategory, i)) == "one")
      item = Child(page, kFavouritesCategory, i);
  ASSERT_NE(item, nullptr);
  ClickItem(page, item);
  Retype(page, IDC_BMARK_NAME, "two");
  EXPECT_EQ(ClickAndAnswer(Item(page, IDC_BMARK_SAVE), IDOK), LoadResString(IDS_NAME_DUPLICATE));
  // The whole text is compared, so even an added "Note" section in the other favourite's file
  // would fail.
  EXPECT_EQ(FileText(favourites + "two.url"), "[InternetShortcut]\r\nURL=http://2/\r\n");
  EXPECT_TRUE(FileExists(favourites + "one.url"));
  EXPECT_EQ(page.Tree().GetItemText(item), "one");
}

TEST_F(PageBmarkTest, SaveWithAnEmptyNameShows57352AndASpacesNameIsTaken) {
  const char* cool = kBookmarkCategories[5];
  CPageBmark& page = OpenOnOneBookmark(5, "cool;http://c/;;");
  Retype(page, IDC_BMARK_NAME, "");
  EXPECT_EQ(ClickAndAnswer(Item(page, IDC_BMARK_SAVE), IDOK), LoadResString(IDS_NAME_EMPTY));
  EXPECT_EQ(Profile(cool, "0"), "cool;http://c/;;");
  // The refused 保存 left the name box empty, so the two blanks typed next are its whole content.
  Click(Item(page, IDC_BMARK_NAME));
  Type("  ");
  {
    MessageBoxAnswer answer(IDOK);
    Click(Item(page, IDC_BMARK_SAVE));
    RunFor(300);
    EXPECT_FALSE(answer.Seen());
  }
  // The page takes the blanks as the name (the profile file itself drops blanks that
  // start a value, so the stored address is what shows it was written).
  EXPECT_EQ(page.Tree().GetItemText(Child(page, 5, 0)), "  ");
  EXPECT_FALSE(Enabled(page, IDC_BMARK_SAVE));
  EXPECT_EQ(Profile(cool, "0"), ";http://c/;;");
}

}  // namespace
}  // namespace velkor::test
