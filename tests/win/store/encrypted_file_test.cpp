// The encrypted data file under Wine: AES-256-GCM of the system's CNG against the published
// known answers, and the data file read and written with a start-up password.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "datafile_fixture.h"
#include "saved_settings.h"
#include "store/cng_cipher.h"
#include "store/data_file_key.h"
#include "store/encrypted_format.h"
#include "store/info_file.h"
#include "store/info_store.h"
#include "store/line_format.h"
#include "store/program_paths.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"
#include "store/settings.h"
#include "tests/win/store/saver/saver_records.h"
#include "tests/win_support/encrypted_data.h"
#include "tests/win_support/files.h"
#include "tests/win_support/process.h"
#include "tests/win_support/secret_search.h"

namespace velkor {
namespace {

using namespace test;

// Turns two digits at a time into one byte, so "cafe" gives two bytes; a single digit left at the
// end is dropped. An empty text gives an empty string, which the vectors without text or header
// rely on.
std::string FromHex(const char* hex) {
  std::string out;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
    unsigned v = 0;
    std::sscanf(hex + i, "%2x", &v);
    out += static_cast<char>(v);
  }
  return out;
}

// The AES-256 cases of the published GCM test vectors (McGrew and Viega, cases 13 to 16).
struct GcmVector {
  // All fields are hex text. The header is authenticated but not encrypted, and the encrypted text
  // is as long as the plain one because the tag is kept apart.
  const char *key, *nonce, *plain, *header, *encrypted, *tag;
};
const GcmVector kVectors[] = {
    {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000",
     "", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
    {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000",
     "00000000000000000000000000000000", "", "cea7403d4d606b6e074ec5d3baf39d18",
     "d0d1c8a799996bf0265b98b5d48ab919"},
    {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
     "",
     "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
     "b094dac5d93471bdec1a502270e3cc6c"},
    {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39",
     "feedfacedeadbeeffeedfacedeadbeefabaddad2",
     "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662",
     "76fc6ece0f4e1768cddf8853bb2d551b"},
};

TEST(CngAesGcm, PublishedGcmKnownAnswers) {
  CCngAesGcm cipher;
  for (const GcmVector& v : kVectors) {
    const std::string key = FromHex(v.key), nonce = FromHex(v.nonce), plain = FromHex(v.plain),
                      header = FromHex(v.header), encrypted = FromHex(v.encrypted), tag = FromHex(v.tag);
    // The extra byte keeps &out[0] pointing at real storage when the plain text is empty; pop_back
    // removes it before the comparison. The buffers must have their full size beforehand, since
    // the cipher writes through bare pointers.
    std::string out(plain.size() + 1, '\0'), outTag(16, '\0');
    ASSERT_TRUE(cipher.Seal(key, nonce, header, plain, &out[0], &outTag[0])) << v.tag;
    out.pop_back();
    EXPECT_EQ(out, encrypted) << v.tag;
    EXPECT_EQ(outTag, tag) << v.tag;

    std::string opened(encrypted.size() + 1, '\0');
    EXPECT_EQ(cipher.Open(key, nonce, header, encrypted, tag, &opened[0]),
              IAuthenticatedCipher::Opened::kOpened) << v.tag;
    opened.pop_back();
    EXPECT_EQ(opened, plain) << v.tag;
    // A changed tag, header or text is refused.
    std::string badTag = tag, badHeader = header + "x", badText = encrypted;
    // Changes one bit in the last byte of the 16-byte tag; a comparison that stopped early would
    // miss it.
    badTag[15] = static_cast<char>(badTag[15] ^ 1);
    // The first vector has no text to change, so both this step and the check on badText skip it.
    if (!badText.empty()) badText[0] = static_cast<char>(badText[0] ^ 0x80);
    std::string scratch(encrypted.size() + 1, '\0');
    EXPECT_EQ(cipher.Open(key, nonce, header, encrypted, badTag, &scratch[0]),
              IAuthenticatedCipher::Opened::kRefused) << v.tag;
    EXPECT_EQ(cipher.Open(key, nonce, badHeader, encrypted, tag, &scratch[0]),
              IAuthenticatedCipher::Opened::kRefused) << v.tag;
    if (!encrypted.empty()) {
      EXPECT_EQ(cipher.Open(key, nonce, header, badText, tag, &scratch[0]),
                IAuthenticatedCipher::Opened::kRefused) << v.tag;
    }
  }
}

TEST(CngAesGcm, AnImageOfSeveralMegabytesRoundTripsAndARefusedOneGivesNoText) {
  CCngAesGcm cipher;
  const std::string key(32, 'k');
  // 5 << 20 is 5,242,880 bytes.
  const std::string plain = Pattern(5 << 20);
  EncryptedHeader header;
  // The count is only recorded in the header here. The key is given directly, 32 bytes for
  // AES-256, and nothing is derived.
  header.iterations = kFileKeyIterations;
  header.salt = std::string(16, 's');
  header.nonce = std::string(12, 'n');
  std::string image;
  ASSERT_TRUE(SealEncryptedImage(plain, header, key, cipher, &image));
  std::string opened;
  ASSERT_EQ(OpenEncryptedImage(image, key, cipher, &opened), EncryptedRead::kOpened);
  EXPECT_TRUE(opened == plain);
  // Flips one bit in the middle of the image, far from the header and the end.
  image[image.size() / 2] ^= 1;
  EXPECT_EQ(OpenEncryptedImage(image, key, cipher, &opened), EncryptedRead::kRefused);
  // The string still held the text of the successful open, so this shows that a refusal clears the
  // output as well as returning an error.
  EXPECT_TRUE(opened.empty());
}

// The sample records most tests here save and compare against. The long, distinctive values in
// them are the ones searched for in file images, so the two have to be kept in step.
CInfoStore Secrets() {
  CInfoStore s;
  s.logins[0] = {"bank", "alice", "Sup3rSecretPw"};
  s.logins[1] = {"mail", "bob", "hunter2hunter2"};
  s.personal[0].name = "me";
  s.personal[0].fields[4] = "PassportX77";
  s.wallet[0] = {"visa", "4111222233334444", "PIN9876"};
  return s;
}
// Each entry must also occur in Secrets(); one that does not would make the search pass without
// testing anything.
const char* const kSecrets[] = {"Sup3rSecretPw", "hunter2hunter2", "PassportX77", "4111222233334444", "PIN9876"};

// The store is filled only after the password has opened the image, so on false it keeps what it
// had.
bool OpensWith(const std::string& image, const std::string& password, CInfoStore* store = nullptr) {
  if (!OpensWithPassword(image, password)) return false;
  if (store) ParseInfoText(DecryptDataFile(image, password), *store);
  return true;
}

// The load and save functions work on process-wide objects: the held key, the info store and the
// paths. They are reset around each test so that a key left by one cannot encrypt or open the file
// of the next.
class EncryptedInfoFileTest : public ::testing::Test {
 protected:
  void SetUp() override { TheDataFileKey().Wipe(); }
  void TearDown() override {
    TheDataFileKey().Wipe();
    TheInfoStore().Clear();
    ThePaths() = ProgramPaths();
  }
  // Writes Secrets() encrypted under password with a cheap derivation.
  void WriteEncrypted(const std::string& password, uint32_t iterations = 1000) {
    // A local key, so TheDataFileKey() stays wiped and a test starts without one. A failing ASSERT
    // here leaves only this helper, not the calling test.
    CDataFileKey key;
    std::string salt;
    ASSERT_TRUE(RandomBytes(kFileSaltBytes, &salt));
    ASSERT_TRUE(key.Derive(password, salt, iterations));
    ASSERT_TRUE(SaveInfoFileTo(path, Secrets(), &key));
  }
  void ExpectNoSecretIn(const std::string& bytes) {
    // FormOfSecretIn returns an empty text when it finds nothing. It gets the scrambling key as
    // well, so a secret that is merely scrambled can be recognised too.
    for (const char* secret : kSecrets)
      EXPECT_EQ(FormOfSecretIn(bytes, secret, ScramblingKey()), "") << secret;
  }

  SavedSettings saved;
  TempFolder folder;
  // Its initialiser uses folder, so it has to be declared after it.
  std::string path = folder.File("vlkInfo.dat");
};

// Reading an unencrypted file with a password is also the conversion: the one call loads the
// records, derives a key and replaces the file. It is run for plain text and for the scrambled
// form.
TEST_F(EncryptedInfoFileTest, PlainAndScrambledFilesReadWithAPasswordAreEncryptedAtOnce) {
  const std::string text = FormatInfoText(Secrets());
  for (const std::string& before : {text, ScrambleImage(text, ScramblingKey())}) {
    WriteBytes(path, before);
    const std::string password = "open sesame";
    CInfoStore loaded;
    CDataFileKey key;
    ASSERT_EQ(ReadInfoFile(path, loaded, &password, &key), InfoLoad::kLoaded);
    EXPECT_TRUE(loaded == Secrets());
    ASSERT_TRUE(key.IsSet());
    EXPECT_EQ(key.iterations(), kFileKeyIterations);
    const std::string image = ReadBytes(path);
    EXPECT_TRUE(HasEncryptedMagic(image));
    ExpectNoSecretIn(image);
    EXPECT_TRUE(IsStampTime(GetTimes(path).write));
    // Only the data file may remain; a temporary or set-aside copy would still hold the readable
    // records.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"vlkInfo.dat"});

    // The next read with the same password opens it without rewriting it; its key is the
    // file's own.
    CInfoStore again;
    CDataFileKey second;
    ASSERT_EQ(ReadInfoFile(path, again, &password, &second), InfoLoad::kLoaded);
    EXPECT_TRUE(again == Secrets());
    // The second read derives its key from the password and the salt in the file, so equal keys
    // show that the file carries what is needed to open it again.
    EXPECT_EQ(second.key(), key.key());
    // Every save takes a new nonce, so identical bytes prove that this read did not write.
    EXPECT_EQ(ReadBytes(path), image);
    ASSERT_TRUE(DeleteFileA(path.c_str()));
  }
}

TEST_F(EncryptedInfoFileTest, EverySaveTakesAFreshNonceAndTheStoredHashNeverOpensTheFile) {
  const std::string password = "pw-1";
  // Full cost, because a file with a cheaper derivation would be given a new key on opening.
  WriteEncrypted(password, kFileKeyIterations);
  CInfoStore loaded;
  CDataFileKey key;
  ASSERT_EQ(ReadInfoFile(path, loaded, &password, &key), InfoLoad::kLoaded);
  const std::string first = ReadBytes(path);
  ASSERT_TRUE(SaveInfoFileTo(path, loaded, &key));
  const std::string second = ReadBytes(path);
  EncryptedHeader a, b;
  ASSERT_EQ(ReadEncryptedHeader(first, &a), EncryptedRead::kOpened);
  ASSERT_EQ(ReadEncryptedHeader(second, &b), EncryptedRead::kOpened);
  // Saves with one key keep its salt, since the salt is what leads back to that key. The nonce
  // must change instead: GCM loses its protection when a nonce is used twice with the same key.
  EXPECT_EQ(a.salt, b.salt);
  EXPECT_NE(a.nonce, b.nonce);
  // Key and records are the same in both saves, so this part can differ only through the nonce.
  EXPECT_NE(first.substr(44), second.substr(44));
  EXPECT_TRUE(OpensWith(second, password));

  // The stored hash of the same password has a salt of its own: its key is not the file's.
  ASSERT_TRUE(StorePassword(password, kFileKeyIterations));
  PasswordHash hash;
  ASSERT_TRUE(ParsePasswordHash(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue), &hash));
  EXPECT_NE(hash.salt, b.salt);
  EXPECT_NE(hash.key, key.key());
  CCngAesGcm cipher;
  std::string plain;
  // The password hash is stored in the registry. If it were also the file's key, reading the
  // registry would be enough to open the file.
  EXPECT_EQ(OpenEncryptedImage(second, hash.key, cipher, &plain), EncryptedRead::kRefused);
}

// Three ways for an encrypted file not to open give the same result: the file is renamed with its
// bytes intact, the store stays empty, and a fresh key is ready for the next save.
TEST_F(EncryptedInfoFileTest, AFileThePasswordDoesNotOpenIsMovedAsideAndNeverWrittenOver) {
  WriteEncrypted("right");
  std::string damaged = ReadBytes(path);
  damaged[damaged.size() - 20] ^= 4;
  // The initialisers read the file before the loop starts to overwrite it, so the last case is cut
  // from the good image.
  struct Case {
    const char* what;
    std::string bytes;
    std::string password;
  } cases[] = {
      {"another password", ReadBytes(path), "wrong"},
      {"a changed byte", damaged, "right"},
      {"a header cut short", ReadBytes(path).substr(0, 30), "right"},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    CInfoStore loaded;
    CDataFileKey key;
    EXPECT_EQ(ReadInfoFile(path, loaded, &c.password, &key), InfoLoad::kNotDecrypted) << c.what;
    EXPECT_TRUE(loaded == CInfoStore()) << c.what;
    // The file used 1000 iterations; the new key has the full count, so it was derived anew and
    // not taken from the file's header.
    EXPECT_TRUE(key.IsSet() && key.iterations() == kFileKeyIterations) << c.what << ": a fresh key for the new file";
    EXPECT_EQ(ReadBytes(path + ".unreadable"), c.bytes) << c.what;
    EXPECT_EQ(LastSetAsidePath(), path + ".unreadable") << c.what;
    // Nothing is written in its place yet; the new file appears with the next save.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"vlkInfo.dat.unreadable"}) << c.what;
    // Frees the name, so the next case can be set aside under it too.
    ASSERT_TRUE(DeleteFileA((path + ".unreadable").c_str()));
  }
  // A scrambled file of another key set aside while a password was given: the file written
  // in its place will be encrypted.
  WriteBytes(path, ScrambleImage("1a;b;c;\r\n", "abcdef"));
  {
    const std::string password = "right";
    CInfoStore loaded;
    CDataFileKey key;
    // Not kNotDecrypted: the file was never encrypted, it only has a scrambling key that is not
    // the program's.
    EXPECT_EQ(ReadInfoFile(path, loaded, &password, &key), InfoLoad::kSetAside);
    EXPECT_TRUE(key.IsSet());
    ASSERT_TRUE(DeleteFileA((path + ".unreadable").c_str()));
  }
  // Without a password an encrypted file is neither read nor set aside nor saved over.
  WriteEncrypted("right");
  const std::string image = ReadBytes(path);
  ThePaths().infoFilePath = path;
  EXPECT_EQ(LoadInfoFile(), InfoLoad::kNeedsPassword);
  EXPECT_FALSE(MayRunOn(InfoLoad::kNeedsPassword));
  // Puts a change in memory, so the refused save has something it could have written over the
  // encrypted file.
  TheInfoStore().logins[0] = {"new", "u", "p"};
  EXPECT_FALSE(SaveInfoFile());
  EXPECT_EQ(ReadBytes(path), image);
  EXPECT_TRUE(IsEncryptedInfoFile(path));
  EXPECT_FALSE(IsEncryptedInfoFile(folder.File("none.dat")));
}

// The password is at hand only while the file is being opened, so that is when the cost can be
// raised: the file is read with its own 1000 iterations and written back under a key with the full
// count.
TEST_F(EncryptedInfoFileTest, AFileOfACheaperDerivationGetsAKeyOfTodaysCostWhenOpened) {
  WriteEncrypted("cheap", 1000);
  const std::string password = "cheap";
  CInfoStore loaded;
  CDataFileKey key;
  ASSERT_EQ(ReadInfoFile(path, loaded, &password, &key), InfoLoad::kLoaded);
  EXPECT_TRUE(loaded == Secrets());
  EncryptedHeader header;
  ASSERT_EQ(ReadEncryptedHeader(ReadBytes(path), &header), EncryptedRead::kOpened);
  EXPECT_EQ(header.iterations, kFileKeyIterations);
  EXPECT_EQ(key.iterations(), kFileKeyIterations);
  // The caller's key must be the one the rewritten file was sealed with, not the cheap one that
  // opened it.
  EXPECT_EQ(key.salt(), header.salt);
}

TEST_F(EncryptedInfoFileTest, SavesFollowProtectionAndANewPasswordRekeysTheFileAtOnce) {
  // Switches protection on; saves look at this setting to choose between encrypting and
  // scrambling.
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
  WriteEncrypted("old-pw");
  ThePaths().infoFilePath = path;
  const std::string old = "old-pw";
  // Fills the shared store and the shared key, both of which StorePasswordAndRekey and
  // SaveInfoFile use.
  ASSERT_EQ(LoadInfoFile(&old), InfoLoad::kLoaded);
  ASSERT_TRUE(TheDataFileKey().IsSet());

  // The file and the stored hash have to change together. If only one did, the password accepted
  // at start-up would not open the data, so both are checked against the new one.
  ASSERT_EQ(StorePasswordAndRekey("new-pw"), NewPassword::kStored);
  std::string image = ReadBytes(path);
  CInfoStore reread;
  EXPECT_TRUE(OpensWith(image, "new-pw", &reread));
  EXPECT_TRUE(reread == Secrets());
  EXPECT_FALSE(OpensWith(image, "old-pw"));
  EXPECT_TRUE(VerifyPassword("new-pw", ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue)));

