// Context-menu entries and fill pages per login: registry keys under MenuExt, script
// files in the Windows folder's temp folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/browser_integration.h"
#include "browser_test_support.h"
#include "res/resource_ids.h"
#include "tests/win_support/temp_folder.h"
#include "store/info_store.h"
#include "store/registry.h"

namespace velkor {
namespace {

using test::kMenuExtKey;

// Takes the entry name, not the login name: login a\b has the entry a_b, and the raw name would
// point to a key b below a. The same goes for ScriptPath.
std::string EntryKey(const std::string& entry) { return std::string(kMenuExtKey) + "\\" + entry; }
std::string ScriptPath(const std::string& entry) {
  return test::WindowsTempFolder() + "\\" + entry + ".htm";
}

// Works because std::set is sorted, as set_difference requires. It looks one way only: {a, b}
// before and {b, mail} after gives {mail}, and the loss of a doesn't show.
std::set<std::string> Added(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::set<std::string> out;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::inserter(out, out.end()));
  return out;
}

// The fill page of the resource with the mark replaced by the given data line.
std::string PageWith(const std::string& dataLine) {
  // Only the first mark is replaced and the inserted text isn't searched again, so a password that
  // holds DATA stays as it is in the expected page.
  std::string page = LoadHtmlResource(IDR_FILL_PAGE);
  const size_t mark = page.find("DATA");
  if (mark == std::string::npos) return {};
  return page.replace(mark, 4, dataLine);
}

// Changes the store in memory only; key and page follow when a test calls AddLoginMenuEntry or
// SyncLoginMenuEntries.
void SetLogin(int slot, const char* name, const char* user, const char* password) {
  LoginEntry& login = TheInfoStore().logins[slot];
  login.name = name;
  login.user = user;
  login.password = password;
}

// Works on the real MenuExt key and temp folder of the current user. SetUp notes what is there,
// and tests and TearDown then deal with the difference, so entries that were there before are
// neither counted nor deleted. An entry left over from earlier under a test's name would not count
// as new either.
class MenuEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheInfoStore().Clear();
    keysBefore_ = test::SubKeys(HKEY_CURRENT_USER, kMenuExtKey);
    filesBefore_ = test::FilesIn(test::WindowsTempFolder());
  }
  // Runs after a failed ASSERT too, so a test that stops halfway still has its new keys and pages
  // removed. The keys and files are looked up afresh here, because the test may have added or
  // removed some since.
  void TearDown() override {
    for (const std::string& key : NewKeys()) test::DeleteTree(HKEY_CURRENT_USER, EntryKey(key));
    for (const std::string& file : NewFiles())
      DeleteFileA((test::WindowsTempFolder() + "\\" + file).c_str());
    TheInfoStore().Clear();
  }
  std::set<std::string> NewKeys() const {
    return Added(keysBefore_, test::SubKeys(HKEY_CURRENT_USER, kMenuExtKey));
  }
  std::set<std::string> NewFiles() const {
    return Added(filesBefore_, test::FilesIn(test::WindowsTempFolder()));
  }
  // The entry of a login exists: key with its script path and context bit, and the page.
  void ExpectEntry(const std::string& entry, const std::string& dataLine) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, EntryKey(entry).c_str(), nullptr), ScriptPath(entry));
    // Preset to a value other than the expected 4, so a failed read can't pass the check below.
    DWORD contexts = 0;
    EXPECT_TRUE(test::ReadDword(HKEY_CURRENT_USER, EntryKey(entry), "contexts", &contexts));
    EXPECT_EQ(contexts, 4u);
    std::string page;
    // ASSERT leaves only this helper, not the test that called it; it keeps the comparison from
    // running on a page that wasn't read.
    ASSERT_TRUE(test::ReadWholeFile(ScriptPath(entry), &page));
    EXPECT_EQ(page, PageWith(dataLine));
  }
  void ExpectNoEntry(const std::string& entry) {
    EXPECT_FALSE(test::KeyExists(HKEY_CURRENT_USER, EntryKey(entry))) << entry;
    EXPECT_FALSE(test::FileExists(ScriptPath(entry))) << entry;
  }

  std::set<std::string> keysBefore_, filesBefore_;
};

