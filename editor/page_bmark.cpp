// CPageBmark: the page 网络导航 of the editor. See page_bmark.h.
#include "editor/page_bmark.h"

#include "editor/info_editor_dlg_text.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/bookmark_value.h"
#include "store/program_paths.h"

namespace velkor {

namespace {

// The colour in the icon bitmaps that the image list treats as transparent.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

}  // namespace

CPageBmark::CPageBmark() : CPropertyPage(IDD_PAGE_BMARK) {}

CPageBmark::~CPageBmark() = default;

CBookmarkStore CPageBmark::Store() const {
  // Built from the current paths at each use; the page keeps no store object of its own.
  return CBookmarkStore(ThePaths().urlListPath, ThePaths().favoritesFolder);
}

// m_tree must be attached to its control before OnInitDialog fills it.
void CPageBmark::DoDataExchange() { m_tree.SubclassDlgItem(IDC_BMARK_TREE, this); }

BOOL CPageBmark::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The order of the two bitmaps fixes the image numbers: the category icons come first, so
  // category c uses image c, and the bookmark icon follows at kBookmarkImage.
  if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, kBookmarkImage + 1, 0)) {
    m_images.AddResource(IDB_CATEGORY_ICONS, kMagenta);
    m_images.AddResource(IDB_BOOKMARK_ICON, kMagenta);
  }
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  HTREEITEM categories[kBookmarkCategoryCount] = {};
  for (int c = 0; c < kBookmarkCategoryCount; ++c) {
    // All category nodes carry the same kCategoryData, the only thing IsCategoryItem looks at. It
    // must therefore differ from every slot number and from the 0 that favourites carry.
    categories[c] = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                      kBookmarkCategories[c], c, c, 0, 0, kCategoryData,
                                      TVI_ROOT, TVI_LAST);
  }
  m_tree.SetBkColor(kTreeBackground);
  const CBookmarkStore store = Store();
  const UINT mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  for (int c = 0; c < kListCategoryCount; ++c) {
    for (const BookmarkSlot& b : store.ListCategory(c))
      m_tree.InsertItem(mask, b.name.c_str(), kBookmarkImage, kBookmarkImage, 0, 0, b.slot,
                        categories[c], TVI_LAST);
  }
  // Favourites have no slot: they are found again by their label, so their item data is just 0.
  for (const std::string& name : store.ListFavourites())
    m_tree.InsertItem(mask, name.c_str(), kBookmarkImage, kBookmarkImage, 0, 0, 0,
                      categories[kFavouritesCategory], TVI_LAST);
  return TRUE;
}

HTREEITEM CPageBmark::CategoryItem(int category) const {
  HTREEITEM item = m_tree.GetRootItem();
  // Walks the root items in the order they were inserted; category 2 is two steps from the first.
  // An index past the end runs into a null item and returns that.
  for (int i = 0; item && i < category; ++i) item = m_tree.GetNextSiblingItem(item);
  return category >= 0 ? item : nullptr;
}

bool CPageBmark::IsCategoryItem(HTREEITEM item) const {
  return item && static_cast<LPARAM>(m_tree.GetItemData(item)) == kCategoryData;
}

int CPageBmark::CategoryOf(HTREEITEM item) const {
  if (!item) return -1;
  // Works for a category node and for an entry below it, as entries sit directly under their
  // category.
  HTREEITEM category = IsCategoryItem(item) ? item : m_tree.GetNextItem(item, TVGN_PARENT);
  if (!category) return -1;
  // The nodes share one item data value, so the label tells them apart. It has to stay equal to
  // its kBookmarkCategories text; OnSave never renames a category node.
  const std::string name = m_tree.GetItemText(category);
  for (int c = 0; c < kBookmarkCategoryCount; ++c)
    if (name == kBookmarkCategories[c]) return c;
  return -1;
}

void CPageBmark::SetBoxText(int id, const std::string& text) {
  // An edit control sends EN_CHANGE from within the call that sets its text. The flag lets
  // OnCommand tell this from typing, so loading a bookmark does not enable 保存.
  m_settingText = true;
  SetDlgItemText(id, text.c_str());
  m_settingText = false;
}

