# Side-bar popup menu: its platform-free rules, the owner-drawn menu and the menu icons.
list(APPEND VELKOR_CORE_SOURCES controls/side_bar_menu_core.cpp)
list(APPEND VELKOR_WIN_SOURCES controls/side_bar_menu.cpp controls/menu_image_list.cpp)