// The other tests build their expected pages from the resource, so this one ties the resource to
// the file in the source tree, byte for byte.
TEST_F(MenuEntryTest, FillPageResourceIsTheCommittedPage) {
  std::string committed;
  ASSERT_TRUE(test::ReadWholeFile(test::SourceFolder() + "\\res\\fill_page.htm", &committed));
  EXPECT_EQ(LoadHtmlResource(IDR_FILL_PAGE), committed);
  EXPECT_EQ(LoadHtmlResource(172), "");
}

// The expected lines show the VBScript quoting: each quote is doubled and the whole is put in
// quotes, so the password "x"" becomes three quotes, x and five quotes. The third case holds the
// page's own mark and a format sign, which must come through as plain text.
TEST_F(MenuEntryTest, EachLoginGetsKeyAndPageWithItsDataLine) {
  struct Case { const char* name; const char* user; const char* password; const char* line; };
  const Case cases[] = {
      {"mail", "bob", "secret", "str1=\"bob\"\r\n   str2=\"secret\""},
      {"quotes", "a\"b", "\"x\"\"", "str1=\"a\"\"b\"\r\n   str2=\"\"\"x\"\"\"\"\""},
      {"网易", "张三", "口令DATA%s", "str1=\"张三\"\r\n   str2=\"口令DATA%s\""},
  };
  int slot = 0;
  for (const Case& c : cases) SetLogin(slot++, c.name, c.user, c.password);
  for (int i = 0; i < slot; ++i) AddLoginMenuEntry(i);
  AddLoginMenuEntry(slot);  // empty slot: nothing
  // This and the next call are just outside the slots on either side. That they and the empty slot
  // add nothing is shown by the exact set of keys below.
  AddLoginMenuEntry(-1);
  AddLoginMenuEntry(CInfoStore::kLoginSlots);
  for (const Case& c : cases) ExpectEntry(c.name, c.line);
  EXPECT_EQ(NewKeys(), (std::set<std::string>{"mail", "quotes", "网易"}));

  // Writing again replaces the page instead of appending to it.
  TheInfoStore().logins[0].password = "new";
  AddLoginMenuEntry(0);
  ExpectEntry("mail", "str1=\"bob\"\r\n   str2=\"new\"");

  for (const Case& c : cases) RemoveLoginMenuEntry(c.name);
  RemoveLoginMenuEntry("");
  for (const Case& c : cases) ExpectNoEntry(c.name);
}

// Expected rules: a backslash, slash or colon becomes an underscore, and so does a dot at the end
// of the name, so .. becomes ._ while inner dots stay. The case with 0x81 0x5C stays whole only
// under a double-byte system code page such as 936.
TEST_F(MenuEntryTest, NamesWithPathCharactersStayInsideTempFolderAndMenuExtKey) {
  struct Case { const char* name; const char* entry; };
  const Case cases[] = {
      {"a\\b", "a_b"},
      {"..", "._"},
      {".", "_"},
      {"..\\..\\velkor-escape", ".._.._velkor-escape"},
      {"c:velkor-stream", "c_velkor-stream"},
      {"C:\\velkor-drive", "C__velkor-drive"},
      {"\x81\x5C" "x", "\x81\x5C" "x"},  // one double-byte character and an x
      {"\x81/..\x81/..\x81/velkor-up", "__..__..__velkor-up"},  // 0x2F after 0x81 is a slash
  };
  int slot = 0;
  for (const Case& c : cases) SetLogin(slot++, c.name, "u", "p");
  for (int i = 0; i < slot; ++i) AddLoginMenuEntry(i);

  std::set<std::string> keys, files;
  for (const Case& c : cases) {
    keys.insert(c.entry);
    files.insert(std::string(c.entry) + ".htm");
    ExpectEntry(c.entry, "str1=\"u\"\r\n   str2=\"p\"");
    // A backslash passed on raw would make a nested key, such as b below a, in place of one flat
    // entry.
    EXPECT_TRUE(test::SubKeys(HKEY_CURRENT_USER, EntryKey(c.entry)).empty()) << c.entry;
  }
  EXPECT_EQ(NewKeys(), keys);
  EXPECT_EQ(NewFiles(), files);
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  // The places where raw names would land: two levels up from the temp folder, in the Windows
  // folder, on the root of the drive, or, for c:velkor-stream, in a file named c with an alternate
  // data stream.
  for (const std::string& outside : {std::string("C:\\velkor-escape.htm"), std::string(windows) + "\\velkor-escape.htm",
                                     std::string(windows) + "\\velkor-up.htm", std::string("C:\\velkor-up.htm"),
                                     test::WindowsTempFolder() + "\\c", std::string("C:\\velkor-drive.htm")})
    EXPECT_FALSE(test::FileExists(outside)) << outside;

  // Removal gets the login name while the check uses the entry name, so both ways must turn a name
  // into the same entry.
  for (const Case& c : cases) RemoveLoginMenuEntry(c.name);
  for (const Case& c : cases) ExpectNoEntry(c.entry);
  EXPECT_TRUE(NewKeys().empty());
  EXPECT_TRUE(NewFiles().empty());
}

