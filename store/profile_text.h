#pragma once
// Cutting profile (INI) values the way the bookmark store reads them, platform-free.
#include <cstddef>
#include <string>

namespace velkor {

// Every value read from "urls.nvi" or a shortcut file is at most this many bytes.
constexpr std::size_t kProfileValueLimit = 199;
// Values are read into a buffer of this size and cut here, because a read cut by the
// profile call itself may split a double-byte character and leave a stale byte.
constexpr std::size_t kProfileReadBuffer = 1024;

// The first bytes of text, at most limit of them, never ending inside a double-byte
// character of code page 936 (a lead byte 0x81-0xFE and the byte after it).
std::string CutProfileValue(const std::string& text, std::size_t limit = kProfileValueLimit);

// A value as the profile file can hold it on one line: CR and LF become spaces, so that
// typed text can never add keys or sections to the file.
std::string OneLineProfileValue(const std::string& text);

}  // namespace velkor
