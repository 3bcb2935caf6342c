# The navigation window: screen-edge docking, the outlook bar, the bookmark trees.
list(APPEND VELKOR_CORE_SOURCES
  navigator/edge_bar_core.cpp
  navigator/out_bar_layout.cpp)
list(APPEND VELKOR_WIN_SOURCES
  navigator/edge_bar_dlg.cpp)
list(APPEND VELKOR_WIN_SOURCES
  navigator/gfx_out_bar_ctrl.cpp)
list(APPEND VELKOR_WIN_SOURCES
  navigator/url_tree_ctrl.cpp
  navigator/navigator_dlg.cpp)
