/*
 * Checks the password hash in memory and the protection, password and clipboard settings through
 * the real registry. HashPassword turns a password into text, ParsePasswordHash takes that text
 * apart, and VerifyPassword derives a key from an entry with the stored salt and count to compare
 * it. Tests that write to HKEY_LOCAL_MACHINE use the SettingsTest fixture, which puts the values
 * back; the others need no fixture.
 */
#include "store/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "store/password_hash.h"
#include "store/registry.h"
#include "tests/win/store/saved_settings.h"

namespace velkor {
namespace {

// Takes two digits for each byte, so "55ac" gives the bytes 0x55 and 0xAC; a single digit left at
// the end is dropped.
std::string FromHex(const char* hex) {
  std::string out;
  for (; hex[0] && hex[1]; hex += 2) out += static_cast<char>(std::stoi(std::string(hex, 2), nullptr, 16));
  return out;
}

// GoogleTest builds a new fixture object for each test, so saved_ reads the values before the body
// runs and restores them after it, also when an ASSERT ends the body early.
class SettingsTest : public ::testing::Test {
 protected:
  static void Delete(const char* name) { SavedSettings::Delete(name); }
  SavedSettings saved_;
};

TEST(Pbkdf2, KnownAnswersOfRfc7914) {
  struct Case {
    const char* password;
    const char* salt;
    std::uint32_t iterations;
    const char* hex;
  } cases[] = {
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
  };
  for (const Case& c : cases) {
    std::string key;
    // 64 bytes are two SHA-256 outputs, so the answer also covers the joining of a second block to
    // the first.
    ASSERT_TRUE(DerivePbkdf2Sha256(c.password, c.salt, c.iterations, 64, &key)) << c.password;
    EXPECT_EQ(key, FromHex(c.hex)) << c.password;
  }
}

TEST(Password, HashedFormVerifiesOnlyTheSamePassword) {
  const std::string password = "Ab;c口令";
  const std::string stored = HashPassword(password);
  PasswordHash hash;
  ASSERT_TRUE(ParsePasswordHash(stored, &hash)) << stored;
  EXPECT_EQ(hash.iterations, kPasswordIterations);
  EXPECT_EQ(hash.salt.size(), kPasswordSaltBytes);
  EXPECT_EQ(stored.find(password), std::string::npos);
  // ReadRegString takes at most 299 characters and a terminator. A longer hash would be stored but
  // never read back, and no entry would fit it.
  EXPECT_LT(stored.size(), 300u);

  // The last case types the stored text itself: whoever has read the registry value must not get
  // in with it.
  struct Case {
    std::string entry;
    bool accepted;
  } cases[] = {{password, true}, {"ab;c口令", false}, {password + " ", false}, {"", false},
               {stored, false}};
  for (const Case& c : cases) EXPECT_EQ(VerifyPassword(c.entry, stored), c.accepted) << c.entry;

  // A fresh salt each time: the same password never gives the same text.
  const std::string again = HashPassword(password);
  PasswordHash second;
  ASSERT_TRUE(ParsePasswordHash(again, &second));
  EXPECT_NE(second.salt, hash.salt);
  EXPECT_NE(again, stored);
  EXPECT_TRUE(VerifyPassword(password, again));
}

TEST(Password, StoredCountAndSaltAreUsedAsWritten) {
  // A stored form with another count still verifies: the count is read, not assumed.
  PasswordHash hash;
  hash.iterations = 1000;
  hash.salt = "0123456789";
  ASSERT_TRUE(DerivePbkdf2Sha256("pw", hash.salt, hash.iterations, kPasswordKeyBytes, &hash.key));
  const std::string stored = FormatPasswordHash(hash);
  EXPECT_TRUE(VerifyPassword("pw", stored));
  EXPECT_FALSE(VerifyPassword("pW", stored));
  // The key was derived with 1000 rounds, but the text now says 1001. Verification derives with
  // 1001 and gets another key, which shows that the written count is really used.
  hash.iterations = 1001;
  EXPECT_FALSE(VerifyPassword("pw", FormatPasswordHash(hash)));
}

TEST(Password, EmptyPasswordHashesToo) {
  const std::string stored = HashPassword("");
  // A null second argument asks only whether the text parses.
  ASSERT_TRUE(ParsePasswordHash(stored, nullptr)) << stored;
  EXPECT_TRUE(VerifyPassword("", stored));
  EXPECT_FALSE(VerifyPassword(" ", stored));
}

TEST(Password, LegacyPlainTextIsComparedByteForByte) {
  struct Case {
    std::string stored, entry;
    bool accepted;
  } cases[] = {
      {"Secret", "Secret", true},  {"Secret", "secret", false}, {"Secret", "Secret ", false},
      {"Secret", "Secre", false},  {"", "", true},              {"", "x", false},
      {"口令", "口令", true},
      // begins like the hashed form but does not parse: damaged, no entry fits
      {"$pbkdf2-sha256$i=600000$zz$zz", "$pbkdf2-sha256$i=600000$zz$zz", false},
      {"$pbkdf2-sha256$i=600000$zz$zz", "", false},
  };
  // Empty stored text accepts the empty entry. That is why VerifyProtectionPassword has to tell a
  // value it could not read from one that is empty or missing.
  for (const Case& c : cases)
    EXPECT_EQ(VerifyPassword(c.entry, c.stored), c.accepted) << c.stored << " / " << c.entry;
}

TEST_F(SettingsTest, ProtectionFollowsConfigpswInAnyCase) {
  struct Case {
    const char* value;
    bool on;
  } cases[] = {{"yes", true}, {"YES", true}, {"Yes", true}, {"yes ", false}, {"no", false},
               {"", false},   {"1", false}};
  // Case is ignored but nothing is trimmed, so "yes " with its trailing space leaves protection
  // off.
  for (const Case& c : cases) {
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, c.value);
    EXPECT_EQ(IsProtectionOn(), c.on) << c.value;
  }
  // A missing value means off, as an empty one does.
  Delete(kConfigPswValue);
  EXPECT_FALSE(IsProtectionOn());
}

TEST_F(SettingsTest, StorePasswordWritesTheHashedFormNotThePassword) {
  ASSERT_TRUE(StorePassword("new-pass"));
  const std::string stored = ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue);
  EXPECT_TRUE(ParsePasswordHash(stored, nullptr)) << stored;
  EXPECT_EQ(stored.find("new-pass"), std::string::npos);
  EXPECT_TRUE(VerifyPassword("new-pass", stored));
  EXPECT_FALSE(VerifyPassword("New-pass", stored));
}

