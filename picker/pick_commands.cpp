/*
 * Converts between menu command identifiers and the table, slot and field they name, and finds the
 * stored text for a decoded target. Both directions work from kPickLayouts and must stay exact
 * inverses, because an identifier put into a menu is decoded again when the user chooses it.
 */
#include "picker/pick_commands.h"

#include "store/info_store.h"

namespace velkor {

namespace {

// The labelled field a target names in one record table; field 0 of every record is its
// identifier name, so labelled field f is record field f + 1.
template <typename Entry, int N>
const std::string* FieldOf(const Entry (&entries)[N], const PickTarget& target) {
  const int field = target.field + 1;
  // N is deduced from the store's own array, so the slot is checked against the real size and not
  // against the layout.
  if (target.slot < 0 || target.slot >= N || field >= Entry::kFieldCount) return nullptr;
  return &entries[target.slot].Field(field);
}

}  // namespace

const PickTableLayout& LayoutOf(PickTable table) {
  for (const PickTableLayout& layout : kPickLayouts) {
    if (layout.table == table) return layout;
  }
  return kPickLayouts[0];
}

unsigned PickCommandId(PickTable table, int slot, int field) {
  const PickTableLayout& layout = LayoutOf(table);
  // 0 can stand for "no command" because the lowest base is 40000.
  if (slot < 0 || slot >= layout.slots || field < 0 || field >= layout.fields) return 0;
  // Personal slot 3, field 4 gives 40100 + 10 * 3 + 4 = 40134.
  return layout.base + static_cast<unsigned>(layout.fields * slot + field);
}

bool DecodePickCommand(unsigned id, PickTarget* target) {
  for (const PickTableLayout& layout : kPickLayouts) {
    const unsigned count = static_cast<unsigned>(layout.slots * layout.fields);
    if (id < layout.base || id >= layout.base + count) continue;
    // 40134 leaves offset 34 in the personal table: 34 / 10 is slot 3 and 34 % 10 is field 4. An
    // identifier in a gap, such as 40045, matches no table and leaves *target untouched.
    const int offset = static_cast<int>(id - layout.base);
    target->table = layout.table;
    target->slot = offset / layout.fields;
    target->field = offset % layout.fields;
    return true;
  }
  return false;
}

const std::string* PickFieldText(const CInfoStore& store, const PickTarget& target) {
  switch (target.table) {
    case PickTable::kLogin:
      return FieldOf(store.logins, target);
    case PickTable::kPersonal:
      return FieldOf(store.personal, target);
    case PickTable::kWallet:
      return FieldOf(store.wallet, target);
    // Note texts are not looked up in the store; the picker reads them from the note folder.
    case PickTable::kNote:
      break;
  }
  return nullptr;
}

}  // namespace velkor
