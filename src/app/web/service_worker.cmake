# Writes the page's service worker with a cache named by the build: a digest of the
# files it keeps, so that any change to the page is a new cache.
#   cmake -DPAGE=DIR -DTEMPLATE=service_worker.js.in -P service_worker.cmake
set(files index.html index.js index.wasm index.data manifest.webmanifest favicon.png icon-192.png icon-512.png
          icon-maskable-512.png)
set(digests "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${PAGE}/${file}")
    message(FATAL_ERROR "service_worker.cmake: ${PAGE}/${file} is missing")
  endif()
  file(SHA256 "${PAGE}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 TORRE_BUILD_ID)
configure_file("${TEMPLATE}" "${PAGE}/service_worker.js" @ONLY)
