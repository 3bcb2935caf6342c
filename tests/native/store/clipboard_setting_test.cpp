/*
 * Checks how the stored clipboard delay is read by ParseClipClearSeconds and written by
 * FormatClipClearSeconds. Reading accepts one to four digits up to 3600 and falls back to 10
 * seconds for everything else.
 */
#include "store/clipboard_setting.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(ClipClearSetting, StoredTextToSeconds) {
  struct Case {
    // The flag outranks the text: "5" with no stored value still gives 10. Zero is a real setting,
    // distinct from a missing one. Length is checked apart from value, so "0042" is 42 but the
    // five digits of "00001" are refused. The text "5" followed by a zero byte has length two and
    // is refused as well.
    bool present;
    std::string text;
    unsigned seconds;
  } cases[] = {
      {false, "", 10},         // missing
      {false, "5", 10},        // missing: whatever the buffer held
      {true, "0", 0},          // off
      {true, "1", 1},
      {true, "10", 10},
      {true, "75", 75},
      {true, "3600", 3600},
      {true, "0042", 42},
      {true, "3601", 10},      // over the bound
      {true, "9999", 10},
      {true, "36000", 10},     // too long
      {true, "00001", 10},
      {true, "", 10},
      {true, "-5", 10},
      {true, "+5", 10},
      {true, " 5", 10},
      {true, "5 ", 10},
      {true, "5s", 10},
      {true, "abc", 10},
      {true, "1e3", 10},
      {true, "0x10", 10},
      {true, std::string("5\0", 2), 10},
      {true, "\xca\xae", 10},  // 十 in code page 936
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseClipClearSeconds(c.present, c.text), c.seconds)
        << "present " << c.present << " \"" << c.text << "\"";
}

TEST(ClipClearSetting, FormattedSecondsReadBack) {
  // Includes both ends of the accepted range, 0 and 3600.
  for (unsigned seconds : {0u, 1u, 10u, 3600u}) {
    const std::string text = FormatClipClearSeconds(seconds);
    EXPECT_EQ(ParseClipClearSeconds(true, text), seconds) << text;
  }
  EXPECT_EQ(FormatClipClearSeconds(10), "10");
  EXPECT_EQ(FormatClipClearSeconds(0), "0");
}

}  // namespace
}  // namespace velkor
