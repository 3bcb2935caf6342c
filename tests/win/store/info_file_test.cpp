/*
 * Saves and loads info stores as real files in a temporary folder, then compares the bytes, names,
 * times and attributes left on disk. Expected images are built directly with FormatInfoText and
 * ScrambleImage, so writing is checked apart from reading. SaveInfoFileTo, LoadInfoFileFrom and
 * ReadInfoFile take a path and a store, while LoadInfoFile and SaveInfoFile work on the globals
 * behind ThePaths and TheInfoStore, which a test sets first and resets at its end. The failure
 * cases share one rule: bytes that cannot be loaded stay on disk, either in place or under another
 * name.
 */
#include "store/info_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "datafile_fixture.h"
#include "store/info_store.h"
#include "store/line_format.h"
#include "store/program_paths.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"
#include "store/win_file.h"

namespace velkor {
namespace {

using namespace test;

class InfoFileTest : public ::testing::Test {
 protected:
  std::string key = ScramblingKey();
  TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string path = folder.File("vlkInfo.dat");
};

// The used rows leave gaps (logins 0 and 5, personal 2, wallet 9) so that a round trip shows what
// becomes of row positions. The values hold semicolons, a line break and double-byte text, which
// would clash with the row syntax if they were written as they stand.
CInfoStore Sample() {
  CInfoStore s;
  s.logins[0] = {"网银", "alice", "p;ss\r\nword"};
  s.logins[5] = {"mail", "bob", "hunter2"};
  s.personal[2].name = "me";
  s.personal[2].fields[4] = "北京;海淀";
  s.wallet[9] = {"visa", "4111 1111", "1;2"};
  return s;
}

TEST_F(InfoFileTest, SaveWritesTheScrambledTextAtomicallyAndLoadReadsItBack) {
  WriteBytes(path, "old");
  // With these attributes set, simply opening the old file for writing would fail, so the save has
  // to get past them.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const CInfoStore saved = Sample();
  ASSERT_TRUE(SaveInfoFileTo(path, saved));

  const FileTimes t = GetTimes(path);
  EXPECT_TRUE(IsStampTime(t.write));
  EXPECT_TRUE(IsStampTime(t.access));
  EXPECT_TRUE(IsStampTime(t.creation));
  // A file with no attributes reports FILE_ATTRIBUTE_NORMAL, which would fail here too, so the
  // archive bit must be the one bit set.
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & ~FILE_ATTRIBUTE_ARCHIVE, 0u);
  EXPECT_EQ(ReadBytes(path), ScrambleImage(FormatInfoText(saved), key));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"vlkInfo.dat"});

  CInfoStore loaded;
  ASSERT_TRUE(LoadInfoFileFrom(path, loaded));
  // Loading packs the used rows to the front of their table in order: login 5 comes back as 1,
  // personal 2 as 0 and wallet 9 as 0. Row numbers do not survive a save.
  CInfoStore expected;
  expected.logins[0] = saved.logins[0];
  expected.logins[1] = saved.logins[5];
  expected.personal[0] = saved.personal[2];
  expected.wallet[0] = saved.wallet[9];
  EXPECT_TRUE(loaded == expected);
  // Restored in memory: the file is not rewritten, and no plain copy lies anywhere.
  EXPECT_EQ(ReadBytes(path), ScrambleImage(FormatInfoText(saved), key));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"vlkInfo.dat"});
}

TEST_F(InfoFileTest, EmptyTablesSaveTheHeaderAndBlockOnly) {
  ASSERT_TRUE(SaveInfoFileTo(path, CInfoStore()));
  const std::string image = ReadBytes(path);
  EXPECT_EQ(image.size(), 2000u);
  CInfoStore loaded;
  EXPECT_TRUE(LoadInfoFileFrom(path, loaded));
  EXPECT_TRUE(loaded == CInfoStore());
}

TEST_F(InfoFileTest, PlainFileIsReadAndLeftScrambled) {
  // The leading digit picks the table: 1 for logins, 3 for the wallet. The blank line and the 9
  // row add nothing, and text after the third semicolon is dropped. The row with an empty name
  // still uses up login 1, so "d" lands in login 2, and the last row counts although no line break
  // ends it.
  const std::string plain = "1a;b;c;\r\n\r\n9skip;\r\n3w;c;p;trailing\r\n1;x;y;\r\n1d;e;f;";
  WriteBytes(path, plain);
  CInfoStore loaded;
  ASSERT_TRUE(LoadInfoFileFrom(path, loaded));
  EXPECT_EQ(loaded.logins[0].name, "a");
  EXPECT_TRUE(loaded.logins[1].IsEmpty());
  EXPECT_EQ(loaded.logins[2].password, "f");
  EXPECT_EQ(loaded.wallet[0].password, "p");
  const FileTimes t = GetTimes(path);
  EXPECT_TRUE(IsStampTime(t.write));
  // The original text is scrambled as it stands, not formatted anew from the store, so rows the
  // loader skipped are still in the file.
  EXPECT_EQ(ReadBytes(path), ScrambleImage(plain, key));
}

