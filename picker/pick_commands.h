#pragma once
// Command identifiers of the picker's popup menus. Each identifier names one field of one
// slot of a table, or one custom note. Platform-free.
#include <string>

namespace velkor {

class CInfoStore;

enum class PickTable { kLogin, kPersonal, kWallet, kNote };

// One table's block of command identifiers: base + stride * slot + field.
struct PickTableLayout {
  PickTable table;
  unsigned base;
  int slots;
  int fields;  // labelled fields per slot (the identifier name is not one of them)
};

inline constexpr PickTableLayout kPickLayouts[] = {
    {PickTable::kLogin, 40000, 20, 2},
    {PickTable::kPersonal, 40100, 10, 10},
    {PickTable::kWallet, 40200, 10, 2},
    {PickTable::kNote, 40300, 50, 1},
};

// The picker's window takes WM_COMMAND for the whole block.
inline constexpr unsigned kPickFirstCommand = 40000;
inline constexpr unsigned kPickLastCommand = 40349;
// Notes listed in the personal menu (one identifier each).
inline constexpr int kPickNoteLimit = 50;

// What a chosen identifier names. field is the index in the table's label list
// (0 = the first field after the identifier name); notes have field 0 and slot = note index.
struct PickTarget {
  PickTable table = PickTable::kLogin;
  int slot = 0;
  int field = 0;
};

const PickTableLayout& LayoutOf(PickTable table);

// The identifier of a field; 0 when slot or field lies outside the table.
unsigned PickCommandId(PickTable table, int slot, int field);

// The table, slot and field an identifier names; false for identifiers outside every table
// (including the unused gaps of the block).
bool DecodePickCommand(unsigned id, PickTarget* target);

// The stored text a login, personal or wallet target names; nullptr for notes.
const std::string* PickFieldText(const CInfoStore& store, const PickTarget& target);

}  // namespace velkor
