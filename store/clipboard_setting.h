#pragma once
// The delay after which a value the picker put on the clipboard is taken off again,
// platform-free: the text of the setting "clipclear" under the settings key, decimal
// seconds. The registry side is in store/settings.h.
#include <string>

namespace velkor {

constexpr char kClipClearValue[] = "clipclear";
constexpr unsigned kClipClearDefaultSeconds = 10;
constexpr unsigned kClipClearMaxSeconds = 3600;
// The check box of the options page writes one of these two.
constexpr unsigned kClipClearOff = 0;

// The seconds a stored "clipclear" asks for. present is false when there is no such value.
//   missing                                  -> kClipClearDefaultSeconds
//   "0"                                      -> 0: nothing is ever cleared
//   1 to kClipClearMaxSeconds, plain digits  -> that number
//   anything else (empty, signs, spaces, letters, more than four digits, a larger
//   number, a value that could not be read as text)  -> kClipClearDefaultSeconds
unsigned ParseClipClearSeconds(bool present, const std::string& text);

// The stored text of seconds (decimal digits).
std::string FormatClipClearSeconds(unsigned seconds);

}  // namespace velkor
