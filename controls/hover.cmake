# Hover bitmap button: the picker's buttons.
list(APPEND VELKOR_WIN_SOURCES controls/hover_bitmap_button.cpp)
