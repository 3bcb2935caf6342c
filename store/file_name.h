#pragma once
// Names typed by the user that become file names (notes, favourites, login scripts).
// Platform-free.
#include <string>

namespace velkor {

// True when name can be one file name in a folder and nothing else: not empty, no path
// separator, none of :*?"<>|, no control character, not "." or "..", no trailing dot or
// space, and not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an
// extension). Works on ANSI bytes of code page 936: a lead byte (0x81-0xFE) and the byte
// after it are one character, so a trail byte 0x5C or 0x7C is not a separator.
bool IsValidFileName(const std::string& name);

// Maps any name to a valid file name: every character not allowed in a file name
// becomes '_', and "", "." and ".." and device names get a '_' prefix or stand-in.
std::string ToSafeFileName(const std::string& name);

}  // namespace velkor