TEST_F(InfoFileTest, MissingFileLoadsNothingAndCreatesNothing) {
  CInfoStore loaded;
  // A missing file counts as success with an empty store, unlike a folder in its place, which
  // makes the load return false.
  EXPECT_TRUE(LoadInfoFileFrom(path, loaded));
  EXPECT_TRUE(loaded == CInfoStore());
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(InfoFileTest, UnrestorableScrambledFilesAreMovedAsideNeverReplaced) {
  const std::string good = ScrambleImage(FormatInfoText(Sample()), key);
  std::string badLength = good;
  badLength[6] = 0x40;
  const std::string files[] = {
      ScrambleImage(FormatInfoText(Sample()), "abcdef"),  // another key
      good.substr(0, 1500),                               // cut short
      badLength,                                          // stored length the file cannot hold
      "KQRV1a;b;c;\r\n",                                  // header only in name
  };
  const std::string asideNames[] = {"vlkInfo.dat.unreadable", "vlkInfo.dat.unreadable-2",
                                    "vlkInfo.dat.unreadable-3", "vlkInfo.dat.unreadable-4"};
  for (size_t i = 0; i < 4; ++i) {
    WriteBytes(path, files[i]);
    CInfoStore loaded;
    // Moving the file aside also returns true: the path is free again, so a later save destroys
    // nothing.
    EXPECT_TRUE(LoadInfoFileFrom(path, loaded)) << i;
    EXPECT_TRUE(loaded == CInfoStore()) << i;
    EXPECT_FALSE(FileExists(path)) << i;
    // Checks the earlier files again in each round, because a name already taken must lead to the
    // next number and not to a replacement.
    for (size_t j = 0; j <= i; ++j) EXPECT_EQ(ReadBytes(folder.File(asideNames[j])), files[j]) << i;
  }
  ASSERT_TRUE(SaveInfoFileTo(path, Sample()));
  EXPECT_EQ(ReadBytes(path), good);
  for (size_t j = 0; j < 4; ++j) EXPECT_EQ(ReadBytes(folder.File(asideNames[j])), files[j]);
}

// Pseudo-random bytes with record lines strewn in: the kind of file whose record lines
// alone used to replace it at exit.
std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  // The fixed seed gives the same bytes in every run, and unsigned overflow wraps by definition.
  unsigned state = 12345;
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    // The top byte is used because the low bits of such a generator repeat after a short period.
    bytes[i] = static_cast<char>(state >> 24);
  }
  static const char kLine[] = "\n1a;b;c;\r\n";
  // The size stays as it was, since each 10-byte line replaces 10 bytes; sizeof also counts the
  // terminator. For 100 MB the step is 14979658, which places seven lines, and the added 1 keeps
  // the step above zero for tiny sizes.
  for (size_t at = 0; at + sizeof kLine < size; at += size / 7 + 1)
    bytes.replace(at, sizeof kLine - 1, kLine);
  return bytes;
}

TEST_F(InfoFileTest, FilesThatCannotBeThePlainFormatAreMovedAsideNeverReplaced) {
  // The length is given because the bytes contain zeros, at the first of which a plain literal
  // would end: 8 bytes, a 10-byte record line and 6 more make 24.
  std::string foreignBinary("MZ\x90\0\x03\0\0\0\n1a;b;c;\r\n\x04\0\0\0\xff\xff", 24);
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"foreign binary with a record line", foreignBinary},
      {"100 MB garbage", Garbage(100u << 20)},
      {"text without a record line", "hello;\r\nworld\r\n1 only two;;\r\n"},
      {"bytes that are not code page 936", "1a;b;c;\r\n1\x80;b;c;\r\n"},
      {"a lead byte without its trail byte", "1a;b;c;\r\n\xb1"},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    CInfoStore loaded;
    EXPECT_EQ(ReadInfoFile(path, loaded), InfoLoad::kSetAside) << c.what;
    EXPECT_TRUE(loaded == CInfoStore()) << c.what;
    EXPECT_FALSE(FileExists(path)) << c.what;
    const std::string aside = folder.File("vlkInfo.dat.unreadable");
    // EXPECT_TRUE on the comparison keeps a failure from printing 100 MB of garbage, as EXPECT_EQ
    // would.
    EXPECT_TRUE(ReadBytes(aside) == c.bytes) << c.what;
    ASSERT_TRUE(SaveInfoFileTo(path, Sample()));
    EXPECT_TRUE(ReadBytes(aside) == c.bytes) << c.what;
    // Frees the first set-aside name, which the next case expects to get again.
    ASSERT_TRUE(DeleteFileA(aside.c_str()));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
  }
}

