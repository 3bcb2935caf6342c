/*
 * Runs CNoteFolder on a real folder and looks at the files behind its back, with Put and Bytes
 * going straight to disk. A note is the file whose name is the note name plus ".txt", and its
 * value is that file's raw bytes. The tests cover listing, reading with its limit of 2000 bytes,
 * writing, renaming and deleting, then the names that must be refused before a path is made from
 * them. Failures are reported as false, and a failed read also empties the caller's string.
 */
#include "store/note_folder.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"

namespace velkor {
namespace {

// A fresh folder under the temporary folder, removed with everything in it afterwards.
class NoteFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.path();
    // The trailing backslash is needed, because file names are appended to this string directly.
    dir_ = root_ + "\\自定义信息\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  void Put(const std::string& file, const std::string& bytes) {
    // Binary mode keeps line breaks as given, and the temporary stream closes at the end of the
    // statement, so the bytes are on disk before the next call.
    std::ofstream(dir_ + file, std::ios::binary) << bytes;
  }
  // A missing file also gives an empty string, so comparing with "" does not prove that the file
  // exists.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Used where the order does not matter, since the folder is listed in whatever order the file
  // system gives.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  test::TempFolder folder_{"vlknotes"};
  std::string root_, dir_;
};

TEST_F(NoteFolderTest, ListsTxtEntriesWithTheirExtensionCut) {
  Put("b.txt", "1");
  Put("A.TXT", "2");
  Put("c.doc", "3");
  Put("注释.txt", "4");
  CreateDirectoryA((dir_ + "d.txt").c_str(), nullptr);
  CNoteFolder notes(dir_);
  // The extension matches in either case, so A.TXT is listed as "A".
  EXPECT_EQ(Sorted(notes.ListNoteNames()), (std::vector<std::string>{"A", "b", "d", "注释"}));

  std::string text = "stale";
  EXPECT_FALSE(notes.ReadNoteValue("d", &text));  // a folder is listed but cannot be read
  EXPECT_EQ(text, "");
  ASSERT_TRUE(notes.ReadNoteValue("A", &text));
  EXPECT_EQ(text, "2");
}

TEST_F(NoteFolderTest, LimitStopsTheListingInEnumerationOrder) {
  for (int i = 0; i < 60; ++i) Put("n" + std::to_string(i) + ".txt", "");
  CNoteFolder notes(dir_);
  std::vector<std::string> all = notes.ListNoteNames();
  ASSERT_EQ(all.size(), 60u);
  std::vector<std::string> first = notes.ListNoteNames(50);
  // Neither list is sorted: the limited one must equal the start of the full one, which holds
  // while the folder stays unchanged between the calls.
  EXPECT_EQ(first, std::vector<std::string>(all.begin(), all.begin() + 50));
  // Zero means no names at all, not "no limit".
  EXPECT_TRUE(notes.ListNoteNames(0).empty());
}

TEST_F(NoteFolderTest, ReadsAtMostTheFirst2000Bytes) {
  std::string big;
  for (int i = 0; i < 3000; ++i) big += static_cast<char>('a' + i % 26);
  CNoteFolder notes(dir_);
  // The lengths lie on both sides of the 2000-byte limit, and the empty file must read as success
  // with an empty value.
  for (std::size_t length : {0u, 1u, 1999u, 2000u, 2001u, 3000u}) {
    Put("v.txt", big.substr(0, length));
    std::string text = "stale";
    ASSERT_TRUE(notes.ReadNoteValue("v", &text)) << length;
    EXPECT_EQ(text, big.substr(0, std::min<std::size_t>(length, 2000))) << length;
  }
}

TEST_F(NoteFolderTest, ACutNeverSplitsADoubleByteCharacter) {
  const std::string chinese = [] {
    std::string s;
    for (int i = 0; i < 1500; ++i) s += "中";
    return s;
  }();
  CNoteFolder notes(dir_);
  // In the second case the "a" shifts the pairs to bytes 1-2, 3-4 and so on, so the pair at
  // 1999-2000 straddles the limit and is dropped whole. In the third the pairs end at byte 1998
  // and "b" fills byte 1999, so a last byte that leads nothing must be kept.
  const struct Case {
    std::string file;
    std::size_t kept;
  } cases[] = {
      {chinese, 2000},        // characters end at byte 2000
      {"a" + chinese, 1999},  // byte 1999 leads a character whose trail lies beyond
      {"a" + chinese.substr(0, 1998) + "b", 2000},  // 2000 bytes, nothing cut
  };
  for (const Case& c : cases) {
    Put("v.txt", c.file);
    std::string text;
    ASSERT_TRUE(notes.ReadNoteValue("v", &text));
    EXPECT_EQ(text, c.file.substr(0, c.kept)) << c.file.size();
  }
}

