# Hyperlink label and the editor's about page: the link's platform-free rules, the link
# control and the page.
list(APPEND VELKOR_CORE_SOURCES controls/hyper_link_core.cpp)
list(APPEND VELKOR_WIN_SOURCES controls/hyper_link.cpp)
list(APPEND VELKOR_WIN_SOURCES controls/page_about.cpp)
