// info_file_saver PATH SALT-HEX ITERATIONS PASSWORD: saves two large record sets, one after
// the other, encrypted to PATH under the key derived from PASSWORD, until it is killed. The
// encrypted-save test ends it at random moments and reads what it left.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "store/data_file_key.h"
#include "store/info_file.h"
#include "store/info_store.h"
#include "tests/win/store/saver/saver_records.h"

int main(int argc, char** argv) {
  using namespace velkor;
  if (argc != 5) return 2;
  std::string salt;
  for (const char* p = argv[2]; p[0] && p[1]; p += 2) {
    unsigned v = 0;
    std::sscanf(p, "%2x", &v);
    salt += static_cast<char>(v);
  }
  CDataFileKey key;
  if (!key.Derive(argv[4], salt, static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10))))
    return 3;
  static CInfoStore sets[2];
  test::FillSaverRecords(sets[0], 'a');
  test::FillSaverRecords(sets[1], 'b');
  HANDLE saved = OpenEventA(EVENT_MODIFY_STATE, FALSE, test::kSaverEventName);
  for (unsigned n = 0;; ++n) {
    SaveInfoFileTo(argv[1], sets[n % 2], &key);
    if (saved) SetEvent(saved);
  }
}
