#include "app/fill_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/file_name.h"

namespace velkor {
namespace {

// The data-line format as the string table holds it.
const char kFormat[] = "str1=\"%s\"\r\n   str2=\"%s\"";

TEST(FillScriptTest, DataLineDoublesQuotesAndKeepsEverythingElse) {
  struct Case { const char* user; const char* password; const char* line; };
  const Case cases[] = {
      {"bob", "secret", "str1=\"bob\"\r\n   str2=\"secret\""},
      {"", "", "str1=\"\"\r\n   str2=\"\""},
      {"a\"b", "\"\"", "str1=\"a\"\"b\"\r\n   str2=\"\"\"\"\"\""},
      // Format characters and the page's mark inside the values are plain text.
      {"100%s", "%%DATA", "str1=\"100%s\"\r\n   str2=\"%%DATA\""},
      {"张三", "口令'&<", "str1=\"张三\"\r\n   str2=\"口令'&<\""},
      // A value cannot close the page's script block or break its string literal.
      {"a</script>b", "</", "str1=\"a<\"&\"/script>b\"\r\n   str2=\"<\"&\"/\""},
      {"x\r\ny", "\n", "str1=\"x\"&vbCr&\"\"&vbLf&\"y\"\r\n   str2=\"\"&vbLf&\"\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDataLine(kFormat, c.user, c.password), c.line) << c.user << " / " << c.password;
}

TEST(FillScriptTest, FormatFieldsFillsInOrderAndReadsPercentPairs) {
  EXPECT_EQ(FormatFields("%s-%s", "a", "b"), "a-b");
  EXPECT_EQ(FormatFields("50%% of %s", "x"), "50% of x");
  EXPECT_EQ(FormatFields("%s %s %s", "a", "b"), "a b ");
  EXPECT_EQ(FormatFields("end %", "a"), "end %");
}

TEST(FillScriptTest, EveryMarkIsReplacedOnceAndInsertedTextIsNotRescanned) {
  EXPECT_EQ(InsertDataLine("a DATA b DATA", "xDATAy"), "a xDATAy b xDATAy");
  EXPECT_EQ(InsertDataLine("no mark here", "x"), "no mark here");
  EXPECT_EQ(InsertDataLine("DATADATA", ""), "");
  EXPECT_EQ(InsertDataLine("", "x"), "");
}

TEST(FillScriptTest, EntryNamesStayOneNameInOneFolder) {
  struct Case { const char* login; const char* entry; };
  const Case cases[] = {
      {"mail", "mail"},
      {"a\\b", "a_b"},
      {".", "_"},
      {"..", "._"},
      {"..\\..\\win", ".._.._win"},
      {"c:\\boot", "c__boot"},
      {"x:stream", "x_stream"},
      {"a/b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
      {"网易邮箱", "网易邮箱"},
      {"\x81\x5C" "ab", "\x81\x5C" "ab"},  // trail byte 0x5C is no separator
  };
  for (const Case& c : cases) {
    const std::string entry = MenuEntryName(c.login);
    EXPECT_EQ(entry, c.entry) << c.login;
    EXPECT_TRUE(IsValidFileName(entry)) << entry;
  }
}

TEST(FillScriptTest, KeyAndScriptPathUseTheEntryName) {
  const char keyFormat[] = "Software\\Microsoft\\Internet Explorer\\MenuExt\\%s";
  EXPECT_EQ(MenuEntryKey(keyFormat, MenuEntryName("..\\x")),
            "Software\\Microsoft\\Internet Explorer\\MenuExt\\.._x");
  EXPECT_EQ(ScriptFilePath("C:\\windows", MenuEntryName("..\\..\\x")), "C:\\windows\\temp\\.._.._x.htm");
  EXPECT_EQ(ScriptFilePath("C:\\windows", "mail"), "C:\\windows\\temp\\mail.htm");
}

// The page is written byte for byte into the script file; the browser wants CR LF lines
// and the program puts the data line where the one mark stands.
TEST(FillScriptTest, FillPageHasCrLfLinesAndOneMark) {
  std::ifstream in(VELKOR_SOURCE_DIR "/res/fill_page.htm", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  for (size_t i = 0; i < page.size(); ++i) {
    if (page[i] != '\n') continue;
    ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << "bare LF at " << i;
  }
  const size_t mark = page.find("DATA");
  ASSERT_NE(mark, std::string::npos);
  EXPECT_EQ(page.find("DATA", mark + 1), std::string::npos);
  EXPECT_NE(page.find("call OnContextMenu()"), std::string::npos);
}

}  // namespace
}  // namespace velkor
