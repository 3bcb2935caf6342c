#pragma once
// The contents of the picker's three popup menus, built from the record tables and the
// custom-note names: one submenu per occupied slot, named by the record's identifier
// name, with one item per labelled field; the personal menu ends with the notes.
// Platform-free; the window turns the model into a real menu.
#include <string>
#include <vector>

namespace velkor {

class CInfoStore;

enum class PickMenuKind { kLogin, kPersonal, kWallet };

struct PickMenuItem {
  std::string text;
  unsigned id = 0;                  // command of a plain item; 0 for a submenu
  std::vector<PickMenuItem> items;  // the submenu's items
  bool IsSubmenu() const { return id == 0; }
};

// Title of the personal menu's submenu of notes.
extern const char kNotesSubmenuText[];  // "自定义信息"

// Items of the kind's menu, in order. noteNames is read for the personal menu only: names
// are taken in order up to the first empty one, at most kPickNoteLimit of them.
std::vector<PickMenuItem> BuildPickMenu(PickMenuKind kind, const CInfoStore& store,
                                        const std::vector<std::string>& noteNames);

}  // namespace velkor
