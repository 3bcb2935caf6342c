/*
 * Checks the text form of a CInfoStore, one line per record: a type digit, then fields that each
 * end in a semicolon. FormatInfoText writes the occupied slots, ParseInfoText fills a store from
 * such lines, and EncodeFieldValue and DecodeFieldValue handle values that would otherwise break a
 * line. CouldBeInfoText judges whether some bytes can be such a text at all. The InfoStore test
 * covers access to entry fields by index, which the round trip uses to fill its records.
 */
#include "store/line_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/info_store.h"

namespace velkor {
namespace {

TEST(LineFormat, WritesOccupiedSlotsGroupedByTableInTheFileFormat) {
  CInfoStore store;
  // Slot 5 is filled before slot 0, yet slot 0 is written first: order comes from the slot, and
  // tables follow in the order 1, 2, 3. Empty slots leave no line, but empty fields keep their
  // semicolon, so a personal line always has eleven.
  store.logins[5] = {"mail", "bob", "pw"};
  store.logins[0] = {"bank", "alice", ""};
  store.wallet[9] = {"visa", "4111", "123"};
  store.personal[3].name = "me";
  store.personal[3].fields[0] = "张三";
  store.personal[3].fields[9] = "x";
  EXPECT_EQ(FormatInfoText(store),
            "1bank;alice;;\r\n"
            "1mail;bob;pw;\r\n"
            "2me;张三;;;;;;;;;x;\r\n"
            "3visa;4111;123;\r\n");
  EXPECT_EQ(FormatInfoText(CInfoStore()), "");
}

TEST(LineFormat, HolesCloseUpOnReloadAndRoundTripKeepsEveryValue) {
  CInfoStore store;
  store.logins[0] = {"a", "u;1", "p;w;\r\nd"};
  // The literal is split because "A" is a hex digit and would be taken into the escape. A value
  // that itself starts with the marker byte has to be encoded, or reading would take it for an
  // encoded one.
  store.logins[5] = {"b", "", "\x01" "A lead marker"};
  store.logins[19] = {"名;字", "\r", "\n"};
  // Fills slots 0, 3, 6 and 9, leaving gaps for the reload to close. Index 0 is the name, so every
  // record counts as occupied, and each value holds a semicolon.
  for (int i = 0; i < CInfoStore::kPersonalSlots; i += 3)
    for (int f = 0; f < PersonalEntry::kFieldCount; ++f)
      store.personal[i].Field(f) = "p" + std::to_string(i) + ";" + std::to_string(f);
  store.wallet[2] = {"card", "1234 5678", ";"};

  CInfoStore loaded;
  ParseInfoText(FormatInfoText(store), loaded);

  CInfoStore expected;
  expected.logins[0] = store.logins[0];
  // The text holds no slot numbers, so records move up on reading: slots 0, 5 and 19 come back as
  // 0, 1 and 2. Anything that remembers a slot is out of date after a reload.
  expected.logins[1] = store.logins[5];
  expected.logins[2] = store.logins[19];
  for (int i = 0, slot = 0; i < CInfoStore::kPersonalSlots; i += 3) expected.personal[slot++] = store.personal[i];
  expected.wallet[0] = store.wallet[2];
  // Compares the whole store, so a value left in a slot that should be empty fails too.
  EXPECT_TRUE(loaded == expected);
}

struct ParseCase {
  const char* what;
  std::string text;
  std::vector<LoginEntry> logins;  // expected slots from 0; the rest empty
  std::vector<std::string> walletNames;
};

TEST(LineFormat, ParsesLinesAsTheFileFormatSays) {
  const std::vector<ParseCase> cases = {
      {"crlf and lf line ends, last line unterminated", "1a;b;c;\r\n1d;e;f;\n1g;h;i;",
       {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, {}},
      {"empty and foreign lines take no slot", "\r\n\nx1;2;3;\r\n 1a;b;c;\r\n1a;b;c;\r\n",
       {{"a", "b", "c"}}, {}},
      {"an empty name consumes its slot", "1;u;p;\r\n1n;u;p;\r\n", {{"", "u", "p"}, {"n", "u", "p"}}, {}},
      {"text after the last separator is dropped", "1a;b;c;tail;more\r\n", {{"a", "b", "c"}}, {}},
      {"fields without a separator read empty", "1a;b\r\n1\r\n1only", {{"a", "", ""}, {"", "", ""}, {"", "", ""}},
       {}},
      {"types interleave, each table in file order", "3w1;c;p;\r\n1a;b;c;\r\n3w2;c;p;\r\n",
       {{"a", "b", "c"}}, {"w1", "w2"}},
      {"a CR inside a line is field text", "1a\rb;c;d;\r\n", {{"a\rb", "c", "d"}}, {}},
      {"double-byte text is kept byte for byte", "1网银;用户;密码;\r\n", {{"网银", "用户", "密码"}}, {}},
  };
  for (const ParseCase& c : cases) {
    CInfoStore store;
    ParseInfoText(c.text, store);
    // Starts empty and gets only the listed slots, so a line that wrongly took a slot shows as a
    // difference.
    CInfoStore expected;
    for (size_t i = 0; i < c.logins.size(); ++i) expected.logins[i] = c.logins[i];
    for (size_t i = 0; i < c.walletNames.size(); ++i) {
      expected.wallet[i].name = c.walletNames[i];
      // Every wallet line in the cases has "c" and "p" as its other fields, so only the names need
      // listing.
      expected.wallet[i].cardNumber = "c";
      expected.wallet[i].password = "p";
    }
    EXPECT_TRUE(store == expected) << c.what;
  }
}

TEST(LineFormat, SurplusLinesNeverOverrunATable) {
  // Each table gets more lines than it has slots. Since slot i must hold line i, the first lines
  // win and the surplus is dropped rather than written over earlier records.
  std::string text;
  for (int i = 0; i < 25; ++i) text += "1n" + std::to_string(i) + ";u;p;\r\n";
  for (int i = 0; i < 12; ++i) text += "2q" + std::to_string(i) + ";;;;;;;;;;;\r\n";
  for (int i = 0; i < 11; ++i) text += "3w" + std::to_string(i) + ";c;p;\r\n";
  CInfoStore store;
  ParseInfoText(text, store);
  for (int i = 0; i < CInfoStore::kLoginSlots; ++i) EXPECT_EQ(store.logins[i].name, "n" + std::to_string(i));
  for (int i = 0; i < CInfoStore::kPersonalSlots; ++i) EXPECT_EQ(store.personal[i].name, "q" + std::to_string(i));
  for (int i = 0; i < CInfoStore::kWalletSlots; ++i) EXPECT_EQ(store.wallet[i].name, "w" + std::to_string(i));
}

TEST(LineFormat, OnlyValuesWithSeparatorsOrLineEndsAreMarked) {
  // The marker byte matters only in first place: "x\x01y" passes through both functions unchanged.
  const std::vector<std::string> plain = {"", "abc", "密码", "a b", "x\x01y", "100%"};
  for (const std::string& v : plain) {
    EXPECT_EQ(EncodeFieldValue(v), v) << v;
    EXPECT_EQ(DecodeFieldValue(v), v) << v;
  }
  const std::vector<std::string> marked = {";", "a;b", "\r\n", "end\n", "\x01", "\x01S", "\x01;\x01", "密;码"};
  for (const std::string& v : marked) {
    const std::string encoded = EncodeFieldValue(v);
    // Three things must hold for an encoded value: it starts with the marker, it contains no byte
    // that ends a field or line, and decoding restores the original exactly.
    EXPECT_NE(encoded, v);
    EXPECT_EQ(encoded[0], kValueMarker);
    EXPECT_EQ(encoded.find_first_of(";\r\n"), std::string::npos) << v;
    EXPECT_EQ(DecodeFieldValue(encoded), v);
  }
  // An unknown or cut escape stays as it is.
  EXPECT_EQ(DecodeFieldValue("\x01" "a\x01Z\x01"), "a\x01Z\x01");
}

TEST(InfoStore, FieldIndexesReachTheNamedMembersOnly) {
  PersonalEntry p;
  for (int i = 0; i < PersonalEntry::kFieldCount; ++i) p.Field(i) = std::to_string(i);
  // Index 0 is the name and index i is fields[i - 1], so index 10 lands in fields[9].
  EXPECT_EQ(p.name, "0");
  EXPECT_EQ(p.fields[9], "10");
  LoginEntry l{"n", "u", "p"};
  // A bad index still gives something that can be assigned to, but the write reaches none of the
  // entry's members.
  l.Field(3) = "lost";
  l.Field(-1) = "lost";
  EXPECT_TRUE(l == (LoginEntry{"n", "u", "p"}));
  // Must run after the two stray writes: a const read at a bad index is empty and does not show
  // the "lost" text.
  EXPECT_EQ(static_cast<const LoginEntry&>(l).Field(7), "");
  WalletEntry w{"n", "c", "p"};
  EXPECT_EQ(w.Field(1), "c");
  EXPECT_FALSE(w.IsEmpty());
  // Clear has to wipe the other members too, not just the name that makes an entry count as empty.
  w.Clear();
  EXPECT_TRUE(w.IsEmpty());
  EXPECT_EQ(w.password, "");
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

TEST(LineFormat, OnlyTextWithARecordLineCanBeTheDataFile) {
  const struct Case {
    // One complete record line is enough, even among junk. Complete means a type digit at the line
    // start and all separators: three for types 1 and 3, eleven for type 2, so the line with
    // fields 1 to 9 is one short. Some bytes rule out the whole text even after a good record: a
    // zero byte, 0x80, 0xFF, or a lead byte followed by a line end or by nothing. The explicit
    // length 10 keeps the zero byte in the string.
    std::string text;
    bool couldBe;
  } cases[] = {
      {"", true},  // empty tables save the empty text
      {"1a;b;c;\r\n", true},
      {"1a;b;c;", true},
      {"junk\r\n3w;c;p;trailing\r\n", true},
      {"2n;1;2;3;4;5;6;7;8;9;10;\r\n", true},
      {"1网银;用户;口令;\r\n", true},
      {"1\x01S;b;c;\r\n", true},  // marked value
      {"1a;b;\r\n", false},        // one separator short
      {"2n;1;2;3;4;5;6;7;8;9;\r\n", false},
      {"a1;b;c;\r\n", false},
      {"hello world\r\n", false},
      {std::string("1a;b;c;\r\n\0", 10), false},
      {"1a;b;c;\r\n\x80", false},
      {"1a;b;c;\r\n\xff", false},
      {"1a;b;c;\xb1", false},        // lead byte at the end
      {"1a;b;c;\xb1\x0a", false},    // lead byte before a line end
  };
  for (const Case& c : cases) EXPECT_EQ(CouldBeInfoText(c.text), c.couldBe) << c.text;
}

}  // namespace
}  // namespace velkor