TEST_F(NoteFolderTest, FileNamesWithDotsAndBlanksBeforeTheExtensionAreOrdinaryNotes) {
  // Windows strips dots and blanks from the end of a file name, but here ".txt" follows them, so
  // "v1." is stored as "v1..txt" and keeps its dot.
  const char* const names[] = {"v1.", "a ", "Loading...", "注释 ", "."};
  for (const char* name : names) Put(std::string(name) + ".txt", std::string("value of ") + name);
  // Has no name before the extension, so it is not listed, and it is the one file left at the end.
  Put(".txt", "no name");
  CNoteFolder notes(dir_);
  EXPECT_EQ(Sorted(notes.ListNoteNames()), Sorted({names, names + 5}));
  for (const std::string name : names) {
    std::string text;
    EXPECT_TRUE(notes.ReadNoteValue(name, &text)) << name;
    EXPECT_EQ(text, "value of " + name);
    EXPECT_TRUE(notes.WriteNoteValue(name, "new")) << name;
    EXPECT_EQ(Bytes(dir_ + name + ".txt"), "new") << name;
    EXPECT_TRUE(notes.RenameNote(name, name + std::string("x."))) << name;
    EXPECT_EQ(Bytes(dir_ + name + "x..txt"), "new") << name;
    EXPECT_TRUE(notes.DeleteNote(name + std::string("x."))) << name;
  }
  EXPECT_EQ(test::EntriesOf(dir_), std::vector<std::string>{".txt"});
}

TEST_F(NoteFolderTest, WritesExactlyTheBytesAndTruncates) {
  CNoteFolder notes(dir_);
  const std::string twoLines = "第一行\r\nsecond";
  ASSERT_TRUE(notes.WriteNoteValue("备忘", std::string(500, 'x')));
  // Shorter than the 500 bytes written before, so a write that did not truncate would leave a tail
  // of 'x'.
  ASSERT_TRUE(notes.WriteNoteValue("备忘", twoLines));
  EXPECT_EQ(Bytes(dir_ + "备忘.txt"), twoLines);
  ASSERT_TRUE(notes.WriteNoteValue("空", ""));
  EXPECT_EQ(Bytes(dir_ + "空.txt"), "");
  std::string text = "stale";
  // Shows that the empty note really exists, which the comparison above cannot tell.
  ASSERT_TRUE(notes.ReadNoteValue("空", &text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(notes.DeleteNote("备忘"));
  EXPECT_FALSE(notes.ReadNoteValue("备忘", &text));
  EXPECT_FALSE(notes.DeleteNote("备忘"));
}

TEST_F(NoteFolderTest, RenameNeverReplacesButFollowsACaseChange) {
  Put("one.txt", "1");
  Put("two.txt", "2");
  CNoteFolder notes(dir_);
  EXPECT_FALSE(notes.RenameNote("one", "two"));
  // The file system ignores case, so "TWO" is the name already taken by two.txt.
  EXPECT_FALSE(notes.RenameNote("one", "TWO"));
  EXPECT_EQ(Bytes(dir_ + "one.txt"), "1");
  EXPECT_EQ(Bytes(dir_ + "two.txt"), "2");
  EXPECT_FALSE(notes.RenameNote("missing", "three"));

  // Here the target name does exist, but it belongs to the same file, so a bare check for an
  // existing target would wrongly refuse it.
  EXPECT_TRUE(notes.RenameNote("one", "ONE"));
  EXPECT_EQ(test::EntriesOf(dir_), (std::vector<std::string>{"ONE.txt", "two.txt"}));
  EXPECT_EQ(Bytes(dir_ + "ONE.txt"), "1");

  EXPECT_TRUE(notes.RenameNote("ONE", "三"));
  EXPECT_EQ(test::EntriesOf(dir_), (std::vector<std::string>{"two.txt", "三.txt"}));
}

TEST_F(NoteFolderTest, InvalidNamesNeverReachTheFileSystem) {
  Put("keep.txt", "k");
  // This is where "..\outside" would lead once ".txt" is appended, so a name that escaped the
  // folder would change or delete this file.
  std::ofstream(root_ + "\\outside.txt", std::ios::binary) << "o";
  const std::vector<std::string> before = test::EntriesOf(dir_);
  CNoteFolder notes(dir_);
  // Besides path separators, wildcards and control characters, the list holds device names.
  // Windows can take these for devices in any case and even with an extension, so the appended
  // ".txt" does not make them ordinary.
  const std::string bad[] = {"", "..\\outside", "../outside", "a\\b", "a/b", "c:x",
                             "a*", "a?", "\"q\"", "<a>", "a|b", std::string("a\x01"), "tab\t",
                             "con", "NUL", "com1", "lpt9.x"};
  for (const std::string& name : bad) {
    std::string text = "stale";
    EXPECT_FALSE(notes.WriteNoteValue(name, "w")) << name;
    EXPECT_FALSE(notes.ReadNoteValue(name, &text)) << name;
    EXPECT_EQ(text, "") << name;
    EXPECT_FALSE(notes.DeleteNote(name)) << name;
    // The source exists and is valid, so the refusal can come only from the new name.
    EXPECT_FALSE(notes.RenameNote("keep", name)) << name;
    EXPECT_FALSE(notes.RenameNote(name, "fresh")) << name;
  }
  EXPECT_EQ(test::EntriesOf(dir_), before);
  EXPECT_EQ(Bytes(dir_ + "keep.txt"), "k");
  EXPECT_EQ(Bytes(root_ + "\\outside.txt"), "o");
}

TEST_F(NoteFolderTest, MissingFolderListsNothingAndWritesNothing) {
  CNoteFolder notes(root_ + "\\nowhere\\");
  EXPECT_TRUE(notes.ListNoteNames().empty());
  EXPECT_FALSE(notes.WriteNoteValue("a", "x"));
  EXPECT_EQ(GetFileAttributesA((root_ + "\\nowhere").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace velkor
