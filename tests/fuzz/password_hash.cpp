// Feeds arbitrary text to the stored password's parser, and arbitrary records to its
// writer: whatever the parser takes is exactly the written form of what it read (hex in
// either case), within the bounds; every well-formed record written reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/password_hash.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor;

using fuzz::Require;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  PasswordHash parsed;
  if (ParsePasswordHash(text, &parsed)) {
    Require(parsed.iterations >= 1 && parsed.iterations <= kMaxPasswordIterations);
    Require(parsed.salt.size() >= kMinPasswordSaltBytes && parsed.salt.size() <= kMaxPasswordSaltBytes);
    Require(parsed.key.size() == kPasswordKeyBytes);
    Require(FormatPasswordHash(parsed) == Lower(text));
    Require(ParsePasswordHash(text, nullptr));
  } else {
    Require(!ParsePasswordHash(text, nullptr));
  }

  // A record from the bytes: count, salt length, salt and key.
  if (size >= 5) {
    PasswordHash record;
    record.iterations = (static_cast<uint32_t>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3]);
    const size_t saltLength = data[4] % (kMaxPasswordSaltBytes + 8);
    const std::string rest = text.substr(5);
    record.salt = rest.substr(0, saltLength);
    record.key = rest.substr(record.salt.size(), kPasswordKeyBytes);
    const bool wellFormed = record.iterations >= 1 && record.iterations <= kMaxPasswordIterations &&
                            record.salt.size() == saltLength && saltLength >= kMinPasswordSaltBytes &&
                            saltLength <= kMaxPasswordSaltBytes && record.key.size() == kPasswordKeyBytes;
    PasswordHash back;
    const std::string written = FormatPasswordHash(record);
    Require(ParsePasswordHash(written, &back) == wellFormed);
    if (wellFormed) {
      Require(back.iterations == record.iterations && back.salt == record.salt && back.key == record.key);
      Require(written.compare(0, sizeof kPasswordHashPrefix - 1, kPasswordHashPrefix) == 0);
      // One hex digit more or less is no hash at all.
      Require(!ParsePasswordHash(written + "0", nullptr));
      Require(!ParsePasswordHash(written.substr(0, written.size() - 1), nullptr));
    }
  }
  return 0;
}
