#pragma once
// The slot map of a bookmark category ("index" in "urls.nvi"), platform-free: character i
// is '1' when slot i holds a bookmark and '0' when it is free; any other character is
// neither and is left alone. The map never shrinks.
#include <string>
#include <vector>

namespace velkor {

// A map longer than this would be cut by the next read, so it never grows past it.
constexpr std::size_t kMaxSlotMapLength = 199;
constexpr int kNoSlot = -1;

// The used slots in ascending order.
std::vector<int> UsedSlots(const std::string& map);

// Takes the first free slot, or appends one; kNoSlot (map unchanged) when there is no
// free slot and the map already has kMaxSlotMapLength characters.
int TakeSlot(std::string* map);

// Marks slot free. False (map unchanged) when the map has no such position.
bool FreeSlot(std::string* map, int slot);

}  // namespace velkor
