#pragma once
// CUrlTreeCtrl: the content of one folder of the navigation window's outlook bar. A flat
// tree of the bookmarks of one category, each with the bookmark icon; the address of the
// bookmark under the mouse shows in a tooltip, and a click on a bookmark's icon or label
// opens its address in the browser.
//
// Item data: the bookmark's slot in the list categories, its position in the enumeration
// of the Favorites folder in the favourites category ("收藏夹"). Addresses are read from
// the bookmark store each time they are needed (at the program's paths), never kept.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "framework/image_list.h"
#include "framework/tooltip_ctrl.h"
#include "framework/tree_ctrl.h"

namespace velkor {

class CUrlTreeCtrl : public CTreeCtrl {
 public:
  // The creation style of the navigation window's trees: hidden until their folder opens,
  // the label under the mouse hot-tracked.
  static constexpr DWORD kStyle = WS_CHILD | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
  static constexpr COLORREF kBackColour = 0xFEF3DA;
  static constexpr size_t kShortestAddress = 4;  // shorter addresses are not opened

  using OpenFunction = std::function<void(const std::string& address)>;
  // Replaces the browser start of every tree (an empty function: OpenInBrowser); returns
  // the one used before.
  static OpenFunction SetOpenFunction(OpenFunction open);

  CUrlTreeCtrl() = default;
  ~CUrlTreeCtrl() override;

  void SetCategory(const char* name) { m_category = name ? name : ""; }
  const std::string& Category() const { return m_category; }
  bool IsFavourites() const;

  // The address of an item, read from the store now.
  virtual std::string ItemAddress(HTREEITEM item) const;
  std::string TipText() { return m_tip.GetText(this, reinterpret_cast<UINT_PTR>(m_hWnd)); }
  int LastData() const { return m_lastData; }
  // Called from PostNcDestroy, once the window is gone and no handler of it runs.
  void SetGoneCallback(std::function<void()> gone) { m_gone = std::move(gone); }

  // Creates the tree and then what its creation brings: the item icon list, the pale blue
  // background and the tooltip with one tool over the whole tree. (A system control is
  // subclassed only after its WM_CREATE, so this work follows the creation here.)
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

  CImageList m_images;
  CToolTipCtrl m_tip;
  int m_lastData = -1;
  std::string m_category;

 private:
  void SetUpCreated();
  void OpenClicked();
  std::function<void()> m_gone;
};

}  // namespace velkor