  // A save while protection is on keeps the new key; with protection cleared it scrambles.
  TheInfoStore().logins[0].password = "changed-1";
  ASSERT_TRUE(SaveInfoFile());
  image = ReadBytes(path);
  EXPECT_TRUE(OpensWith(image, "new-pw"));
  ExpectNoSecretIn(image);
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "no");
  ASSERT_TRUE(SaveInfoFile());
  EXPECT_TRUE(HasScrambleMagic(ReadBytes(path)));

  // A rekey whose file cannot be written changes nothing: file, key and password stay.
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
  // Brings the file back to its encrypted form, so that the failing rekey below starts from a
  // protected state.
  ASSERT_TRUE(SaveInfoFile());
  const std::string before = ReadBytes(path);
  const std::string heldKey = TheDataFileKey().key();
  // A folder with the temporary file's name keeps the save from creating that file, so the rekey
  // fails before the data file is touched.
  ASSERT_TRUE(CreateDirectoryA((path + ".tmp").c_str(), nullptr));
  EXPECT_EQ(StorePasswordAndRekey("third-pw"), NewPassword::kFileNotWritten);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(TheDataFileKey().key(), heldKey);
  EXPECT_TRUE(VerifyPassword("new-pw", ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue)));
  RemoveDirectoryA((path + ".tmp").c_str());
}

