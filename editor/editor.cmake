# The editor dialog and its pages 网络导航, 自定义信息 and 选项.
list(APPEND VELKOR_WIN_SOURCES
  editor/info_editor_dlg.cpp
  editor/info_editor_dlg_text.cpp
  editor/page_bmark.cpp
  editor/page_sfind.cpp
  editor/page_setting.cpp)
