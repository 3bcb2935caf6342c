#pragma once
// CNavigatorDlg: the navigation window. A narrow tool window "网络导航" docked at the left
// or right screen edge, as tall as the screen, topmost and auto-hidden (CEdgeBarDlg), with
// an outlook bar of seven folders, one per bookmark category, each holding a CUrlTreeCtrl.
//
// Lifetime: made by its host (the tray window) and opened with OpenWindow. Enter, Escape,
// the close box and the host's WM_CLOSE destroy the window; on WM_DESTROY it tells the
// host (ChildClosed kNavigator). The object deletes itself once its window and those of
// its bar and trees are gone and none of their handlers still runs (a folder press holds
// a nested message loop in which the window may be closed).
#include <windows.h>

#include "framework/child_window_host.h"
#include "framework/image_list.h"
#include "navigator/edge_bar_dlg.h"
#include "navigator/gfx_out_bar_ctrl.h"
#include "navigator/url_tree_ctrl.h"
#include "store/bookmark_value.h"

namespace velkor {

class CNavigatorDlg : public CEdgeBarDlg {
 public:
  static constexpr unsigned kBarFlags = 0x1C4;  // includes OBF_ANIMATE
  static constexpr unsigned kEdgeFlags = EBF_LEFTRIGHT | EBF_FOLLOW_AUTOHIDE | EBF_FOLLOW_ONTOP;

  CNavigatorDlg(CWnd* parent, IChildWindowHost* host);
  ~CNavigatorDlg() override;

  // Creates the modeless window from m_templateId with m_parent as parent.
  virtual BOOL OpenWindow();

  CGfxOutBarCtrl& Bar() { return m_bar; }
  CUrlTreeCtrl& Tree(int category) { return m_trees[category]; }

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnContextMenu(HWND hwnd, POINT screenPt) override;
  void PostNcDestroy() override;

  CGfxOutBarCtrl m_bar;
  CUrlTreeCtrl m_trees[kBookmarkCategoryCount];
  CImageList m_folderIcons;
  CWnd* m_parent = nullptr;
  IChildWindowHost* m_host = nullptr;
  UINT m_templateId;

 private:
  void BuildContents();
  void FillTrees();
  void WatchChild(CWnd* child);
  void ChildGone();
  void DeleteWhenAllGone();
  int m_childrenAlive = 0;
  bool m_windowGone = false;
};

}  // namespace velkor
