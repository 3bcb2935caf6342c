#pragma once
// The text the program writes for one login's browser context-menu entry: the data line
// that hands the user name and password to the fill page, the page with that line put in,
// and the name under which the entry and its page are kept. Platform-free.
#include <string>

namespace velkor {

// Puts args into the "%s" fields of format, in order ("%%" is one '%'). The args are
// inserted as they are and never read as format text; fields without an arg stay empty.
std::string FormatFields(const std::string& format, const std::string& first,
                         const std::string& second = std::string());

// A value as the text of a script string literal: quotes doubled; and, so that no value
// can end the page's script block or break the literal, "</" written as <"&"/ and CR and
// LF as "&vbCr&" and "&vbLf&" (string concatenations that give back the same bytes).
// Values without "</", CR or LF only have their quotes doubled.
std::string ScriptStringText(const std::string& text);

// The data line: the two-field format with the user name and the password, each as
// ScriptStringText.
std::string FormatDataLine(const std::string& format, const std::string& user,
                           const std::string& password);

// Replaces every "DATA" of the page by the data line. Scanning goes on after each inserted
// line, so a user name or password that itself contains "DATA" stays as it is.
std::string InsertDataLine(const std::string& page, const std::string& dataLine);

// The name of a login's registry key and of its script file: the login's identifier name
// with every character that cannot stand in one file name replaced (ToSafeFileName), so
// that it cannot reach a parent key, another folder, a drive or a file stream.
std::string MenuEntryName(const std::string& loginName);

// The key under HKEY_CURRENT_USER of an entry name: the key format (one "%s") with it.
std::string MenuEntryKey(const std::string& keyFormat, const std::string& entryName);

// The script file of an entry name: windowsFolder + "\temp\" + entryName + ".htm".
std::string ScriptFilePath(const std::string& windowsFolder, const std::string& entryName);

}  // namespace velkor
