# The GL renderer's tests need a GL context, so they are registered by hand to run
# under SDL's offscreen driver (EGL pbuffer, no X server). Include this file from
# this folder's CMakeLists.txt. A missing GL context fails here, not skips.
add_executable(torre_render_gl_tests
  ${CMAKE_CURRENT_LIST_DIR}/gl_renderer_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gl_ui_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_imgui_layer_test.cpp)
target_include_directories(torre_render_gl_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../.. ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(torre_render_gl_tests PRIVATE torre_render_gl torre_test_support GTest::gtest_main
                      torre_warnings)
add_test(NAME render_gl_offscreen COMMAND torre_render_gl_tests)
set_tests_properties(render_gl_offscreen PROPERTIES
  ENVIRONMENT
    "TORRE_REQUIRE_GL=1;SDL_VIDEODRIVER=offscreen;MESA_SHADER_CACHE_DISABLE=true;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/../desktop/lsan.supp:print_suppressions=0"
  TIMEOUT 300)
# The same pictures through a real X server, as a player's desktop draws them.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME render_gl_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" $<TARGET_FILE:torre_render_gl_tests>)
  set_tests_properties(render_gl_xvfb PROPERTIES
    ENVIRONMENT
      "TORRE_REQUIRE_GL=1;SDL_VIDEODRIVER=x11;MESA_SHADER_CACHE_DISABLE=true;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/../desktop/lsan.supp:print_suppressions=0"
    TIMEOUT 300)
endif()
