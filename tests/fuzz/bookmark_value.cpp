// Feeds arbitrary bytes to the bookmark value split and the profile value cut, and checks
// their documented rules against a plain reading of the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/bookmark_value.h"
#include "store/profile_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor;

using fuzz::Require;

bool IsLead(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x81 && u <= 0xFE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);

  // Split: fields are the texts before the first three ';', later fields empty once one
  // closing ';' is missing.
  const Bookmark b = SplitBookmarkValue(value);
  std::string fields[3];
  size_t start = 0, closed = 0;
  for (std::string& field : fields) {
    const size_t end = value.find(';', start);
    if (end == std::string::npos) break;
    field = value.substr(start, end - start);
    start = end + 1;
    ++closed;
  }
  Require(b.name == fields[0] && b.address == fields[1] && b.note == fields[2]);
  Require(BookmarkNameOf(value) == b.name && BookmarkAddressOf(value) == b.address);
  const std::string formatted = FormatBookmarkValue(b);
  const Bookmark again = SplitBookmarkValue(formatted);
  Require(again.name == b.name && again.address == b.address && again.note == b.note);
  // With three ';' the value begins with its formatted fields.
  if (closed == 3) Require(value.compare(0, formatted.size(), formatted) == 0);
  const Bookmark fresh = SplitBookmarkValue(FormatNewBookmarkValue(b.name));
  Require(fresh.name == b.name && fresh.address == "http://" && fresh.note.empty());

  // Profile cut: a prefix within the limit that ends on a character boundary and is as long
  // as the limit allows.
  const size_t limit = size == 0 ? 0 : data[0] % 8 + (size > 1 ? data[1] : 0);
  const std::string cut = CutProfileValue(value, limit);
  Require(cut.size() <= limit && value.compare(0, cut.size(), cut) == 0);
  size_t at = 0;
  while (at < cut.size()) at += (IsLead(value[at]) && at + 1 < value.size()) ? 2 : 1;
  Require(at == cut.size());
  if (cut.size() < value.size()) {
    const size_t next = (IsLead(value[at]) && at + 1 < value.size()) ? 2 : 1;
    Require(cut.size() + next > limit);
  }
  Require(CutProfileValue(cut, limit) == cut);

  // One line: CR and LF become spaces, nothing else changes.
  const std::string line = OneLineProfileValue(value);
  Require(line.size() == value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const bool newline = value[i] == '\r' || value[i] == '\n';
    Require(line[i] == (newline ? ' ' : value[i]));
  }
  return 0;
}
