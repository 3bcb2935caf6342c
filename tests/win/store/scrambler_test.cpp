/*
 * Runs ScrambleFile and UnscrambleFile on real files in a temporary folder and compares the bytes
 * they leave with ScrambleImage, which does the same work in memory. Times and attributes are
 * checked along with the bytes. The key can come from a registry value, so the fixture deletes
 * that value around each test and the tests start from the default key.
 */
#include "store/scrambler.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "datafile_fixture.h"
#include "store/registry.h"
#include "store/scramble_core.h"

namespace velkor {
namespace {

using namespace test;

// A settings key that cannot be opened or a value that is not there is passed over, so this works
// whether or not a test wrote the value.
void DeleteKeySetting() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, kScramblingKeyValue);
    RegCloseKey(key);
  }
}

class ScramblerTest : public ::testing::Test {
 protected:
  void SetUp() override { DeleteKeySetting(); }
  void TearDown() override { DeleteKeySetting(); }
  TempFolder folder;
};

TEST_F(ScramblerTest, RoundTripsAtEveryLengthAndStampsTheFile) {
  // The lengths take in the empty file, both sides of 1000 bytes and one far longer file.
  for (size_t L : {0u, 1u, 999u, 1000u, 1001u, 1500u, 70000u}) {
    const std::string path = folder.File("f" + std::to_string(L));
    const std::string plain = Pattern(L);
    WriteBytes(path, plain);
    // Read-only would make an ordinary open for writing fail, so both calls have to clear it
    // before they can rewrite the file.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

    ScrambleFile(path);
    FileTimes t = GetTimes(path);
    EXPECT_TRUE(IsStampTime(t.write)) << L;
    EXPECT_TRUE(IsStampTime(t.access)) << L;
    EXPECT_TRUE(IsStampTime(t.creation)) << L;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u) << L;
    EXPECT_EQ(ReadBytes(path), ScrambleImage(plain, kDefaultScramblingKey)) << L;

    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(UnscrambleFile(path)) << L;
    t = GetTimes(path);
    EXPECT_TRUE(IsStampTime(t.write)) << L;
    EXPECT_TRUE(IsStampTime(t.access)) << L;
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << L;
    EXPECT_EQ(ReadBytes(path), plain) << L;
  }
}

TEST_F(ScramblerTest, LeavesScrambledPlainAndMissingFilesAsTheyAre) {
  const std::string scrambled = folder.File("scrambled");
  const std::string image = ScrambleImage("1a;b;c;\r\n", kDefaultScramblingKey);
  WriteBytes(scrambled, image);
  SetAllTimes(scrambled, 2010);
  const FileTimes before = GetTimes(scrambled);
  ScrambleFile(scrambled);
  // The times are taken before ReadBytes, since reading the file could move its last-access time.
  const FileTimes after = GetTimes(scrambled);
  EXPECT_TRUE(SameTime(before.write, after.write));
  EXPECT_TRUE(SameTime(before.access, after.access));
  EXPECT_EQ(ReadBytes(scrambled), image);

  const std::string plain = folder.File("plain");
  WriteBytes(plain, "1a;b;c;\r\n");
  SetAllTimes(plain, 2011);
  const FileTimes plainBefore = GetTimes(plain);
  EXPECT_FALSE(UnscrambleFile(plain));
  const FileTimes plainAfter = GetTimes(plain);
  EXPECT_TRUE(SameTime(plainBefore.write, plainAfter.write));
  EXPECT_TRUE(SameTime(plainBefore.access, plainAfter.access));
  EXPECT_EQ(ReadBytes(plain), "1a;b;c;\r\n");

  const std::string missing = folder.File("missing");
  // Neither call may create the file it was asked to work on.
  ScrambleFile(missing);
  EXPECT_FALSE(UnscrambleFile(missing));
  EXPECT_FALSE(FileExists(missing));
  StampFileTime(missing);  // ignored
}

TEST_F(ScramblerTest, DamagedHeadersAreLeftAlone) {
  const std::string image = ScrambleImage(Pattern(1500), kDefaultScramblingKey);
  std::string longLength = image;
  longLength[7] = 0x7F;  // stored length far beyond the file
  // In turn: four bytes alone, an image cut to 1200 bytes, a length that is too large, and one
  // byte too many. The stored length has to fit the file exactly.
  for (const std::string& bytes : {std::string("KQRV"), image.substr(0, 1200), longLength, image + "x"}) {
    const std::string path = folder.File("damaged");
    WriteBytes(path, bytes);
    EXPECT_FALSE(UnscrambleFile(path));
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

TEST_F(ScramblerTest, KeyComesFromTheSettingWhenItIsUsable) {
  EXPECT_EQ(ScramblingKey(), kDefaultScramblingKey);
  const std::string path = folder.File("f");
  WriteBytes(path, "1a;b;c;\r\n");
  ScrambleFile(path);  // with the built-in key

  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kScramblingKeyValue, "qwerty");
  ASSERT_EQ(ScramblingKey(), "qwerty");
  const std::string image = ReadBytes(path);
  // The file was scrambled with the default key and the setting now names another, so the call
  // refuses and must leave the bytes as they are.
  EXPECT_FALSE(UnscrambleFile(path));
  EXPECT_EQ(ReadBytes(path), image);

  const std::string other = folder.File("other");
  WriteBytes(other, "secret");
  ScrambleFile(other);
  EXPECT_EQ(ReadBytes(other), ScrambleImage("secret", "qwerty"));

  // Apart from the empty text, each differs from the usable "qwerty" in one point: a capital, five
  // letters, seven letters, a digit.
  for (const char* unusable : {"", "Qwerty", "qwert", "qwertyu", "qw3rty"}) {
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kScramblingKeyValue, unusable);
    EXPECT_EQ(ScramblingKey(), kDefaultScramblingKey) << unusable;
  }
  // The setting still holds "qw3rty", so the default key applies again and the first file opens.
  EXPECT_TRUE(UnscrambleFile(path));
  EXPECT_EQ(ReadBytes(path), "1a;b;c;\r\n");
}

}  // namespace
}  // namespace velkor
