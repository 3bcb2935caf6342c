# Animated GIF banner: the platform-free decoder, composition and player step, and the
# banner that plays them on a window from a thread of its own.
list(APPEND VELKOR_CORE_SOURCES controls/gif_decoder.cpp controls/gif_canvas.cpp
     controls/gif_player_core.cpp)
list(APPEND VELKOR_WIN_SOURCES controls/gif_banner.cpp)
