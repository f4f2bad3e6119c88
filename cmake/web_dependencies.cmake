# The browser build's libraries: static wasm builds of Debian's sources and the
# header-only packages, all under one prefix made by scripts/web-deps.sh. Nothing from
# the host's /usr/include may reach a wasm compile, so each target names its files.
set(TORRE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web-deps.sh's prefix")
if(NOT EXISTS "${TORRE_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "No web libraries in ${TORRE_WEB_PREFIX}: run scripts/web-deps.sh first (web.sh does)")
endif()
set(web_include "${TORRE_WEB_PREFIX}/include")
set(web_lib "${TORRE_WEB_PREFIX}/lib")

# torre_web_library(TARGET [INCLUDE dir...] [LIBS archive...] [LINK options...])
function(torre_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(NOT ARG_INCLUDE)
    set(ARG_INCLUDE "${web_include}")
  endif()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  foreach(archive IN LISTS ARG_LIBS)
    target_link_libraries(${target} INTERFACE "${web_lib}/${archive}")
  endforeach()
  if(ARG_LINK)
    target_link_options(${target} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# Threads are the browser's main thread alone: the workers run their jobs between frames.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
torre_web_library(glm::glm)
torre_web_library(nlohmann_json::nlohmann_json)
torre_web_library(CLI11::CLI11)
torre_web_library(PkgConfig::STB INCLUDE "${web_include}/stb")
torre_web_library(SQLite::SQLite3 LIBS libsqlite3.a)
torre_web_library(Freetype::Freetype INCLUDE "${web_include}/freetype2" LIBS libfreetype.a)
# -sUSE_SDL=0: Emscripten's own JS SDL must not stand in for this one.
torre_web_library(SDL2::SDL2 INCLUDE "${web_include}/SDL2" LIBS libSDL2.a LINK -sUSE_SDL=0)
torre_web_library(PkgConfig::IMGUI INCLUDE "${web_include}/imgui" LIBS libimgui.a)
# Emscripten's OpenAL speaks through the page's Web Audio.
torre_web_library(OpenAL::OpenAL LINK -lopenal)
set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(BULLET_LIBRARIES "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
# The GL functions: Emscripten's GLES 3 bindings over the page's WebGL 2 context.
add_library(torre_gl_api INTERFACE)
target_link_options(torre_gl_api INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Emscripten's libc++ lacks a few C++20 library parts; the shim supplies them, and its
# coroutines still live under std::experimental (see platform/core/routine.h).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/libcxx_compat.h>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")
# The game catches exceptions (a damaged save, a full disk); Emscripten turns them off
# unless asked.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fexceptions>")
add_link_options(-fexceptions)
