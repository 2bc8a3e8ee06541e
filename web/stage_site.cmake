# Stages the site: the page and the game's files from the build, the manifest and icons, the
# pictures, sounds and fonts; then web/site.mjs names the version, writes the service worker with the list of every
# file staged here, and the .br / .gz copies beside the files that compress.
# Run with -DBUILD=<build dir> -DSITE=<site dir> -DWEB=<web source dir>.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

# The page, with the build's list of the files it fetches before the game has started.
file(READ ${BUILD}/wavelorn.html page)
file(READ ${BUILD}/start-files.json start_files)
string(STRIP "${start_files}" start_files)
string(REPLACE "@START_FILES@" "${start_files}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
foreach(f wavelorn.js wavelorn.wasm wavelorn.data wavelorn.data.js)
  configure_file(${BUILD}/${f} ${SITE}/${f} COPYONLY)
endforeach()
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)

# The icons web/make_icons.mjs drew for the home screen and the loading cover.
foreach(size 180 192 512 maskable-512)
  configure_file(${BUILD}/icons/icon-${size}.png ${SITE}/icon-${size}.png COPYONLY)
endforeach()

# The pictures, sounds and fonts the page fetches one by one, with their list. They are staged
# before the service worker's list is made, so that it names them too. The launch picture the
# page shows before any script is the splash's own background among them, so that the game's
# loader finds it already fetched.
if(EXISTS ${BUILD}/site-assets/catalogue.json)
  file(COPY ${BUILD}/site-assets/assets DESTINATION ${SITE})
  configure_file(${BUILD}/site-assets/catalogue.json ${SITE}/assets.json COPYONLY)
endif()

find_program(NODE NAMES node nodejs REQUIRED)
execute_process(
  COMMAND ${NODE} ${WEB}/site.mjs ${SITE} ${WEB}/sw.js.in --cache ${BUILD}/compressed
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Finishing the site in ${SITE} failed")
endif()