// The code page is an argument here, so the result doesn't depend on the machine. Under 1252 0x81
// and 0x5C are two characters and each becomes an underscore; under 936 they form one character
// that must stay whole.
TEST_F(MenuEntryTest, SystemEntryNameFollowsTheSystemCodePage) {
  // Under code page 1252 the 0x5C after 0x81 is a backslash.
  EXPECT_EQ(SystemEntryName("\x81\x5C..\x81\x5Cx", 1252), "__..__x");
  EXPECT_EQ(SystemEntryName("\x81\x5C" "x", 936), "\x81\x5C" "x");
  EXPECT_EQ(SystemEntryName("plain", 1252), "plain");
}

TEST_F(MenuEntryTest, SyncRewritesOnlyChangedSlots) {
  SetLogin(0, "keep", "u0", "p0");
  SetLogin(1, "old", "u1", "p1");
  SetLogin(2, "gone", "u2", "p2");
  SetLogin(3, "pw", "u3", "p3");
  SetLogin(5, "A", "u5", "p5");
  SetLogin(6, "B", "u6", "p6");
  for (int i = 0; i < CInfoStore::kLoginSlots; ++i) AddLoginMenuEntry(i);
  // Marks that a rewrite of the unchanged slot would undo.
  ASSERT_TRUE(test::WriteWholeFile(ScriptPath("keep"), "untouched"));
  WriteRegDword(HKEY_CURRENT_USER, EntryKey("keep").c_str(), "contexts", 7);

  LoginEntry snapshot[CInfoStore::kLoginSlots];
  // Copied before the edits below: the snapshot is the old state that Sync compares with the
  // store.
  std::copy(std::begin(TheInfoStore().logins), std::end(TheInfoStore().logins), snapshot);
  TheInfoStore().logins[1].name = "new";       // renamed
  TheInfoStore().logins[2].Clear();            // deleted
  TheInfoStore().logins[3].password = "p3b";   // password changed
  SetLogin(4, "added", "u4", "p4");            // added
  TheInfoStore().logins[6].name = "C";         // B moves on to C ...
  TheInfoStore().logins[5].name = "B";         // ... and A takes the name B
  // Old entries must all go before new ones are written. Taken slot by slot, slot 5 would write
  // its page as B and slot 6 would then delete that page as its own old name.
  SyncLoginMenuEntries(snapshot);

  std::string page;
  ASSERT_TRUE(test::ReadWholeFile(ScriptPath("keep"), &page));
  EXPECT_EQ(page, "untouched");
  DWORD contexts = 0;
  EXPECT_TRUE(test::ReadDword(HKEY_CURRENT_USER, EntryKey("keep"), "contexts", &contexts));
  EXPECT_EQ(contexts, 7u);
  ExpectNoEntry("old");
  ExpectEntry("new", "str1=\"u1\"\r\n   str2=\"p1\"");
  ExpectNoEntry("gone");
  ExpectEntry("pw", "str1=\"u3\"\r\n   str2=\"p3b\"");
  ExpectEntry("added", "str1=\"u4\"\r\n   str2=\"p4\"");
  ExpectNoEntry("A");
  ExpectEntry("B", "str1=\"u5\"\r\n   str2=\"p5\"");
  ExpectEntry("C", "str1=\"u6\"\r\n   str2=\"p6\"");
  EXPECT_EQ(NewKeys(), (std::set<std::string>{"keep", "new", "pw", "added", "B", "C"}));
}

