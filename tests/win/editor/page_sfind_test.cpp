// The page 自定义信息: listing, 新增, 删除 and 保存 against the note folder, with real
// mouse and keys.
#include <gtest/gtest.h>

#include "editor/page_sfind.h"
#include "store/note_folder.h"
#include "tests/win/editor/info_editor_dlg_fixture.h"

namespace velkor::test {
namespace {

// Drives the notes page with clicks and keystrokes and compares the list, the two boxes and the
// buttons with the text files in the note folder. A note is one file, its name the file name
// without ".txt" and its value the file's content. Tests put their files there before the page
// opens, then select an entry, type, and press a button. Names are therefore checked in both
// places, as the list entry and the file have to change together or not at all.
constexpr int kNotesPage = 4;

class PageSFindTest : public EditorFixture {
 protected:
  void Note(const std::string& name, const std::string& value) {
    ASSERT_TRUE(WriteWholeFile(notes + name + ".txt", value));
  }
  CPageSFind& Open() {
    OpenEditor(kNotesPage);
    return editor->NotesPage();
  }
  // Gives the names in the order the list shows them, so a comparison checks the sorting and the
  // place of an entry too.
  std::vector<std::string> Listed(CPageSFind& page) {
    std::vector<std::string> names;
    for (int i = 0; i < page.List().GetCount(); ++i) names.push_back(page.List().GetText(i));
    return names;
  }
  // Selects the entry by a real click on its line.
  void ClickEntry(CPageSFind& page, int index) {
    RECT r{};
    // The rectangle comes in the list's client coordinates and is turned into a screen point for
    // the click.
    page.List().SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    page.List().ClientToScreen(&pt);
    ClickAt(pt);
  }
  // Replaces the name box's text by typing.
  void TypeName(CPageSFind& page, const std::string& text) {
    Click(Item(page, IDC_SFIND_NAME));
    Key(VK_END);
    // 12 Backspaces from the end clear a name of up to 12 characters; the ones replaced here are
    // shorter.
    for (int i = 0; i < 12; ++i) Key(VK_BACK);
    Type(text);
  }
};

TEST_F(PageSFindTest, OpensSortedWithBoxesAndButtonsDisabled) {
  // The files are written out of order, so a list in order of creation would not pass.
  Note("zeta", "z");
  Note("alpha", "a");
  Note("mid", "m");
  CPageSFind& page = Open();
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"alpha", "mid", "zeta"}));
  for (int id : {IDC_SFIND_NAME, IDC_SFIND_VALUE, IDC_SFIND_SAVE, IDC_SFIND_DELETE})
    EXPECT_FALSE(Enabled(page, id)) << id;
  EXPECT_TRUE(Enabled(page, IDC_SFIND_NEW));
}

TEST_F(PageSFindTest, SelectingLoadsTheNoteAndLeavesSaveDisabled) {
  Note("alpha", "line one\r\nline two");
  CPageSFind& page = Open();
  ClickEntry(page, 0);
  EXPECT_EQ(Text(page, IDC_SFIND_NAME), "alpha");
  EXPECT_EQ(Text(page, IDC_SFIND_VALUE), "line one\r\nline two");
  EXPECT_TRUE(Enabled(page, IDC_SFIND_DELETE));
  EXPECT_TRUE(Enabled(page, IDC_SFIND_NAME));
  // Loading puts text into both boxes, which must not be taken for typing: 保存 stays disabled and
  // the value counts as unchanged.
  EXPECT_FALSE(Enabled(page, IDC_SFIND_SAVE));
  EXPECT_FALSE(page.ValueChanged());
}

