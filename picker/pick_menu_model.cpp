/*
 * Builds the picker's value menus as plain data, which the dialog then turns into popup menus.
 * Each filled record becomes a submenu of labelled items, and the personal menu can end with one
 * more submenu for the notes. The items carry identifiers made from array positions, which is how
 * a choice finds its way back to the record.
 */
#include "picker/pick_menu_model.h"

#include "picker/pick_commands.h"
#include "store/info_store.h"

namespace velkor {

const char kNotesSubmenuText[] = "自定义信息";

namespace {

template <typename Entry, int N, int L>
void AddRecords(PickTable table, const Entry (&entries)[N], const char* const (&labels)[L],
                std::vector<PickMenuItem>* menu) {
  for (int slot = 0; slot < N; ++slot) {
    const Entry& entry = entries[slot];
    // Skipping does not renumber: with login slot 0 empty, the first submenu shown is slot 1 and
    // its first item still gets 40002.
    if (entry.IsEmpty()) continue;
    PickMenuItem sub;
    sub.text = entry.name;
    sub.items.reserve(L);
    for (int f = 0; f < L; ++f) {
      PickMenuItem item;
      item.text = labels[f];
      // The label order must match the record's field order, and a label beyond the layout's field
      // count would get identifier 0.
      item.id = PickCommandId(table, slot, f);
      sub.items.push_back(std::move(item));
    }
    menu->push_back(std::move(sub));
  }
}

}  // namespace

std::vector<PickMenuItem> BuildPickMenu(PickMenuKind kind, const CInfoStore& store,
                                        const std::vector<std::string>& noteNames) {
  std::vector<PickMenuItem> menu;
  switch (kind) {
    case PickMenuKind::kLogin:
      AddRecords(PickTable::kLogin, store.logins, kLoginLabels, &menu);
      break;
    case PickMenuKind::kWallet:
      AddRecords(PickTable::kWallet, store.wallet, kWalletLabels, &menu);
      break;
    case PickMenuKind::kPersonal: {
      AddRecords(PickTable::kPersonal, store.personal, kPersonalLabels, &menu);
      // The picker pads the names with empty strings to a fixed length, so an empty first name
      // also means there are no notes, and the submenu is left out.
      if (noteNames.empty() || noteNames[0].empty()) break;
      PickMenuItem notes;
      notes.text = kNotesSubmenuText;
      // Note identifiers exist for kPickNoteLimit slots only; the last index, 49, gets 40349.
      for (int i = 0; i < kPickNoteLimit && i < static_cast<int>(noteNames.size()); ++i) {
        if (noteNames[i].empty()) break;
        PickMenuItem item;
        item.text = noteNames[i];
        item.id = PickCommandId(PickTable::kNote, i, 0);
        notes.items.push_back(std::move(item));
      }
      menu.push_back(std::move(notes));
      break;
    }
  }
  return menu;
}

}  // namespace velkor