// Another process saves over and over and is killed at a random moment, 50 times. A save goes
// through a ".tmp" file, so the data file itself must always be one complete image.
TEST_F(EncryptedInfoFileTest, KillsDuringEncryptedSavesLeaveTheOldOrTheNewFileNeverADamagedOne) {
  const std::string password = "kill-me";
  // The same salt is passed to the saver as hex digits below, with the same count and password.
  // Both processes then derive the same key, and this one can open whatever the other left.
  const std::string salt(kFileSaltBytes, '\x3c');
  CDataFileKey key;
  ASSERT_TRUE(key.Derive(password, salt, 1000));
  CInfoStore* sets = new CInfoStore[2];  // large tables: off the stack
  FillSaverRecords(sets[0], 'a');
  FillSaverRecords(sets[1], 'b');
  ASSERT_TRUE(SaveInfoFileTo(path, sets[0], &key));
  const std::string command = "\"" + ExeFolder() + "\\info_file_saver.exe\" \"" + path + "\" " +
                              "3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c" +
                              " 1000 " + password;
  CCngAesGcm cipher;
  // A manual-reset event, created before any saver starts so that the child can find it by name.
  // It stays signalled until it is reset.
  HANDLE saving = CreateEventA(nullptr, TRUE, FALSE, kSaverEventName);
  ASSERT_NE(saving, nullptr);
  srand(GetTickCount());
  int interrupted = 0;
  for (int kill = 0; kill < 50; ++kill) {
    ChildProcess saver;
    // Clears the signal of the previous saver; without this the wait would return at once and the
    // kill could come before the first save.
    ResetEvent(saving);
    ASSERT_TRUE(saver.Start(command)) << command;
    // Killed once its first save is done, somewhere in the saves that follow.
    ASSERT_EQ(WaitForSingleObject(saving, 20000), WAIT_OBJECT_0) << "kill " << kill;
    // 0 to 39 milliseconds, to spread the kills over different points of a save.
    Sleep(rand() % 40);
    saver.Terminate(9);
    ASSERT_TRUE(saver.HasExited());
    // A leftover temporary file means that the kill landed inside a save. It is counted, not
    // treated as a failure.
    if (FileExists(path + ".tmp")) ++interrupted;
    std::string image, plain;
    ASSERT_TRUE(ReadWholeFile(path, &image)) << "kill " << kill;
    // Opening checks the tag over the whole image, so a file cut short or mixed from two saves
    // would be refused.
    ASSERT_EQ(OpenEncryptedImage(image, key.key(), cipher, &plain), EncryptedRead::kOpened)
        << "kill " << kill << ": " << image.size() << " bytes";
    CInfoStore* left = new CInfoStore;
    ParseInfoText(plain, *left);
    // Which set it is depends on the moment of the kill; either is right, but not records from
    // both.
    EXPECT_TRUE(*left == sets[0] || *left == sets[1]) << "kill " << kill;
    delete left;
  }
  // Timing decides this number, so it is printed and not asserted; a zero would mean that no kill
  // was seen to interrupt a save.
  std::printf("50 kills, %d of them left a temporary file behind\n", interrupted);
  CloseHandle(saving);
  delete[] sets;
}

}  // namespace
}  // namespace velkor
