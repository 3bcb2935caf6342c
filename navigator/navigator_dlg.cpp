/*
 * Takes the navigation window from creation to self-deletion. OnInitDialog sets up the docking
 * state, then builds the bar and its trees, fills them from the bookmark store and opens the first
 * folder. Each child window that was created is counted in m_childrenAlive until its gone callback
 * runs, and the dialog's own end sets m_windowGone. Whichever of these ends comes last deletes the
 * object.
 */
#include "navigator/navigator_dlg.h"

#include "res/resource_ids.h"
#include "store/bookmark_store.h"
#include "store/program_paths.h"

namespace velkor {

CNavigatorDlg::CNavigatorDlg(CWnd* parent, IChildWindowHost* host)
    : CEdgeBarDlg(IDD_NAVIGATOR, parent), m_parent(parent), m_host(host), m_templateId(IDD_NAVIGATOR) {}

CNavigatorDlg::~CNavigatorDlg() {
  // Deleted with its window still there (by an owner going away): take it down now.
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

BOOL CNavigatorDlg::OpenWindow() { return CDialog::Create(m_templateId, m_parent); }

BOOL CNavigatorDlg::OnInitDialog() {
  CEdgeBarDlg::OnInitDialog();
  m_flags = kEdgeFlags;
  const RECT client = GetClientRect();
  m_sizeStep = {1, client.bottom - client.top};

  RECT frame = client;
  ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  // The thickness includes the frame: a client 120 wide with 3-pixel borders gives left -3 and
  // right 123, so w is 126.
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  EdgeBarState state;
  state.size = sizeof(EdgeBarState);
  state.edge = kEdgeLeft;
  state.autoHide = 1;
  state.alwaysOnTop = 1;
  state.thickness[kEdgeLeft] = w;
  state.thickness[kEdgeTop] = h;
  state.thickness[kEdgeRight] = w;
  state.thickness[kEdgeBottom] = h;
  const RECT window = GetWindowRect();
  // The floating rectangle is twice as wide as the window: left 100 and right 300 give a right
  // edge of 500.
  state.floatRect = {window.left, window.top, 2 * window.right - window.left, window.bottom};
  LoadState(state);

  BuildContents();
  ShowAutoHide(true);
  UpdateWindow();
  return TRUE;
}

// Call it only after a successful Create: a window that never existed runs no gone callback, and
// the count would then never return to zero.
void CNavigatorDlg::WatchChild(CWnd* child) {
  (void)child;
  ++m_childrenAlive;
}

void CNavigatorDlg::BuildContents() {
  const RECT barRect = {2, 0, 120, ::GetSystemMetrics(SM_CYSCREEN) - 30};
  if (m_bar.Create(WS_CHILD | WS_VISIBLE, barRect, this, IDC_NAV_BAR, kBarFlags)) {
    WatchChild(&m_bar);
    m_bar.SetGoneCallback([this] { ChildGone(); });
  }
  m_bar.SetOwner(this);

  if (m_folderIcons.Create(16, 16, ILC_COLORDDB | ILC_MASK, 5, 1))
    m_folderIcons.AddResource(IDB_CATEGORY_ICONS, RGB(255, 0, 255));
  m_bar.SetHeaderImages(&m_folderIcons);

  for (int i = 0; i < kBookmarkCategoryCount; ++i) {
    if (m_bar.m_hWnd && m_trees[i].Create(CUrlTreeCtrl::kStyle, RECT{}, &m_bar, IDC_NAV_TREE_FIRST + i)) {
      WatchChild(&m_trees[i]);
      m_trees[i].SetGoneCallback([this] { ChildGone(); });
    }
    m_trees[i].SetCategory(kBookmarkCategories[i]);
  }
  FillTrees();
  for (int i = 0; i < kBookmarkCategoryCount; ++i) m_bar.AppendFolder(kBookmarkCategories[i], &m_trees[i]);
  m_bar.SetHeaderBitmap(IDB_FOLDER_HEADER);
  // Has to follow the AppendFolder calls, because an index without a folder is ignored.
  m_bar.SelectFolder(0);
}

void CNavigatorDlg::FillTrees() {
  const ProgramPaths& paths = ThePaths();
  CBookmarkStore store(paths.urlListPath, paths.favoritesFolder);
  constexpr UINT kMask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  for (int i = 0; i < kListCategoryCount; ++i) {
    CUrlTreeCtrl& tree = m_trees[i];
    if (!tree.m_hWnd) continue;
    for (const BookmarkSlot& b : store.ListCategory(i)) {
      HTREEITEM item = tree.InsertItem(kMask, b.name.c_str(), 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
      tree.SetItemData(item, static_cast<DWORD_PTR>(b.slot));
    }
  }
  CUrlTreeCtrl& favourites = m_trees[kFavouritesCategory];
  if (!favourites.m_hWnd) return;
  int position = 0;
  for (const std::string& name : store.ListFavourites()) {
    HTREEITEM item = favourites.InsertItem(kMask, name.c_str(), 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    // ItemAddress finds a favourite by its text, not by this number; the position gives each item
    // different data, by which the tree's OnMouseMove notices a change of item.
    favourites.SetItemData(item, static_cast<DWORD_PTR>(position++));
  }
}

LRESULT CNavigatorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The bar's folder-changed notification shares its number with DM_SETDEFID: passed to the
  // dialog manager it would make the folder code (5) the default command, and Enter would
  // then send command 5 instead of closing the window. The window does not act on it.
  if (message == CGfxOutBarCtrl::UM_BARNOTIFY) return 0;
  return CEdgeBarDlg::WindowProc(message, wParam, lParam);
}

// A modeless dialog ends with DestroyWindow; EndDialog is for modal ones.
void CNavigatorDlg::OnOK() { DestroyWindow(); }

void CNavigatorDlg::OnCancel() { DestroyWindow(); }

void CNavigatorDlg::OnClose() {
  Default();
  // Default may already have destroyed the window, so the handle is tested again.
  if (m_hWnd) DestroyWindow();
}

void CNavigatorDlg::OnContextMenu(HWND, POINT) {}

void CNavigatorDlg::OnDestroy() {
  CEdgeBarDlg::OnDestroy();
  if (m_host) m_host->ChildClosed(ChildWindowKind::kNavigator);
}

void CNavigatorDlg::ChildGone() {
  --m_childrenAlive;
  DeleteWhenAllGone();
}

void CNavigatorDlg::PostNcDestroy() {
  m_windowGone = true;
  DeleteWhenAllGone();
}

// With the bar and all seven trees created the count is 8, and both conditions must hold, in
// whichever order they come. The object must come from new, and callers may touch no member after
// this call.
void CNavigatorDlg::DeleteWhenAllGone() {
  if (m_windowGone && m_childrenAlive <= 0) delete this;
}

}  // namespace velkor
