#pragma once
// CPageSFind: the editor page 自定义信息. A list of the note names (sorted when the page
// opens, new notes at the bottom), a box for the selected note's name and one for its
// value, and 新增 / 删除 / 保存. The boxes edit a copy; the note folder is written only by
// 新增 (an empty note), 删除 and 保存.
//
// A note longer than the folder's reads (2000 bytes) is loaded whole, so that saving a
// change to it keeps its end.
//
// Saving under a new name renames the note's file first; when that rename fails (another
// note's file, a name the file system takes for it in another letter case, a name that
// cannot be a file name) the page says 57353 and writes nothing, so no other note's file
// is ever overwritten.
#include <string>
#include <vector>

#include "framework/list_box.h"
#include "framework/property_page.h"
#include "store/note_folder.h"

namespace velkor {

class CPageSFind : public CPropertyPage {
 public:
  CPageSFind();
  ~CPageSFind() override;

  void DoDataExchange() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The page's state, for its owner and tests.
  int LastLoadedPosition() const { return m_lastLoaded; }
  bool ValueChanged() const { return m_valueChanged; }
  CListBox& List() { return m_list; }

 private:
  CNoteFolder Folder() const;
  // The note's whole value (see above); false with an empty text when it cannot be read.
  bool ReadWholeNote(const std::string& name, std::string* value) const;
  std::vector<std::string> ListedNames() const;
  void OnSelectionChange();
  void OnNew();
  void OnDelete();
  void OnSave();
  // Sets a box's text without it counting as the user's typing.
  void SetBoxText(int id, const std::string& text);
  void Enable(int id, bool enable);
  void SelectAllAndFocus(int id);

  CListBox m_list;
  int m_lastLoaded = -1;
  bool m_valueChanged = false;
  bool m_settingText = false;
};

}  // namespace velkor