void CPageBmark::Enable(int id, bool enable) { ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE); }

void CPageBmark::EnableBoxes(bool enable) {
  Enable(IDC_BMARK_NAME, enable);
  Enable(IDC_BMARK_ADDRESS, enable);
  Enable(IDC_BMARK_NOTE, enable);
}

BOOL CPageBmark::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDC_BMARK_NAME:
    case IDC_BMARK_ADDRESS:
    case IDC_BMARK_NOTE:
      if (code == EN_CHANGE && !m_settingText) Enable(IDC_BMARK_SAVE, true);
      return TRUE;
    case IDC_BMARK_NEW:
      if (code == BN_CLICKED) OnNew();
      return TRUE;
    case IDC_BMARK_DELETE:
      if (code == BN_CLICKED) OnDelete();
      return TRUE;
    case IDC_BMARK_SAVE:
      if (code == BN_CLICKED) OnSave();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

BOOL CPageBmark::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->hwndFrom == m_tree.m_hWnd &&
      (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW)) {
    // Both forms carry the new item at the same place.
    OnSelectionChange(reinterpret_cast<NMTREEVIEWA*>(lParam)->itemNew.hItem);
    *result = 0;
    return TRUE;
  }
  return CPropertyPage::OnNotify(wParam, lParam, result);
}

void CPageBmark::OnSelectionChange(HTREEITEM item) {
  // The boxes are emptied first, so a category node or no selection leaves them blank. Text typed
  // for the previous item and not saved is dropped.
  SetBoxText(IDC_BMARK_NAME, "");
  SetBoxText(IDC_BMARK_ADDRESS, "");
  SetBoxText(IDC_BMARK_NOTE, "");
  const int category = CategoryOf(item);
  // OnDelete passes a null item when the tree has no selection left.
  if (!item || category < 0 || IsCategoryItem(item)) {
    Enable(IDC_BMARK_DELETE, false);
    Enable(IDC_BMARK_SAVE, false);
    EnableBoxes(false);
    return;
  }
  EnableBoxes(true);
  Enable(IDC_BMARK_DELETE, true);
  const CBookmarkStore store = Store();
  if (category == kFavouritesCategory) {
    // The tree label is the favourite's key in the store, so the name box is filled from it and
    // not from the record read.
    const std::string name = m_tree.GetItemText(item);
    const Bookmark favourite = store.ReadFavourite(name);
    SetBoxText(IDC_BMARK_NAME, name);
    SetBoxText(IDC_BMARK_ADDRESS, favourite.address);
    SetBoxText(IDC_BMARK_NOTE, favourite.note);
  } else {
    const Bookmark bookmark = store.ReadBookmark(category, static_cast<int>(m_tree.GetItemData(item)));
    SetBoxText(IDC_BMARK_NAME, bookmark.name);
    SetBoxText(IDC_BMARK_ADDRESS, bookmark.address);
    SetBoxText(IDC_BMARK_NOTE, bookmark.note);
  }
  // The boxes now show what the store holds, so there is nothing to save until the user types.
  Enable(IDC_BMARK_SAVE, false);
}

