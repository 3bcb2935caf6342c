# Tree view and image list wrappers of the framework.
list(APPEND VELKOR_WIN_SOURCES
  framework/tree_ctrl.cpp
  framework/image_list.cpp)
