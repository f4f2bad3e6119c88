# The browser page: index.html with its .js, .wasm and .data (the assets and the fonts)
# in TORRE_WEB_OUT, each beside its gzip for a server to send as it is; the manifest and
# icons that make it installable, and the service worker that keeps it for offline play.
set(TORRE_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page goes")
# The icons are drawn by the desktop's torre-icon, built for this machine (./web.sh).
set(TORRE_ICON_TOOL "" CACHE FILEPATH "torre-icon built for the build machine")
if(NOT EXISTS "${TORRE_ICON_TOOL}")
  message(FATAL_ERROR "The page's icons need torre-icon built for this machine: set TORRE_ICON_TOOL (./web.sh does)")
endif()
set(page_fonts "${CMAKE_CURRENT_BINARY_DIR}/page-fonts")
torre_page_fonts(torre_page_fonts "${page_fonts}")

set(page_extras "${TORRE_WEB_OUT}/manifest.webmanifest")
add_custom_command(OUTPUT "${TORRE_WEB_OUT}/manifest.webmanifest"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest" "${TORRE_WEB_OUT}/"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest")
foreach(icon "favicon.png 32" "icon-192.png 192" "icon-512.png 512" "icon-maskable-512.png 512 --maskable")
  separate_arguments(icon)
  list(GET icon 0 name)
  list(SUBLIST icon 1 -1 arguments)
  add_custom_command(OUTPUT "${TORRE_WEB_OUT}/${name}" COMMAND "${TORRE_ICON_TOOL}" "${TORRE_WEB_OUT}/${name}" ${arguments}
                     DEPENDS "${TORRE_ICON_TOOL}" COMMENT "Drawing the page's ${name}")
  list(APPEND page_extras "${TORRE_WEB_OUT}/${name}")
endforeach()
add_custom_target(torre_page_extras DEPENDS ${page_extras})

add_executable(torre web_main.cpp)
add_dependencies(torre torre_page_fonts torre_page_extras)
target_link_libraries(torre PRIVATE torre_app_lib torre_web torre_warnings)
set(shell "${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html")
set_target_properties(torre PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${TORRE_WEB_OUT}"
                                       LINK_DEPENDS "${shell};${PROJECT_SOURCE_DIR}/assets/rings.json;${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.js.in")
target_link_options(torre PRIVATE
  --shell-file "${shell}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${page_fonts}@/fonts"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  # the page keeps running after main() returns
  -sEXIT_RUNTIME=0
  # Debian packages no HTML minifier; the page is small anyway
  -sMINIFY_HTML=0)
add_custom_command(TARGET torre POST_BUILD
  COMMAND gzip -9 -n -k -f index.html index.js index.wasm index.data
  COMMAND ${CMAKE_COMMAND} -DPAGE=${TORRE_WEB_OUT} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.js.in
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.cmake
  WORKING_DIRECTORY "${TORRE_WEB_OUT}"
  COMMENT "Compressing the page for its server; its service worker")
