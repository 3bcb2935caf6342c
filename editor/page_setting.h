#pragma once
// CPageSetting: the editor page 选项. The check box 设置口令保护 writes "configpsw" at the
// click, 应用 stores the new password (hashed, store/settings.h) when both boxes agree and
// rewrites the data file at once under a key derived from it (StorePasswordAndRekey in
// store/info_file.h; when that file cannot be written, nothing changes and the user is
// told), the toolbar check box writes "Default Visible" of the toolbar button's extension key
// at the click, and 填充后清除剪贴板 (ticked while "clipclear" is not 0) writes "clipclear"
// at the click: "10" ticked, "0" cleared. The stored password is never shown: both boxes
// start empty.
//
// The typed passwords do not outlive the page: every copy the page reads is wiped, and
// when the page's window goes the two boxes are overwritten before they are destroyed.
#include <string>

#include "framework/property_page.h"

namespace velkor {

class CPageSetting : public CPropertyPage {
 public:
  CPageSetting();
  ~CPageSetting() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  // HKEY_LOCAL_MACHINE key of the toolbar button's extension (strings 57355 + 57356).
  static std::string ToolbarExtensionKey();

 private:
  void OnProtectClicked();
  void OnApply();
  void OnToolbarClicked();
  void OnClipClearClicked();
  void Enable(int id, bool enable);
  void SelectAllAndFocus(int id);
  // Overwrites the box's text in place, then empties it.
  void WipeBox(int id);

  bool m_settingText = false;
};

}  // namespace velkor
