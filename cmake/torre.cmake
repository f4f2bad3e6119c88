# Shared build settings and the helpers every module uses.

add_library(torre_warnings INTERFACE)
target_compile_options(torre_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TORRE_WERROR)
  target_compile_options(torre_warnings INTERFACE -Werror)
endif()

if(TORRE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(TORRE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# torre_module(NAME SOURCES... [DEPS targets...])
# A static library of one folder of src/, with src/ as its include root.
function(torre_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE torre_warnings)
endfunction()

# torre_test(NAME [SERIAL] SOURCES... [DEPS targets...])
# One GoogleTest program; every TEST in it becomes a CTest case. SERIAL runs its cases
# with no other test beside them (a real-time measure that a busy machine would skew).
function(torre_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} torre_test_support GTest::gtest_main GTest::gmock torre_warnings)
  include(GoogleTest)
  set(serial "")
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${serial})
endfunction()

# ThreadSanitizer's settings for a program that draws with GL: races are still found;
# the lock-order detector is off because Mesa's software renderer holds more locks at
# once (LLVM compiling a shader) than its table has.
set(TORRE_GL_TSAN_OPTIONS
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan.supp:print_suppressions=0:detect_deadlocks=0")
# The same for the game run as a child process in a window.
set(TORRE_GAME_GL_TSAN_OPTIONS
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan_game.supp:print_suppressions=0:detect_deadlocks=0")

# torre_gl_test(PROGRAM [OFFSCREEN_ARGS args...] [XVFB_ARGS args...])
# A test program that needs a GL context, registered twice: under SDL's offscreen
# driver (EGL pbuffer, no X server) and inside a private Xvfb (-noreset: the server must
# not restart between tests, when the last window closes). A missing GL context fails
# here, not skips.
function(torre_gl_test program)
  cmake_parse_arguments(ARG "" "" "OFFSCREEN_ARGS;XVFB_ARGS" ${ARGN})
  find_program(XVFB_RUN xvfb-run REQUIRED)
  set(env
    "TORRE_REQUIRE_GL=1"
    "MESA_SHADER_CACHE_DISABLE=true"
    "${TORRE_GL_TSAN_OPTIONS}")
  add_test(NAME ${program}_offscreen COMMAND ${program} ${ARG_OFFSCREEN_ARGS})
  set_tests_properties(${program}_offscreen PROPERTIES ENVIRONMENT "${env};SDL_VIDEODRIVER=offscreen" TIMEOUT 300)
  add_test(NAME ${program}_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" $<TARGET_FILE:${program}>
            ${ARG_XVFB_ARGS})
  set_tests_properties(${program}_xvfb PROPERTIES ENVIRONMENT "${env};SDL_VIDEODRIVER=x11" TIMEOUT 300)
endfunction()

# torre_page_fonts(TARGET DIR)
# The browser page's font subsets (tools/web/font_subset.py) in DIR, made again when a
# source of the game's texts changes: the page's data, and the text tests' fixture.
function(torre_page_fonts target dir)
  find_program(DEBIAN_PYTHON python3 PATHS /usr/bin REQUIRED NO_DEFAULT_PATH)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  add_custom_command(
    OUTPUT "${dir}.made"
    COMMAND ${DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/font_subset.py --sources ${PROJECT_SOURCE_DIR}/src
            --out ${dir}
    COMMAND ${CMAKE_COMMAND} -E touch "${dir}.made"
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/font_subset.py ${text_sources}
    COMMENT "Subsetting the page's fonts")
  add_custom_target(${target} DEPENDS "${dir}.made")
endfunction()
