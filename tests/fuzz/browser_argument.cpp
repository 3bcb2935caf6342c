// Feeds arbitrary addresses and paths to the browser argument quoting and reads the command
// line back as a Windows program does: after the code page 936 text becomes characters, the
// usual rules (backslashes escape a following quote, a quote opens or closes quoting, blanks
// outside quotes split) must give exactly one argument, the target with each '"' as "%22".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/browser_argument.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor;

using fuzz::Require;

// The code page 936 characters of s, one string each.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const size_t width = fuzz::CharacterWidth(s, i);
    out.push_back(s.substr(i, width));
    i += width;
  }
  return out;
}

// The arguments after the program name, by the rules of CommandLineToArgvW.
std::vector<std::string> ParseArguments(const std::string& line) {
  const std::vector<std::string> chars = Characters(line);
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false, quoted = false;
  for (size_t i = 0; i < chars.size();) {
    const std::string& c = chars[i];
    if (!quoted && (c == " " || c == "\t")) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    inArgument = true;
    if (c == "\\") {
      size_t n = 0;
      while (i < chars.size() && chars[i] == "\\") ++n, ++i;
      if (i < chars.size() && chars[i] == "\"") {
        current.append(n / 2, '\\');
        if (n % 2) {
          current += '"';
          ++i;
        }
      } else {
        current.append(n, '\\');
      }
      continue;
    }
    if (c == "\"") {
      if (quoted && i + 1 < chars.size() && chars[i + 1] == "\"") {
        current += '"';  // "" inside quotes is one quote
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    current += c;
    ++i;
  }
  if (inArgument) args.push_back(current);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string target(reinterpret_cast<const char*>(data), size);
  std::string expected;
  for (char c : target) expected += c == '"' ? std::string("%22") : std::string(1, c);

  const std::string quoted = QuoteBrowserArgument(target);
  const std::vector<std::string> args = ParseArguments(quoted);
  Require(args.size() == 1);
  Require(args[0] == expected);
  // Beside other options, it is still one argument of its own.
  const std::vector<std::string> line = ParseArguments("-new-window " + quoted + " -x");
  Require(line.size() == 3 && line[0] == "-new-window" && line[1] == expected && line[2] == "-x");
  return 0;
}
