list(APPEND VELKOR_MAIN_SOURCES app/main.cpp)
