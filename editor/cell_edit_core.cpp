// The platform-free rules of the editable grid. See cell_edit_core.h.
#include "editor/cell_edit_core.h"

#include <algorithm>

namespace velkor {

// ---------------------------------------------------------------- the bound table

int TableEntryCount(int tableKind) {
  switch (tableKind) {
    case kLoginTable: return CInfoStore::kLoginSlots;
    case kPersonalTable: return CInfoStore::kPersonalSlots;
    case kWalletTable: return CInfoStore::kWalletSlots;
    default: return 0;
  }
}

int TableFieldCount(int tableKind) {
  switch (tableKind) {
    case kLoginTable: return LoginEntry::kFieldCount;
    case kPersonalTable: return PersonalEntry::kFieldCount;
    case kWalletTable: return WalletEntry::kFieldCount;
    default: return 0;
  }
}

std::string* TableField(CInfoStore& store, int tableKind, int entry, int field) {
  if (entry < 0 || entry >= TableEntryCount(tableKind)) return nullptr;
  if (field < 0 || field >= TableFieldCount(tableKind)) return nullptr;
  switch (tableKind) {
    case kLoginTable: return &store.logins[entry].Field(field);
    case kPersonalTable: return &store.personal[entry].Field(field);
    case kWalletTable: return &store.wallet[entry].Field(field);
    default: return nullptr;
  }
}

const std::string* TableField(const CInfoStore& store, int tableKind, int entry, int field) {
  return TableField(const_cast<CInfoStore&>(store), tableKind, entry, field);
}

void ClearTableEntry(CInfoStore& store, int tableKind, int entry) {
  for (int f = 0; f < TableFieldCount(tableKind); ++f) {
    if (std::string* text = TableField(store, tableKind, entry, f)) text->clear();
  }
}

int FirstFreeEntry(const CInfoStore& store, int tableKind) {
  for (int e = 0; e < TableEntryCount(tableKind); ++e) {
    if (TableField(store, tableKind, e, 0)->empty()) return e;
  }
  return -1;
}

std::vector<std::string> TableNames(const CInfoStore& store, int tableKind) {
  std::vector<std::string> names;
  for (int e = 0; e < TableEntryCount(tableKind); ++e) names.push_back(*TableField(store, tableKind, e, 0));
  return names;
}

// ---------------------------------------------------------------- texts

std::string MaskedText(const std::string& text) { return std::string(text.size(), '*'); }

std::string StoredCellText(const std::string& edited, int column, const std::string& unnamed) {
  if (column == 0 && edited.empty()) return unnamed;
  return edited;
}

std::string MakeDefaultName(const std::string& base, const std::vector<std::string>& names) {
  std::string name = base;
  // Each round appends one byte; more rounds than names cannot be needed.
  for (size_t round = 0; round <= names.size(); ++round) {
    if (std::find(names.begin(), names.end(), name) == names.end()) break;
    name += '1';
  }
  return name;
}

// ---------------------------------------------------------------- current cell

int DisplayPosition(const std::vector<int>& order, int column) {
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == column) return static_cast<int>(i);
  }
  return -1;
}

int ColumnAtPosition(const std::vector<int>& order, int position) {
  if (position < 0 || position >= static_cast<int>(order.size())) return -1;
  return order[static_cast<size_t>(position)];
}

int ColumnOffset(const std::vector<int>& order, const std::vector<int>& widths, int column) {
  int offset = 0;
  for (int index : order) {
    if (index == column) break;
    if (index >= 0 && index < static_cast<int>(widths.size())) offset += widths[static_cast<size_t>(index)];
  }
  return offset;
}

bool CellEditState::Click(int hitColumn, const std::vector<int>& order) {
  const int position = DisplayPosition(order, hitColumn);
  if (position < 0) return false;
  m_clickMoved = position != m_current;
  m_current = position;
  return true;
}

bool CellEditState::MoveLeft() {
  if (m_current - 1 < -1) return false;
  --m_current;
  return true;
}

bool CellEditState::MoveRight(int columnCount) {
  if (m_current + 1 > columnCount - 1) return false;
  ++m_current;
  return true;
}

bool CellEditState::CanStartEdit(bool hasFocusedRow) const {
  return !m_editing && hasFocusedRow && m_current != -1;
}

// ---------------------------------------------------------------- geometry

bool ColumnScroll(int offset, int width, int rowLeft, int clientRight, int* dx) {
  if (offset + rowLeft < 0 || offset + rowLeft + width > clientRight) {
    *dx = offset + rowLeft;
    return true;
  }
  *dx = 0;
  return false;
}

bool PlaceEditBox(int column, int columnCount, int offset, int width, const GridRect& row,
                  int clientRight, int* scrollDx, GridRect* box) {
  *scrollDx = 0;
  if (column < 0 || column >= columnCount) return false;
  if (width <= 4) return false;
  int left = row.left;
  if (ColumnScroll(offset, width, left, clientRight, scrollDx)) left = -offset;
  box->left = left + offset + 4;
  box->right = std::min(left + offset + width + 1, clientRight);
  box->top = row.top;
  box->bottom = row.bottom;
  return true;
}

GrowResult GrowToText(const GridRect& box, GridSize atBoxWidth, GridSize atAvailable,
                      int clientRight, int clientBottom) {
  const GridSize text = atBoxWidth.cy < atAvailable.cy ? atBoxWidth : atAvailable;
  const int neededWidth = text.cx + 5;
  const int neededHeight = text.cy + 5;
  GrowResult result;
  result.box = box;
  if (box.Width() < neededWidth) {
    result.box.right = std::min(box.left + neededWidth, clientRight - 2);
    result.changed = true;
  }
  if (box.Height() < neededHeight) {
    if (box.top + neededHeight < clientBottom - 2) {
      result.box.bottom = box.top + neededHeight;
    } else {
      result.box.bottom = clientBottom - 2;
      result.showVScroll = true;
    }
    result.changed = true;
  }
  return result;
}

}  // namespace velkor