void CPageBmark::OnNew() {
  HTREEITEM selected = m_tree.GetSelectedItem();
  const int category = CategoryOf(selected);
  if (category < 0) return;  // nothing selected yet: nothing is written
  HTREEITEM parent = IsCategoryItem(selected) ? selected : m_tree.GetNextItem(selected, TVGN_PARENT);
  // A new entry goes directly below the selected bookmark, or to the end when the category itself
  // is selected.
  HTREEITEM after = IsCategoryItem(selected) ? TVI_LAST : selected;
  const CBookmarkStore store = Store();
  std::string name = LoadResString(IDS_UNNAMED);
  LPARAM data = 0;
  if (category == kFavouritesCategory) {
    // The store never empties another favourite's file: it answers with a free name.
    name = store.CreateFavourite(name);
    if (name.empty()) return;
  } else {
    const int slot = store.AllocateSlot(category);
    if (slot == kNoSlot) return;  // the category's slot map is full
    // Written before the tree item is selected, because that selection reads the entry back from
    // the store.
    store.WriteNewBookmark(category, slot, name);
    data = slot;
  }
  HTREEITEM item = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     name.c_str(), kBookmarkImage, kBookmarkImage, 0, 0, data,
                                     parent, after);
  if (!item) return;
  m_tree.SelectItem(item);  // the selection change loads the boxes from the store
  m_tree.EnsureVisible(item);
  // As typed by the user: 保存 stays enabled.
  SetDlgItemText(IDC_BMARK_NAME, name.c_str());
  SetDlgItemText(IDC_BMARK_ADDRESS, "http://");
  SetDlgItemText(IDC_BMARK_NOTE, "");
  // The whole name is selected so that the first key typed replaces the placeholder name.
  HWND box = GetDlgItem(IDC_BMARK_NAME);
  ::SendMessageA(box, EM_SETSEL, 0, -1);
  ::SendMessageA(box, EM_SCROLLCARET, 0, 0);
  ::SetFocus(box);
}

void CPageBmark::OnDelete() {
  HTREEITEM selected = m_tree.GetSelectedItem();
  const int category = CategoryOf(selected);
  // Category nodes are fixed; only the entries below them can be deleted.
  if (category < 0 || IsCategoryItem(selected)) return;
  // Read while the item still exists: the text serves both the question and, for a favourite, the
  // deletion in the store.
  const std::string text = m_tree.GetItemText(selected);
  if (AppMessageBox(FillPlaceholder(LoadResString(IDS_CONFIRM_DELETE), text),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const CBookmarkStore store = Store();
  if (category == kFavouritesCategory)
    store.DeleteFavourite(text);
  else
    store.DeleteBookmark(category, static_cast<int>(m_tree.GetItemData(selected)));
  m_tree.DeleteItem(selected);  // the tree selects another item; the boxes follow it
  // With nothing selected any more, the boxes are cleared and the buttons disabled by hand.
  if (!m_tree.GetSelectedItem()) OnSelectionChange(nullptr);
}

void CPageBmark::OnSave() {
  HTREEITEM selected = m_tree.GetSelectedItem();
  const int category = CategoryOf(selected);
  if (category < 0) return;  // nothing selected yet: nothing is written
  const std::string name = GetDlgItemText(IDC_BMARK_NAME);
  if (name.empty()) {
    AppMessageBoxId(IDS_NAME_EMPTY, MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(GetDlgItem(IDC_BMARK_NAME));
    return;
  }
  if (IsCategoryItem(selected)) return;
  const std::string address = GetDlgItemText(IDC_BMARK_ADDRESS);
  const std::string note = GetDlgItemText(IDC_BMARK_NOTE);
  const CBookmarkStore store = Store();
  if (category == kFavouritesCategory) {
    // The tree still shows the old name, which tells the store which favourite to change. On
    // failure the label and the typed text stay as they are, and the name is selected for another
    // try.
    if (!store.SaveFavourite(m_tree.GetItemText(selected), name, address, note)) {
      AppMessageBoxId(IDS_NAME_DUPLICATE, MB_OK | MB_ICONEXCLAMATION);
      HWND box = GetDlgItem(IDC_BMARK_NAME);
      ::SendMessageA(box, EM_SETSEL, 0, -1);
      ::SetFocus(box);
      return;
    }
  } else {
    // A listed bookmark is addressed by category and slot, so its name may change freely without
    // affecting which entry is written.
    store.WriteBookmark(category, static_cast<int>(m_tree.GetItemData(selected)), name, address, note);
  }
  // The label must follow the saved name: for a favourite it is the key that the next read, save
  // or delete uses.
  m_tree.SetItemText(selected, name.c_str());
  Enable(IDC_BMARK_SAVE, false);
}

}  // namespace velkor
