# The navigation window: screen-edge docking, the outlook bar, the bookmark trees.
list(APPEND VELKOR_CORE_SOURCES
  navigator/edge_bar_core.cpp
  navigator/out_bar_layout.cpp)