TEST_F(InfoFileTest, AFileTooLargeToLoadIsLeftUntouchedAndNotSavedOver) {
  {
    // Opened without sharing, so the inner block has to close it before the load can open the
    // file.
    CFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(WriteAll(file.get(), "1a;b;c;\r\n", 9));
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(kMaxInfoFileBytes + 1);
    // Moving the end of the file makes it one byte too large without writing all the data. The
    // valid record at its start would show up in the store if the loader read it after all.
    ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
  }
  SetAllTimes(path, 2001);
  const FileTimes before = GetTimes(path);
  ThePaths().infoFilePath = path;
  TheInfoStore().Clear();
  EXPECT_EQ(LoadInfoFile(), InfoLoad::kTooLarge);
  EXPECT_TRUE(TheInfoStore() == CInfoStore());
  TheInfoStore().logins[0] = {"new", "u", "p"};
  SaveInfoFile();
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
  // The high half is widened before the shift, since shifting a 32-bit value by 32 bits is
  // undefined.
  EXPECT_EQ((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
            kMaxInfoFileBytes + 1);
  EXPECT_TRUE(SameTime(GetTimes(path).write, before.write));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"vlkInfo.dat"});
  // Both globals outlive the test, so they are put back for whatever runs next in this process.
  TheInfoStore().Clear();
  ThePaths() = ProgramPaths();
}

TEST_F(InfoFileTest, TablesAsLargeAsTheBoundAreSavedAndReadBack) {
  CInfoStore* big = new CInfoStore;  // the tables are large; keep them off the stack
  big->logins[0] = {"big", "user", ""};
  // The text is measured with an empty password and the rest filled with 'x', which takes one byte
  // each in the file. The text is then exactly at the bound, the largest that still loads; one
  // byte more is kTooLarge.
  big->logins[0].password.assign(kMaxInfoFileBytes - FormatInfoText(*big).size(), 'x');
  ASSERT_EQ(FormatInfoText(*big).size(), kMaxInfoFileBytes);
  ASSERT_TRUE(SaveInfoFileTo(path, *big));
  CInfoStore* loaded = new CInfoStore;
  EXPECT_EQ(ReadInfoFile(path, *loaded), InfoLoad::kLoaded);
  EXPECT_TRUE(loaded->logins[0] == big->logins[0]);
  delete loaded;
  delete big;
}

TEST_F(InfoFileTest, FileThatCannotBeSetAsideIsNeverOverwrittenAtExit) {
  const std::string foreign = ScrambleImage("1a;b;c;\r\n", "abcdef");
  WriteBytes(path, foreign);
  // An open handle without delete sharing keeps the file from being renamed.
  HANDLE pin = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(pin, INVALID_HANDLE_VALUE);
  ThePaths().infoFilePath = path;
  TheInfoStore().Clear();
  EXPECT_EQ(LoadInfoFile(), InfoLoad::kUnreadable);
  // Released before the save, so that the open handle is not what protects the file; SaveInfoFile
  // itself has to leave it alone.
  CloseHandle(pin);
  TheInfoStore().logins[0] = {"new", "u", "p"};
  SaveInfoFile();
  EXPECT_EQ(ReadBytes(path), foreign);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"vlkInfo.dat"});

  // A readable file again: loaded, and saved at exit.
  SaveInfoFileTo(path, Sample());
  TheInfoStore().Clear();
  // A load that succeeds allows saving again, so the refusal above does not last for the rest of
  // the run.
  EXPECT_EQ(LoadInfoFile(), InfoLoad::kLoaded);
  TheInfoStore().logins[0].password = "changed";
  SaveInfoFile();
  CInfoStore reread;
  ASSERT_TRUE(LoadInfoFileFrom(path, reread));
  EXPECT_EQ(reread.logins[0].password, "changed");
  TheInfoStore().Clear();
  ThePaths() = ProgramPaths();
}

TEST_F(InfoFileTest, FailedSaveKeepsThePreviousFile) {
  ASSERT_TRUE(SaveInfoFileTo(path, Sample()));
  const std::string before = ReadBytes(path);
  // The temporary file cannot be made where a folder of its name stands.
  ASSERT_TRUE(CreateDirectoryA((path + ".tmp").c_str(), nullptr));
  CInfoStore changed;
  changed.logins[0] = {"x", "y", "z"};
  // The save has to fail before it touches the real file, whose bytes and stamp times are checked
  // next.
  EXPECT_FALSE(SaveInfoFileTo(path, changed));
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(IsStampTime(GetTimes(path).write));
}

TEST_F(InfoFileTest, AFolderInThePlaceOfTheFileIsNotLoadedOver) {
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  CInfoStore loaded;
  EXPECT_FALSE(LoadInfoFileFrom(path, loaded));
}

}  // namespace
}  // namespace velkor
