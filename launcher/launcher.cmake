# vlkIePlus.dll: the toolbar button's in-process server; it only starts velkor.exe.
list(APPEND VLKIEPLUS_SOURCES launcher/vlkieplus.cpp launcher/vlkieplus.def)
set_source_files_properties(launcher/vlkieplus.cpp PROPERTIES COMPILE_OPTIONS "-fno-exceptions;-fno-rtti")
# The version resource of the library.
list(APPEND VLKIEPLUS_SOURCES launcher/vlkieplus.rc)