TEST_F(PageSFindTest, NewNoteAfterUnnamedOnesIsUnnamed11AtTheBottomWithItsNameSelected) {
  const std::string unnamed = LoadResString(IDS_UNNAMED);
  Note(unnamed, "x");
  Note(unnamed + "1", "y");
  Note("zeta", "z");
  CPageSFind& page = Open();
  Click(Item(page, IDC_SFIND_NEW));
  const std::vector<std::string> names = Listed(page);
  ASSERT_EQ(names.size(), 4u);
  // A taken name gets another "1" added at its end and is not counted up: the plain name is taken,
  // the one with "1" is taken, so "11" is next. The entry goes to the bottom, index 3 after the
  // three existing ones, without a new sort.
  EXPECT_EQ(names.back(), unnamed + "11");
  EXPECT_EQ(page.List().GetCurSel(), 3);
  EXPECT_EQ(FileText(notes + unnamed + "11.txt"), "");
  EXPECT_EQ(::GetFocus(), Item(page, IDC_SFIND_NAME));
  DWORD from = 1, to = 0;
  ::SendMessageA(Item(page, IDC_SFIND_NAME), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  // Counted with the wide function, because the length of the ANSI text is in bytes and would be
  // larger for Chinese letters.
  EXPECT_EQ(to, static_cast<DWORD>(::GetWindowTextLengthW(Item(page, IDC_SFIND_NAME))));  // characters
  EXPECT_EQ(Text(page, IDC_SFIND_NAME), unnamed + "11");
  // typing replaces the default name; saving renames the new empty file
  Type("fresh");
  Click(Item(page, IDC_SFIND_SAVE));
  EXPECT_EQ(Listed(page).back(), "fresh");
  EXPECT_EQ(FileText(notes + "fresh.txt"), "");
  EXPECT_FALSE(FileExists(notes + unnamed + "11.txt"));
}

TEST_F(PageSFindTest, RenameKeepsThePlaceAndTheContent) {
  Note("alpha", "kept");
  Note("mid", "m");
  CPageSFind& page = Open();
  ClickEntry(page, 0);
  TypeName(page, "zzz");
  EXPECT_TRUE(Enabled(page, IDC_SFIND_SAVE));
  Click(Item(page, IDC_SFIND_SAVE));
  // "zzz" stays in front of "mid": a rename changes the entry where it stands, and the sorted
  // order holds only for the opening.
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"zzz", "mid"}));
  EXPECT_EQ(FileText(notes + "zzz.txt"), "kept");
  EXPECT_FALSE(FileExists(notes + "alpha.txt"));
  EXPECT_FALSE(Enabled(page, IDC_SFIND_SAVE));
  EXPECT_EQ(::GetFocus(), page.List().m_hWnd);
}

TEST_F(PageSFindTest, ValueTypedAndSavedRewritesTheFileUnderTheNewName) {
  Note("alpha", "old");
  CPageSFind& page = Open();
  ClickEntry(page, 0);
  TypeName(page, "beta");
  Click(Item(page, IDC_SFIND_VALUE));
  // The click may put the caret within the text; End makes the result "old more" and not a mix of
  // the two.
  Key(VK_END);
  Type(" more");
  EXPECT_TRUE(page.ValueChanged());
  Click(Item(page, IDC_SFIND_SAVE));
  EXPECT_EQ(FileText(notes + "beta.txt"), "old more");
  EXPECT_FALSE(page.ValueChanged());
}

