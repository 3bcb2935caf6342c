# Information picker: the platform-free menu model, command identifiers and region scan,
# and the picker window.
list(APPEND VELKOR_CORE_SOURCES
  picker/pick_commands.cpp
  picker/pick_menu_model.cpp
  picker/region_scan.cpp)
