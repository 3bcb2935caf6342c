#pragma once
// CPageBmark: the editor page 网络导航. A tree of the seven bookmark categories with their
// bookmarks, three boxes for the selected bookmark's name, address and note, and 新增 /
// 删除 / 保存, each writing the bookmark store at once.
//
// Tree items: a category item has the data -1 and the category's image; a bookmark item
// has image 7 and the data of its slot (list categories) or 0 (favourites, which the
// store knows by name, the item's text). Before the user has selected an item the three
// buttons do nothing. A favourite whose new name the store refuses (another favourite's
// file, or not a file name) keeps its name and file, and the page says 57353.
#include <string>

#include "framework/image_list.h"
#include "framework/property_page.h"
#include "framework/tree_ctrl.h"
#include "store/bookmark_store.h"

namespace velkor {

class CPageBmark : public CPropertyPage {
 public:
  static constexpr LPARAM kCategoryData = -1;
  static constexpr int kBookmarkImage = 7;
  static constexpr COLORREF kTreeBackground = RGB(252, 232, 190);

  CPageBmark();
  ~CPageBmark() override;

  void DoDataExchange() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CTreeCtrl& Tree() { return m_tree; }
  // The category item of index category (0-6); nullptr when there is none.
  HTREEITEM CategoryItem(int category) const;
  // The category index of an item (its own for a category item, its parent's for a
  // bookmark item); -1 when unknown.
  int CategoryOf(HTREEITEM item) const;
  bool IsCategoryItem(HTREEITEM item) const;

 private:
  CBookmarkStore Store() const;
  void OnSelectionChange(HTREEITEM item);
  void OnNew();
  void OnDelete();
  void OnSave();
  void SetBoxText(int id, const std::string& text);
  void Enable(int id, bool enable);
  void EnableBoxes(bool enable);

  CTreeCtrl m_tree;
  CImageList m_images;
  bool m_settingText = false;
};

}  // namespace velkor