// Saving checks the name: what the box holds, the message, and what lies in the folder.
TEST_F(PageSFindTest, SaveRefusesEmptyAndDuplicateNamesAndWritesNothing) {
  // A name of blanks alone counts as empty here, unlike on the bookmark page, which takes it.
  struct Case {
    const char* typed;
    UINT message;  // 0: saved
    const char* alphaFileAfter;  // note file of the selected note afterwards
  } cases[] = {
      {"   ", IDS_NAME_EMPTY, "alpha.txt"},
      {"mid", IDS_NAME_DUPLICATE, "alpha.txt"},
      // another note's name in other letters: the file system takes it for "mid"
      {"MID", IDS_NAME_DUPLICATE, "alpha.txt"},
      // its own name in other letters: the file is renamed
      {"ALPHA", 0, "ALPHA.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CloseEditor();
    // The last round may have renamed a file. Emptying the folder gives each round exactly the two
    // notes written next.
    for (const std::string& n : NoteFiles()) ::DeleteFileA((notes + n).c_str());
    Note("alpha", "a value");
    Note("mid", "m value");
    CPageSFind& page = Open();
    ClickEntry(page, 0);
    ASSERT_EQ(Text(page, IDC_SFIND_NAME), "alpha");
    TypeName(page, c.typed);
    Click(Item(page, IDC_SFIND_VALUE));
    Type("X");  // a changed value that must not land anywhere when the name is refused
    {
      MessageBoxAnswer answer(IDOK);
      Click(Item(page, IDC_SFIND_SAVE));
      // An accepted name brings no message box, so for that row the condition is true at once. For
      // the others the wait ends with the box, or after the time limit.
      RunUntil([&] { return answer.Seen() || c.message == 0; }, 3000);
      EXPECT_EQ(answer.Text(), c.message ? LoadResString(c.message) : std::string());
      RunFor(100);
    }
    EXPECT_EQ(FileText(notes + "mid.txt"), "m value");
    const std::vector<std::string> files = NoteFiles();
    // Still two files: a refused name has not left a third one behind, and the accepted one has
    // replaced the old file.
    EXPECT_EQ(files.size(), 2u);
    // The names are compared letter by letter from the folder's listing. Asking whether
    // "ALPHA.txt" exists would also succeed for "alpha.txt", as Windows ignores case in file names
    // by default.
    bool found = false;
    for (const std::string& f : files) found = found || f == c.alphaFileAfter;
    EXPECT_TRUE(found) << c.alphaFileAfter;
    if (c.message) {
      EXPECT_EQ(FileText(notes + "alpha.txt"), "a value");
      EXPECT_EQ(::GetFocus(), Item(page, IDC_SFIND_NAME));
    } else {
      EXPECT_EQ(FileText(notes + c.alphaFileAfter), "a valueX");
    }
  }
}

TEST_F(PageSFindTest, SelectingAnotherNoteDropsTypingAndTheSameNoteKeepsIt) {
  Note("alpha", "a");
  Note("mid", "m");
  CPageSFind& page = Open();
  ClickEntry(page, 0);
  TypeName(page, "typed");
  ClickEntry(page, 0);  // the same entry: the boxes keep the typing
  EXPECT_EQ(Text(page, IDC_SFIND_NAME), "typed");
  EXPECT_TRUE(Enabled(page, IDC_SFIND_SAVE));
  // Moving to another entry throws the typed name away without asking. The return to the first
  // entry loads "alpha" afresh, and the file has kept its name.
  ClickEntry(page, 1);
  EXPECT_EQ(Text(page, IDC_SFIND_NAME), "mid");
  EXPECT_FALSE(Enabled(page, IDC_SFIND_SAVE));
  ClickEntry(page, 0);
  EXPECT_EQ(Text(page, IDC_SFIND_NAME), "alpha");
  EXPECT_TRUE(FileExists(notes + "alpha.txt"));
}

// The folder's reads stop at 2000 bytes; the page edits the whole note, so a change saved
// to a long note keeps its end.
TEST_F(PageSFindTest, ALongNoteIsEditedWholeAndSavingKeepsItsEnd) {
  std::string value;
  // Adds whole numbered lines until the text has at least 3000 bytes, well past the limit of the
  // folder's reads.
  for (int i = 0; value.size() < 3000; ++i) value += "line " + std::to_string(i) + "\r\n";
  Note("long", value);
  CPageSFind& page = Open();
  ClickEntry(page, 0);
  EXPECT_EQ(Text(page, IDC_SFIND_VALUE), value);
  Click(Item(page, IDC_SFIND_VALUE));
  // Home goes to the start of the line that was clicked, which need not be the first one, so the
  // checks below do not look for the "x" at a fixed place.
  Key(VK_HOME);
  Type("x");
  Click(Item(page, IDC_SFIND_SAVE));
  EXPECT_EQ(FileText(notes + "long.txt").size(), value.size() + 1);
  // The saved text is one byte longer, so both calls cut off the last 21 bytes. For a value of
  // 3000 bytes the file has 3001: from 2980 on there are 21 left, as there are in the value from
  // 2979 on.
  EXPECT_EQ(FileText(notes + "long.txt").substr(value.size() - 20), value.substr(value.size() - 21));
}

TEST_F(PageSFindTest, DeleteAsksAndOnlyYesDeletes) {
  Note("alpha", "a");
  CPageSFind& page = Open();
  ClickEntry(page, 0);
  {
    MessageBoxAnswer answer(IDNO);
    Click(Item(page, IDC_SFIND_DELETE));
    RunUntil([&] { return answer.Seen(); });
    RunFor(100);
    EXPECT_EQ(answer.Text(), "是否确定要删除当前选定项'alpha'?");
  }
  EXPECT_EQ(page.List().GetCount(), 1);
  EXPECT_TRUE(FileExists(notes + "alpha.txt"));
  {
    MessageBoxAnswer answer(IDYES);
    // The entry is still selected after the No, so the second attempt needs no new click.
    Click(Item(page, IDC_SFIND_DELETE));
    RunUntil([&] { return answer.Seen(); });
    RunFor(100);
  }
  EXPECT_EQ(page.List().GetCount(), 0);
  EXPECT_FALSE(FileExists(notes + "alpha.txt"));
  // With the last note gone no entry is loaded, which -1 stands for, and the page is back to the
  // state it opens in.
  EXPECT_EQ(page.LastLoadedPosition(), -1);
  for (int id : {IDC_SFIND_NAME, IDC_SFIND_VALUE, IDC_SFIND_SAVE, IDC_SFIND_DELETE})
    EXPECT_FALSE(Enabled(page, id)) << id;
}

}  // namespace
}  // namespace velkor::test
