// Feeds arbitrary user names and passwords to the fill page's data line writer and reads the
// line back as the page's script engine would: each assignment's right side, a chain of
// string literals, vbCr and vbLf joined by '&', must give back the value byte for byte, and
// nothing in the line may end the page's script block.
#include <cstddef>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "app/fill_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor;

using fuzz::Require;

// The data line's format as the resource script holds it.
const char kDataLineFormat[] = "str1=\"%s\"\r\n   str2=\"%s\"";

// Evaluates "name=expr" statements, one per line; false on anything a script engine would
// not take for that: a literal across a line end, an unknown word, a missing '&'.
bool EvaluateAssignments(const std::string& text, std::vector<std::string>* names,
                         std::vector<std::string>* values) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  while (i < text.size()) {
    skipBlanks();
    const size_t nameStart = i;
    while (i < text.size() && (isalnum(static_cast<unsigned char>(text[i])))) ++i;
    if (i == nameStart) return false;
    names->push_back(text.substr(nameStart, i - nameStart));
    skipBlanks();
    if (i >= text.size() || text[i] != '=') return false;
    ++i;
    std::string value;
    for (bool expectOperand = true;;) {
      skipBlanks();
      if (expectOperand) {
        if (i < text.size() && text[i] == '"') {
          for (++i;; ++i) {
            if (i >= text.size() || text[i] == '\r' || text[i] == '\n') return false;
            if (text[i] == '"') {
              if (i + 1 < text.size() && text[i + 1] == '"') {
                value += '"';
                ++i;
                continue;
              }
              ++i;
              break;
            }
            value += text[i];
          }
        } else if (text.compare(i, 4, "vbCr") == 0) {
          value += '\r';
          i += 4;
        } else if (text.compare(i, 4, "vbLf") == 0) {
          value += '\n';
          i += 4;
        } else {
          return false;
        }
        expectOperand = false;
      } else if (i < text.size() && text[i] == '&') {
        ++i;
        expectOperand = true;
      } else {
        break;
      }
    }
    values->push_back(value);
    if (i == text.size()) break;
    if (text.compare(i, 2, "\r\n") != 0) return false;
    i += 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses where the user name ends and the password begins.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = size == 0 ? 0 : data[0] % (size + 1);
  const std::string user = input.substr(0, split), password = input.substr(split);

  const std::string literal = ScriptStringText(user);
  Require(literal.find("</") == std::string::npos);
  Require(literal.find_first_of("\r\n") == std::string::npos);
  if (user.find_first_of("\r\n") == std::string::npos && user.find("</") == std::string::npos) {
    std::string doubled;
    for (char c : user) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
    Require(literal == doubled);
  }

  const std::string line = FormatDataLine(kDataLineFormat, user, password);
  Require(line.find("</") == std::string::npos);
  std::vector<std::string> names, values;
  Require(EvaluateAssignments(line, &names, &values));
  Require(names.size() == 2 && names[0] == "str1" && names[1] == "str2");
  Require(values[0] == user && values[1] == password);

  // Put into a page, the line stands once at the mark, whatever "DATA" it holds itself.
  const std::string page = "<script>\r\nDATA\r\n</script>";
  const std::string filled = InsertDataLine(page, line);
  Require(filled == "<script>\r\n" + line + "\r\n</script>");
  Require(filled.find("</") == filled.size() - 9);
  return 0;
}
