# prank_sdl_input: SDL mouse, touch, keyboard and game-controller events as the interface's
# pointer events.
add_library(prank_sdl_input STATIC ${CMAKE_CURRENT_LIST_DIR}/sdl_input.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/sdl_controls.cpp)
target_include_directories(prank_sdl_input PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(prank_sdl_input PUBLIC prank_ui prank_log PkgConfig::SDL2)
