# Settings and password, the custom-note folder and the bookmark store.
list(APPEND VELKOR_CORE_SOURCES
  store/clipboard_setting.cpp
  store/password_hash.cpp
  store/profile_text.cpp
  store/slot_map.cpp
  store/bookmark_value.cpp)
list(APPEND VELKOR_WIN_SOURCES
  store/settings.cpp
  store/password_check_dlg.cpp
  store/file_rename.cpp
  store/note_folder.cpp
  store/bookmark_store.cpp)