TEST_F(SettingsTest, RegistryReadNeverPassesItsBuffer) {
  // 299 bytes and the terminator fit the 300-byte buffer; one more does not.
  struct Case {
    std::size_t length;
    bool terminated;
    bool readsBack;
  } cases[] = {{299, true, true}, {300, true, false}, {298, false, true}, {299, false, true},
               {300, false, false}, {1000, true, false}};
  for (const Case& c : cases) {
    std::string text(c.length, 'p');
    HKEY key;
    // RegCreateKeyExA opens the key when it exists and creates it otherwise, so the test also runs
    // where no settings were ever stored.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The byte count decides whether the terminator is stored. Length 299 with it makes 300 bytes
    // and fits; length 300 without it also makes 300 bytes, but leaves no room to end the string,
    // so it reads back as empty.
    RegSetValueExA(key, kAdmPswValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + (c.terminated ? 1 : 0)));
    RegCloseKey(key);
    std::string read = ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue);
    EXPECT_EQ(read, c.readsBack ? text : std::string()) << c.length << " " << c.terminated;
  }
}

// Stores the bytes with the given type exactly as passed, so a caller that wants a terminated
// string adds the '\0' itself. A failed ASSERT_EQ in here leaves only this helper, not the test
// that called it.
void SetAdmPsw(DWORD type, const std::string& bytes) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, kAdmPswValue, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                 static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

