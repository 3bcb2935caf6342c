#include "store/file_name.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

struct NameCase {
  const char* name;
  bool valid;
  const char* safe;  // what ToSafeFileName makes of it
};

// "\xD6\xD0" is 中; "\x81\x5C" and "\x81\x7C" are double-byte characters whose trail byte
// is the value of '\\' and '|'; "\x81/" is a stray lead byte before a separator.
const NameCase kCases[] = {
    {"Mail", true, "Mail"},
    {"\xD6\xD0\xCE\xC4", true, "\xD6\xD0\xCE\xC4"},
    {"\x81\x5C", true, "\x81\x5C"},
    {"\x81\x7Cx", true, "\x81\x7Cx"},
    {"", false, "_"},
    {".", false, "_"},
    {"..", false, "._"},
    {"a\\b", false, "a_b"},
    {"a/b", false, "a_b"},
    {"..\\..\\x", false, ".._.._x"},
    {"c:x", false, "c_x"},
    {"a*?\"<>|b", false, "a______b"},
    {"tab\there", false, "tab_here"},
    {"end.", false, "end_"},
    {"end ", false, "end_"},
    {"CON", false, "_CON"},
    {"com1.txt", false, "_com1.txt"},
    {"lpt9", false, "_lpt9"},
    {"COM0", true, "COM0"},
    {"console", true, "console"},
    {"\x81/..\x81/x", false, "__..__x"},
    {"\x81:", false, "__"},
    {"tail\x81", false, "tail_"},
};

TEST(FileName, ValidityAndSafeForm) {
  for (const NameCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.valid, IsValidFileName(c.name));
    std::string safe = ToSafeFileName(c.name);
    EXPECT_EQ(c.safe, safe);
    EXPECT_TRUE(IsValidFileName(safe));
    if (c.valid) {
      EXPECT_EQ(c.name, safe);
    }
  }
}

}  // namespace
}  // namespace velkor
