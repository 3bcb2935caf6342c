# The editable grid and the three record pages of the editor.
list(APPEND VELKOR_CORE_SOURCES
  editor/cell_edit_core.cpp)
list(APPEND VELKOR_WIN_SOURCES
  framework/list_ctrl.cpp
  framework/edit.cpp
  editor/cell_edit.cpp
  editor/editable_list.cpp)
list(APPEND VELKOR_WIN_SOURCES
  editor/record_page.cpp
  editor/page_net_log.cpp
  editor/page_pinfo.cpp
  editor/page_ic_fold.cpp)