TEST_F(SettingsTest, AStoredPasswordThatCannotBeReadRefusesEveryEntry) {
  const std::string text299(299, 'p'), text300(300, 'p'), text10k(10240, 'p');
  const std::string salt(32, 'a'), key(64, 'b');
  // This text has 123 characters and fits the read buffer, so the refusal has to come from what it
  // says, not from its length.
  const std::string tenMillion = "$pbkdf2-sha256$i=10000000$" + salt + "$" + key;
  const DWORD number = 1234;
  const struct Case {
    const char* what;
    DWORD type;
    std::string bytes;
    std::string typed;  // what a user who knew the value would type
    bool accepted;
  } cases[] = {
      {"299 characters", REG_SZ, text299 + '\0', text299, true},
      {"300 characters", REG_SZ, text300 + '\0', text300, false},
      {"10 KB", REG_SZ, text10k + '\0', text10k, false},
      {"REG_BINARY", REG_BINARY, "pass", "pass", false},
      {"REG_DWORD", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4), "1234", false},
      {"iteration count 10 M", REG_SZ, tenMillion + '\0', tenMillion, false},
  };
  for (const Case& c : cases) {
    SetAdmPsw(c.type, c.bytes);
    std::string stored;
    EXPECT_EQ(VerifyProtectionPassword(c.typed, &stored), c.accepted) << c.what;
    // An over-long value reads as an empty string from ReadRegString. Were that taken for the
    // stored password, the empty entry would open it.
    EXPECT_FALSE(VerifyProtectionPassword("", &stored)) << c.what;  // the empty entry never
  }
  // A missing value is the plain empty password.
  Delete(kAdmPswValue);
  std::string stored;
  EXPECT_TRUE(VerifyProtectionPassword("", &stored));
  EXPECT_FALSE(VerifyProtectionPassword("x", &stored));
}

TEST_F(SettingsTest, ClipboardClearDelayIsReadAtEachCall) {
  // Writes raw bytes of any type, so the cases can store values that StoreClipboardClearSeconds
  // would not write.
  auto set = [](DWORD type, const std::string& bytes) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, kClipClearValue, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  };
  const DWORD five = 5;
  // Whole numbers from 0 to 3600 count as written; 3601, other text, an over-long string and a
  // value of another type all give 10. The explicit sizes, as in std::string("2", 2), take in the
  // literal's terminator.
  const struct Case {
    const char* what;
    DWORD type;
    std::string bytes;
    unsigned seconds;
  } cases[] = {
      {"0", REG_SZ, std::string("0", 2), 0},
      {"2", REG_SZ, std::string("2", 2), 2},
      {"3600", REG_SZ, std::string("3600", 5), 3600},
      {"3601", REG_SZ, std::string("3601", 5), 10},
      {"garbage", REG_SZ, std::string("soon", 5), 10},
      {"300 digits", REG_SZ, std::string(300, '1') + '\0', 10},
      {"REG_DWORD", REG_DWORD, std::string(reinterpret_cast<const char*>(&five), 4), 10},
  };
  for (const Case& c : cases) {
    set(c.type, c.bytes);
    EXPECT_EQ(ClipboardClearSeconds(), c.seconds) << c.what;
  }
  Delete(kClipClearValue);
  EXPECT_EQ(ClipboardClearSeconds(), 10u);
  for (unsigned seconds : {0u, 10u, 75u}) {
    StoreClipboardClearSeconds(seconds);
    // The text is checked as well as the delay, because for 10 the delay alone proves nothing: a
    // missing or unusable value gives 10 too.
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue),
              std::to_string(seconds));
    EXPECT_EQ(ClipboardClearSeconds(), seconds);
  }
}

TEST(Password, CountsAboveTheBoundAreNeitherStoredNorTaken) {
  // The empty string is how HashPassword reports that it made no hash.
  EXPECT_EQ(HashPassword("p", kMaxPasswordIterations + 1), "");
  const std::string low = HashPassword("p", 1000);
  PasswordHash parsed;
  ASSERT_TRUE(ParsePasswordHash(low, &parsed)) << low;
  EXPECT_EQ(parsed.iterations, 1000u);
  EXPECT_TRUE(VerifyPassword("p", low));
  std::string raised = low;
  // The count stands before the salt and the key, so the first "1000" found is the count even if
  // those hex digits contain the same run.
  raised.replace(raised.find("1000"), 4, std::to_string(kMaxPasswordIterations + 1));
  EXPECT_FALSE(VerifyPassword("p", raised));
}

}  // namespace
}  // namespace velkor
