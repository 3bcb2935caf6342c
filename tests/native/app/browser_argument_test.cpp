#include "app/browser_argument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

// Splits a command line the way the C runtime of Windows programs does: white space
// outside quotes separates arguments; 2n backslashes before a quote give n backslashes and
// the quote opens or closes; 2n+1 give n backslashes and a literal quote; "" inside quotes
// is a literal quote; other backslashes are literal; a double-byte character of code page
// 936 is copied whole.
std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size()) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c >= 0x81 && c <= 0xFE && i + 1 < line.size()) {
        arg += line.substr(i, 2);
        i += 2;
      } else if (c == '\\') {
        size_t n = 0;
        while (i < line.size() && line[i] == '\\') ++n, ++i;
        if (i < line.size() && line[i] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2) { arg += '"'; ++i; }
        } else {
          arg.append(n, '\\');
        }
      } else if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += line[i++];
      }
    }
    args.push_back(arg);
  }
  return args;
}

std::string WithEscapedQuotes(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '"' ? std::string("%22") : std::string(1, c);
  return out;
}

TEST(BrowserArgumentTest, AnyTargetIsReadBackAsExactlyOneArgument) {
  const std::string targets[] = {
      "https://example.com/a?b=c&d=e",
      "C:\\Program Files\\velkor\\fastlog\\fastlog.htm",
      "http://x/\" -k \"http://y/",
      "\" -private",
      "a\\\"b",
      "C:\\dir\\",
      "C:\\dir\\\\",
      "\\\\server\\share\\",
      "",
      " ",
      "tab\there",
      "C:\\网页\\",
      "C:\\\x81\x5C",  // ends in a trail byte 0x5C, not in a backslash
  };
  for (const std::string& target : targets) {
    const std::string line = QuoteBrowserArgument(target);
    const std::vector<std::string> args = SplitCommandLine(line);
    ASSERT_EQ(args.size(), 1u) << line;
    EXPECT_EQ(args[0], WithEscapedQuotes(target)) << line;
  }
}

TEST(BrowserArgumentTest, QuotesBecomeTheirAddressEscape) {
  EXPECT_EQ(QuoteBrowserArgument("a\"b"), "\"a%22b\"");
  EXPECT_EQ(QuoteBrowserArgument("C:\\x\\"), "\"C:\\x\\\\\"");
  EXPECT_EQ(QuoteBrowserArgument("C:\\\x81\x5C"), "\"C:\\\x81\x5C\"");
}

}  // namespace
}  // namespace velkor
