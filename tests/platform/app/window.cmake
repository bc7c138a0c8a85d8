prank_test(prank_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  LIBS prank_window prank_log)
prank_test(windowed_start_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/windowed_start_test.cpp
  LIBS prank_window_driver prank_log
  LABELS offscreen_gl)
