#pragma once
// Reads an encrypted data file the way the program does, from its bytes and a password.
#include <string>

namespace velkor::test {

// The plain text of an encrypted data file image opened with the key derived from
// password and the file's own salt and count; "<not encrypted>", "<no key>" or "<refused>"
// when it cannot be opened.
std::string DecryptDataFile(const std::string& image, const std::string& password);

// True when DecryptDataFile opens the image.
bool OpensWithPassword(const std::string& image, const std::string& password);

}  // namespace velkor::test
