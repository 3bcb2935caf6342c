#pragma once
// The command line handed to the browser for one address or file. Platform-free.
#include <string>

namespace velkor {

// Makes target one quoted argument, read back as one argument by the usual command-line
// rules of Windows programs (backslashes before a quote escape it):
// - a double quote inside the target becomes "%22", the escaped form of a quote in an
//   address; a quote cannot appear in a file path, so no local file is changed by it;
// - the backslashes at the end of the target are doubled, so that they stay backslashes
//   in front of the closing quote (a trail byte 0x5C of a code page 936 character is no
//   backslash and is left alone).
// Whatever the target holds, the browser thus gets exactly one argument: it can neither
// be split at a space nor end the quotes early to add options of its own.
std::string QuoteBrowserArgument(const std::string& target);

}  // namespace velkor
