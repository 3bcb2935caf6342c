# Animated GIF banner: the platform-free decoder, composition and player step.
list(APPEND VELKOR_CORE_SOURCES controls/gif_decoder.cpp controls/gif_canvas.cpp
     controls/gif_player_core.cpp)
