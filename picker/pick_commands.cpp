#include "picker/pick_commands.h"

#include "store/info_store.h"

namespace velkor {

const PickTableLayout& LayoutOf(PickTable table) {
  for (const PickTableLayout& layout : kPickLayouts) {
    if (layout.table == table) return layout;
  }
  return kPickLayouts[0];
}

unsigned PickCommandId(PickTable table, int slot, int field) {
  const PickTableLayout& layout = LayoutOf(table);
  if (slot < 0 || slot >= layout.slots || field < 0 || field >= layout.fields) return 0;
  return layout.base + static_cast<unsigned>(layout.fields * slot + field);
}

bool DecodePickCommand(unsigned id, PickTarget* target) {
  for (const PickTableLayout& layout : kPickLayouts) {
    const unsigned count = static_cast<unsigned>(layout.slots * layout.fields);
    if (id < layout.base || id >= layout.base + count) continue;
    const int offset = static_cast<int>(id - layout.base);
    target->table = layout.table;
    target->slot = offset / layout.fields;
    target->field = offset % layout.fields;
    return true;
  }
  return false;
}

const std::string* PickFieldText(const CInfoStore& store, const PickTarget& target) {
  // Field 0 of every record is its identifier name; labelled fields follow it.
  const int field = target.field + 1;
  switch (target.table) {
    case PickTable::kLogin:
      if (target.slot < 0 || target.slot >= CInfoStore::kLoginSlots) return nullptr;
      if (field >= LoginEntry::kFieldCount) return nullptr;
      return &store.logins[target.slot].Field(field);
    case PickTable::kPersonal:
      if (target.slot < 0 || target.slot >= CInfoStore::kPersonalSlots) return nullptr;
      if (field >= PersonalEntry::kFieldCount) return nullptr;
      return &store.personal[target.slot].Field(field);
    case PickTable::kWallet:
      if (target.slot < 0 || target.slot >= CInfoStore::kWalletSlots) return nullptr;
      if (field >= WalletEntry::kFieldCount) return nullptr;
      return &store.wallet[target.slot].Field(field);
    case PickTable::kNote:
      break;
  }
  return nullptr;
}

}  // namespace velkor