// Both names become a_b, so the page holds slot 1's login at first. Deleting slot 1 takes that
// entry away, and slot 0, though unchanged itself, has to be written again; comparing it with the
// snapshot alone would skip it.
TEST_F(MenuEntryTest, SyncGivesBackAnEntryThatADeletedLoginSharedByName) {
  SetLogin(0, "a:b", "u0", "p0");  // both are entry a_b; the later slot wrote it last
  SetLogin(1, "a\\b", "u1", "p1");
  for (int i = 0; i < 2; ++i) AddLoginMenuEntry(i);
  LoginEntry snapshot[CInfoStore::kLoginSlots];
  std::copy(std::begin(TheInfoStore().logins), std::end(TheInfoStore().logins), snapshot);
  TheInfoStore().logins[1].Clear();
  SyncLoginMenuEntries(snapshot);
  ExpectEntry("a_b", "str1=\"u0\"\r\n   str2=\"p0\"");
}

TEST_F(MenuEntryTest, EmptyLoginScriptsLeavesZeroLengthFilesAndTheKeys) {
  SetLogin(0, "first", "u0", "p0");
  SetLogin(4, "second", "u4", "p\"4");
  AddLoginMenuEntry(0);
  AddLoginMenuEntry(4);
  EmptyLoginScripts();
  for (const char* entry : {"first", "second"}) {
    // The preset text proves that the empty string below came from reading a file of zero length.
    std::string page = "not read";
    ASSERT_TRUE(test::ReadWholeFile(ScriptPath(entry), &page)) << entry;
    EXPECT_EQ(page, "") << entry;
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, EntryKey(entry).c_str(), nullptr), ScriptPath(entry));
    DWORD contexts = 0;
    EXPECT_TRUE(test::ReadDword(HKEY_CURRENT_USER, EntryKey(entry), "contexts", &contexts));
    EXPECT_EQ(contexts, 4u);
  }
  EXPECT_EQ(NewFiles(), (std::set<std::string>{"first.htm", "second.htm"}));
}

// The victim file lies outside the temp folder, and its text must stay the same whichever step
// meets the link. The steps build on each other: the entry written in the first is emptied in the
// second and removed in the third.
TEST_F(MenuEntryTest, APlantedLinkAtAPageNameIsReplacedNeverWrittenThrough) {
  test::TempFolder outside("vlklink");
  const std::string target = outside.File("victim.txt");
  const std::string victim = "someone else's file";
  ASSERT_TRUE(test::WriteWholeFile(target, victim));
  SetLogin(0, "planted", "user", "secret-pass");
  const std::string page = ScriptPath("planted");

  enum class Page { kFilled, kEmpty, kGone };
  const struct Step {
    const char* what;
    void (*run)();
    Page page;
  } steps[] = {
      {"writing the page", [] { AddLoginMenuEntry(0); }, Page::kFilled},
      {"emptying the page", [] { EmptyLoginScripts(); }, Page::kEmpty},
      {"removing the entry", [] { RemoveLoginMenuEntry("planted"); }, Page::kGone},
  };
  for (const Step& step : steps) {
    // Under Wine a delete through the link would take the target: the test's own page is
    // renamed away first.
    MoveFileExA(page.c_str(), (page + ".old").c_str(), MOVEFILE_REPLACE_EXISTING);
    DeleteFileA((page + ".old").c_str());
    ASSERT_TRUE(test::PlantSymbolicLink(page, target)) << step.what;
    step.run();
    std::string bytes;
    ASSERT_TRUE(test::ReadWholeFile(target, &bytes)) << step.what;
    EXPECT_EQ(bytes, victim) << step.what;
    // If the link still stood here, the read would follow it and give the victim's text. That text
    // is neither empty nor holds the password, so it fails the checks below for a filled page as
    // well as for an emptied one.
    const bool read = test::ReadWholeFile(page, &bytes);
    EXPECT_EQ(read, step.page != Page::kGone) << step.what;
    if (read) {
      EXPECT_EQ(bytes.empty(), step.page == Page::kEmpty) << step.what;
      EXPECT_EQ(bytes.find("secret-pass") != std::string::npos, step.page == Page::kFilled)
          << step.what;
    }
  }
  EXPECT_TRUE(NewFiles().empty());  // no link and no file of ours left behind
}

}  // namespace
}  // namespace velkor
