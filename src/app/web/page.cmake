# The browser page: index.html with its .js, .wasm and .data (the assets and the fonts)
# in TORRE_WEB_OUT, served as they are.
set(TORRE_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page goes")
set(page_fonts "${CMAKE_CURRENT_BINARY_DIR}/page-fonts")
torre_page_fonts(torre_page_fonts "${page_fonts}")

add_executable(torre web_main.cpp)
add_dependencies(torre torre_page_fonts)
target_link_libraries(torre PRIVATE torre_app_lib torre_web torre_warnings)
set(shell "${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html")
set_target_properties(torre PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${TORRE_WEB_OUT}"
                                       LINK_DEPENDS "${shell};${PROJECT_SOURCE_DIR}/assets/rings.json")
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
