/*
 * Checks how a password hash is written as text and read back, how two byte strings are compared,
 * and which setting texts switch protection on. One sample hash is the shared input: it is
 * formatted, parsed again, and then altered to show which texts the parser refuses. A refusal is a
 * false return that leaves the caller's hash as it was. The last two tests are plain tables and
 * need no hash.
 */
#include "store/password_hash.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

PasswordHash Sample() {
  PasswordHash hash;
  hash.iterations = kPasswordIterations;
  // Multiples of 17 give the bytes 00, 11, 22 up to ff, so the salt shows up in the text as
  // doubled hex digits.
  for (int i = 0; i < 16; ++i) hash.salt += static_cast<char>(i * 17);
  for (int i = 0; i < 32; ++i) hash.key += static_cast<char>(255 - i);
  return hash;
}

TEST(PasswordHash, TextFormNamesFunctionAndCountAndRoundTrips) {
  PasswordHash hash = Sample();
  std::string text = FormatPasswordHash(hash);
  // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
  // key is left to the round trip below.
  EXPECT_EQ(text.rfind("$pbkdf2-sha256$i=600000$00112233445566778899aabbccddeeff$fffefd", 0), 0u)
      << text;
  EXPECT_LT(text.size(), 300u);
  PasswordHash back;
  ASSERT_TRUE(ParsePasswordHash(text, &back));
  EXPECT_EQ(back.iterations, hash.iterations);
  EXPECT_EQ(back.salt, hash.salt);
  EXPECT_EQ(back.key, hash.key);
}

TEST(PasswordHash, OtherTextsAreNotTheHashedForm) {
  const std::string good = FormatPasswordHash(Sample());
  const std::string key = good.substr(good.rfind('$') + 1);
  const std::string salt = "00112233445566778899aabbccddeeff";
  const char* plainPasswords[] = {"", "secret", "$pbkdf2-sha256$", "PBKDF2"};
  // With a null output, a refusal must not depend on having somewhere to write.
  for (const char* p : plainPasswords) EXPECT_FALSE(ParsePasswordHash(p, nullptr)) << p;
  const std::string broken[] = {
      good.substr(0, good.size() - 1),                       // key too short
      good + "0",                                            // odd key length
      good + "00",                                           // key too long
      "$pbkdf2-sha256$i=0$" + salt + "$" + key,              // no iterations
      "$pbkdf2-sha256$i=0600000$" + salt + "$" + key,        // leading zero
      "$pbkdf2-sha256$i=" + std::to_string(kMaxPasswordIterations + 1) + "$" + salt + "$" + key,
      "$pbkdf2-sha256$i=10000000$" + salt + "$" + key,       // froze the prompt for 19 s
      "$pbkdf2-sha256$i=99999999999999999999$" + salt + "$" + key,
      "$pbkdf2-sha256$i=600000$" + salt.substr(0, 14) + "$" + key,  // salt of 7 bytes
      "$pbkdf2-sha256$i=600000$" + std::string(130, 'a') + "$" + key,
      "$pbkdf2-sha256$i=600000$" + salt + "$" + key.substr(0, 62) + "zz",
      "$pbkdf2-sha256$i=600000$" + salt + key,
      "$PBKDF2-sha256$i=600000$" + salt + "$" + key,
      " " + good,
  };
  for (const std::string& text : broken) {
    PasswordHash out;
    // None of the texts has 7 as its count, so a parser that stored the count before it met a
    // later error would be noticed.
    out.iterations = 7;
    EXPECT_FALSE(ParsePasswordHash(text, &out)) << text;
    EXPECT_EQ(out.iterations, 7u) << "untouched on failure";
  }
  PasswordHash upper;
  std::string upperText = good;
  // Index 17 is the first digit of the count, so the search finds the '$' after it. The function
  // name and "i=" stay in lower case, and only the hex digits of salt and key are raised.
  for (std::size_t i = good.find('$', 17); i < upperText.size(); ++i)
    if (upperText[i] >= 'a' && upperText[i] <= 'f') upperText[i] = static_cast<char>(upperText[i] - 32);
  EXPECT_TRUE(ParsePasswordHash(upperText, &upper));
  EXPECT_EQ(upper.key, Sample().key);
  EXPECT_TRUE(ParsePasswordHash(
      "$pbkdf2-sha256$i=" + std::to_string(kMaxPasswordIterations) + "$" + salt + "$" + key, &upper));
  EXPECT_EQ(upper.iterations, kMaxPasswordIterations);
}

TEST(PasswordHash, ConstantTimeEqualIsExactByteEquality) {
  // The strings carry their length, so the pair with a zero byte inside differs only after that
  // zero.
  struct Case {
    std::string a, b;
    bool equal;
  } cases[] = {
      {"", "", true},      {"abc", "abc", true},  {"abc", "abd", false}, {"abc", "ab", false},
      {"Abc", "abc", false}, {std::string("a\0b", 3), std::string("a\0c", 3), false},
      {"口令", "口令", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ConstantTimeEqual(c.a, c.b), c.equal) << c.a << "/" << c.b;
}

TEST(PasswordHash, ProtectionIsYesInAnyCaseOnly) {
  struct Case {
    const char* text;
    bool on;
  } cases[] = {{"yes", true}, {"YES", true}, {"Yes", true}, {"yEs", true},   {"yes ", false},
               {" yes", false}, {"no", false}, {"", false},   {"y", false},  {"yess", false},
               {"是", false}};
  // Case is ignored but blanks are not trimmed, so "yEs" is on and "yes " is off.
  for (const Case& c : cases) EXPECT_EQ(IsProtectionText(c.text), c.on) << c.text;
}

}  // namespace
}  // namespace velkor
