#pragma once
// The two record sets the saver writes by turns (about 600 KB of text each): every login
// slot full, its password a long run of one letter.
#include <string>

#include "store/info_store.h"

namespace velkor::test {

// Set by the saver after each save.
constexpr char kSaverEventName[] = "velkor-info-file-saver-saved";

inline void FillSaverRecords(CInfoStore& store, char letter) {
  for (int slot = 0; slot < CInfoStore::kLoginSlots; ++slot) {
    store.logins[slot].name = std::string("site") + letter + std::to_string(slot);
    store.logins[slot].user = "user";
    store.logins[slot].password.assign(600000 / CInfoStore::kLoginSlots, letter);
  }
}

}  // namespace velkor::test
