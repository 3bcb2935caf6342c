/*
 * Takes and frees slots by editing the caller's text in place; a slot's number is its character
 * position, so it never shifts.
 */
#include "store/slot_map.h"

namespace velkor {

std::vector<int> UsedSlots(const std::string& map) {
  std::vector<int> slots;
  for (std::size_t i = 0; i < map.size(); ++i)
    if (map[i] == '1') slots.push_back(static_cast<int>(i));
  return slots;
}

int TakeSlot(std::string* map) {
  std::size_t free = map->find('0');
  if (free != std::string::npos) {
    (*map)[free] = '1';
    return static_cast<int>(free);
  }
  if (map->size() >= kMaxSlotMapLength) return kNoSlot;
  // With no '0' left, "11" becomes "111" and slot 2 is returned.
  map->push_back('1');
  return static_cast<int>(map->size() - 1);
}

bool FreeSlot(std::string* map, int slot) {
  // Also turns away kNoSlot, the result of a failed TakeSlot.
  if (slot < 0 || static_cast<std::size_t>(slot) >= map->size()) return false;
  (*map)[static_cast<std::size_t>(slot)] = '0';
  return true;
}

}  // namespace velkor
