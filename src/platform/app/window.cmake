# prank_window: the game's SDL2 window with its OpenGL context, framing, and remembered size.
add_library(prank_window STATIC ${CMAKE_CURRENT_LIST_DIR}/window.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/window_geometry.cpp)
target_include_directories(prank_window PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(prank_window PUBLIC prank_ui prank_log prank_render PkgConfig::SDL2
                                   PRIVATE nlohmann_json::nlohmann_json)
