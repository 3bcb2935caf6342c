# vlkhook.dll: the global hook library loaded into every process of the desktop.
list(APPEND VLKHOOK_SOURCES hook/vlkhook.cpp hook/vlkhook.def)
# The library runs inside other programs: nothing in it may throw.
set_source_files_properties(hook/vlkhook.cpp PROPERTIES COMPILE_OPTIONS "-fno-exceptions;-fno-rtti")
# The version resource of the library.
list(APPEND VLKHOOK_SOURCES hook/vlkhook.rc)
