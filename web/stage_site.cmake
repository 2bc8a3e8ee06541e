# Stages the site: the page and the game's files from the build, the manifest and icons, the launch
# picture; then web/site.mjs names the version, writes the service worker with the list of every
# file staged here, and the .br / .gz copies beside the files that compress.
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

# The launch picture: the splash's background as plain files, shown by the page before any script
# arrives, in the variants the game would pick from.
load_cache(${BUILD} READ_WITH_PREFIX "" WAVELORN_WEB_ASSETS WAVELORN_WEB_PACK_4X)
set(_launch splashscreen.jpg splashscreen@2x.jpg)
if(WAVELORN_WEB_PACK_4X)
  list(APPEND _launch splashscreen@4x.jpg)
endif()
foreach(f IN LISTS _launch)
  if(EXISTS ${WAVELORN_WEB_ASSETS}/${f})
    configure_file(${WAVELORN_WEB_ASSETS}/${f} ${SITE}/launch/${f} COPYONLY)
  endif()
endforeach()

find_program(NODE NAMES node nodejs REQUIRED)
execute_process(
  COMMAND ${NODE} ${WEB}/site.mjs ${SITE} ${WEB}/sw.js.in --cache ${BUILD}/compressed
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Finishing the site in ${SITE} failed")
endif()
