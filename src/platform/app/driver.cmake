if(EMSCRIPTEN)
  # prank_window_driver in the browser: the page's frames drive the same window, renderer and host.
  add_library(prank_window_driver STATIC ${CMAKE_CURRENT_LIST_DIR}/web_driver.cpp)
  target_include_directories(prank_window_driver PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(prank_window_driver PUBLIC prank_app prank_window prank_sdl_input prank_render
                        prank_audio prank_services PkgConfig::SDL2)
  return()
endif()
# prank_window_driver: the windowed game loop and offscreen screenshots.
add_library(prank_window_driver STATIC ${CMAKE_CURRENT_LIST_DIR}/window_driver.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/windowed_start.cpp)
target_include_directories(prank_window_driver PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(prank_window_driver PUBLIC prank_app prank_window prank_sdl_input prank_render prank_audio
                      prank_services PkgConfig::SDL2 PkgConfig::EPOXY)
