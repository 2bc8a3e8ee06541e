# Stages the site: the page and the game's files from the build, the manifest and icons, and a
# service worker that lists every file under a name made from their contents.
# Run with -DBUILD=<build dir> -DSITE=<site dir> -DWEB=<web source dir>.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

configure_file(${BUILD}/wavelorn.html ${SITE}/index.html COPYONLY)
foreach(f wavelorn.js wavelorn.wasm wavelorn.data wavelorn.data.js)
  configure_file(${BUILD}/${f} ${SITE}/${f} COPYONLY)
endforeach()
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)

# The icons web/make_icons.mjs drew for the home screen and the loading cover.
foreach(size 180 192 512 maskable-512)
  configure_file(${BUILD}/icons/icon-${size}.png ${SITE}/icon-${size}.png COPYONLY)
endforeach()

file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(digest "")
set(listed "'./'")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f}:${h};")
  string(APPEND listed ", '${f}'")
endforeach()
string(SHA256 id "${digest}")
string(SUBSTRING ${id} 0 16 BUILD_ID)
set(FILES ${listed})
configure_file(${WEB}/sw.js.in ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/build-id.txt "${BUILD_ID}\n")
message(STATUS "Site ${BUILD_ID} staged in ${SITE}")
