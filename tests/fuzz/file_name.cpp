// Feeds arbitrary names to ToSafeFileName: the result is always one valid file name, a valid
// name is left as it is (so the mapping is idempotent), and only characters that cannot
// stand in a file name are changed, each into '_' in its place.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "store/file_name.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor;

using fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::string safe = ToSafeFileName(name);
  Require(IsValidFileName(safe));
  Require(ToSafeFileName(safe) == safe);
  if (IsValidFileName(name)) Require(safe == name);

  // Apart from a '_' put in front of a device name or in place of an empty name, the result
  // lines up with the name character by character: kept, or one '_' for one byte.
  std::string body = safe;
  if (name.empty()) {
    Require(safe == "_");
    return 0;
  }
  if (safe.size() == name.size() + 1) {
    Require(safe[0] == '_');
    body = safe.substr(1);
  }
  Require(body.size() == name.size());
  for (size_t i = 0; i < name.size();) {
    const size_t width = fuzz::CharacterWidth(name, i);
    if (width == 2) {
      Require(body.compare(i, 2, name, i, 2) == 0);
    } else {
      Require(body[i] == name[i] || body[i] == '_');
      const unsigned char c = static_cast<unsigned char>(name[i]);
      const bool bad = c < 0x20 || c == 0x7F || fuzz::IsLead(c) || std::strchr("\\/:*?\"<>|", c);
      if (bad) Require(body[i] == '_');
    }
    i += width;
  }
  return 0;
}
