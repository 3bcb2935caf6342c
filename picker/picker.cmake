# Information picker: the platform-free menu model, command identifiers, region scan and
# clipboard expiry, and the picker window.
list(APPEND VELKOR_CORE_SOURCES
  picker/clipboard_expiry.cpp
  picker/pick_commands.cpp
  picker/pick_menu_model.cpp
  picker/region_scan.cpp)
list(APPEND VELKOR_WIN_SOURCES
  picker/bitmap_region.cpp
  picker/clipboard_text.cpp
  picker/info_picker_dlg.cpp
  picker/note_name_cache.cpp)
