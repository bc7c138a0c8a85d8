prank_test(prank_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  LIBS prank_window prank_log)
