# Button, bitmap button, tooltip and static controls of the framework.
list(APPEND VELKOR_WIN_SOURCES
  framework/button.cpp
  framework/bitmap_button.cpp
  framework/tooltip_ctrl.cpp
  framework/static_ctrl.cpp)
