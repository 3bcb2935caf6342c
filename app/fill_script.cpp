/*
 * Builds the texts, names and paths for a login's menu entry without touching files or the
 * registry. Values are escaped for the script first, then set into the data line, which finally
 * replaces the marks in the page.
 */
#include "app/fill_script.h"

#include "store/file_name.h"

namespace velkor {

std::string FormatFields(const std::string& format, const std::string& first,
                         const std::string& second) {
  const std::string* args[] = {&first, &second};
  size_t next = 0;
  std::string out;
  out.reserve(format.size() + first.size() + second.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        // A third or later "%s" is dropped from the output, while a '%' before any other character
        // is copied as it stands.
        if (next < 2) out += *args[next];
        ++next;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

std::string ScriptStringText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\r') {
      out += "\"&vbCr&\"";
    } else if (c == '\n') {
      out += "\"&vbLf&\"";
    } else if (c == '<' && i + 1 < text.size() && text[i + 1] == '/') {
      // Only the '<' is consumed; the '/' follows in the next round, so "</b" becomes <"&"/b.
      out += "<\"&\"";
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatDataLine(const std::string& format, const std::string& user,
                           const std::string& password) {
  // Only the values are escaped, because the format's own quotes must remain the literal's
  // delimiters.
  return FormatFields(format, ScriptStringText(user), ScriptStringText(password));
}

std::string InsertDataLine(const std::string& page, const std::string& dataLine) {
  static const std::string kMark = "DATA";
  std::string out;
  out.reserve(page.size() + dataLine.size());
  size_t from = 0;
  for (size_t at = page.find(kMark); at != std::string::npos; at = page.find(kMark, from)) {
    out.append(page, from, at - from);
    out += dataLine;
    from = at + kMark.size();
  }
  // Adds the rest after the last mark, or the whole page when there is none, as from is then still
  // 0.
  out.append(page, from, std::string::npos);
  return out;
}

std::string MenuEntryName(const std::string& loginName) { return ToSafeFileName(loginName); }

std::string MenuEntryKey(const std::string& keyFormat, const std::string& entryName) {
  return FormatFields(keyFormat, entryName);
}

std::string ScriptFilePath(const std::string& windowsFolder, const std::string& entryName) {
  return windowsFolder + "\\temp\\" + entryName + ".htm";
}

}  // namespace velkor
