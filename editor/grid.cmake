# The editable grid and the three record pages of the editor.
list(APPEND VELKOR_CORE_SOURCES
  editor/cell_edit_core.cpp)
