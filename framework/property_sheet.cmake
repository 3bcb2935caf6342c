# Property sheet and page, list box of the framework.
list(APPEND VELKOR_WIN_SOURCES
  framework/property_page.cpp
  framework/property_sheet.cpp
  framework/list_box.cpp)
