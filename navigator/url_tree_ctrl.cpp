/*
 * Shows one category's bookmarks and turns a mouse position into an address. Moving the mouse and
 * clicking take the same path: a hit test finds the item, ItemAddress looks it up in a newly built
 * store, and the result goes to the tooltip or to the browser. The category name decides how the
 * lookup is done, so it must be set before the tree is used.
 */
#include "navigator/url_tree_ctrl.h"

#include <cstring>
#include <utility>

#include "app/browser_integration.h"
#include "res/resource_ids.h"
#include "store/bookmark_store.h"
#include "store/bookmark_value.h"
#include "store/program_paths.h"

namespace velkor {

namespace {

// One function shared by all trees, constructed on first use; while it is empty, clicks go to
// OpenInBrowser.
CUrlTreeCtrl::OpenFunction& OpenOverride() {
  static CUrlTreeCtrl::OpenFunction open;
  return open;
}

// The indent, the expand button and the space right of the label do not count as a hit.
bool OnItem(UINT flags) { return flags == TVHT_ONITEMICON || flags == TVHT_ONITEMLABEL; }

}  // namespace

CUrlTreeCtrl::OpenFunction CUrlTreeCtrl::SetOpenFunction(OpenFunction open) {
  return std::exchange(OpenOverride(), std::move(open));
}

CUrlTreeCtrl::~CUrlTreeCtrl() {
  m_gone = nullptr;  // the owner is going too
  if (m_hWnd) DestroyWindow();
}

bool CUrlTreeCtrl::IsFavourites() const { return IsFavouritesCategory(m_category); }

// Favourites are looked up by item text, list bookmarks by the slot in the item data. A category
// name that matches neither gives an empty address.
std::string CUrlTreeCtrl::ItemAddress(HTREEITEM item) const {
  const ProgramPaths& paths = ThePaths();
  CBookmarkStore store(paths.urlListPath, paths.favoritesFolder);
  if (IsFavourites()) return store.FavouriteAddress(GetItemText(item));
  for (int category = 0; category < kListCategoryCount; ++category) {
    if (m_category == kBookmarkCategories[category])
      return store.BookmarkAddress(category, static_cast<int>(GetItemData(item)));
  }
  return std::string();
}

BOOL CUrlTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CTreeCtrl::Create(style, rect, parent, id)) return FALSE;
  SetUpCreated();
  return TRUE;
}

void CUrlTreeCtrl::SetUpCreated() {
  if (m_images.Create(IDB_BOOKMARK_ICON, 16, 1, RGB(255, 0, 255))) SetImageList(&m_images, TVSIL_NORMAL);
  SetBkColor(kBackColour);
  if (m_tip.Create(this, WS_POPUP | WS_CHILD | WS_VISIBLE | TTS_ALWAYSTIP)) {
    // One tool: the whole tree window, known by its handle.
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    ti.lpszText = const_cast<char*>("");
    m_tip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  m_lastData = -1;
}

// The tool is registered without TTF_SUBCLASS, so the tooltip sees the tree's mouse messages only
// because they are relayed here.
BOOL CUrlTreeCtrl::PreTranslateMessage(MSG* msg) {
  if (m_tip.m_hWnd) m_tip.RelayEvent(msg);
  return CTreeCtrl::PreTranslateMessage(msg);
}

void CUrlTreeCtrl::OnMouseMove(UINT, POINT pt) {
  UINT flags = 0;
  HTREEITEM item = HitTest(pt, &flags);
  if (item && OnItem(flags)) {
    const int data = static_cast<int>(GetItemData(item));
    // Moves within one item skip the store lookup. Leaving the items resets m_lastData to -1, so
    // coming back to the same item sets the text and activates the tip again.
    if (data != m_lastData) {
      const std::string address = ItemAddress(item);
      m_tip.UpdateTipText(address.c_str(), this, reinterpret_cast<UINT_PTR>(m_hWnd));
      m_tip.Activate(TRUE);
      m_lastData = data;
    }
  } else {
    m_tip.Activate(FALSE);
    m_lastData = -1;
  }
  Default();
}

void CUrlTreeCtrl::OpenClicked() {
  // NM_CLICK carries no position, so the cursor is read and made relative to the window's corner:
  // (130, 250) over a tree at (100, 200) becomes (30, 50).
  POINT pt;
  ::GetCursorPos(&pt);
  const RECT window = GetWindowRect();
  pt.x -= window.left;
  pt.y -= window.top;
  UINT flags = 0;
  HTREEITEM item = HitTest(pt, &flags);
  if (!item || !OnItem(flags)) return;
  const std::string address = ItemAddress(item);
  // This also stops the empty address of a failed category match.
  if (address.size() < kShortestAddress) return;
  if (OpenOverride())
    OpenOverride()(address);
  else
    OpenInBrowser(address);
}

BOOL CUrlTreeCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return FALSE;
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->hwndFrom != m_hWnd) return FALSE;
  switch (header->code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
      *result = 0;
      return TRUE;
    case NM_CLICK:
      OpenClicked();
      *result = 0;
      return TRUE;
    default:
      return FALSE;
  }
}

void CUrlTreeCtrl::PostNcDestroy() {
  if (m_gone) {
    // The callback is moved to a local first, because deleting this object would otherwise destroy
    // the function while it runs. No member may be used after the call.
    auto gone = std::move(m_gone);
    gone();  // may delete the owner and this object with it
  }
}

}  // namespace velkor
