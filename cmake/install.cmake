# Installation: the game, its assets and fonts, a desktop entry with icons, AppStream metadata,
# and a .deb through CPack. The game finds its assets next to the binary in the build tree and
# in <prefix>/share/wavelorn/assets when installed.
include(GNUInstallDirs)

install(TARGETS wavelorn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WAVELORN_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wavelorn/assets
        PATTERN "*.tmp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/wavelorn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/com.wavelorn.Wavelorn.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256 512)
  install(FILES ${WAVELORN_ASSET_DIR}/icons/wavelorn-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME wavelorn.png OPTIONAL)
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "wavelorn")
set(CPACK_PACKAGE_VENDOR "Wavelorn")
set(CPACK_PACKAGE_CONTACT "Wavelorn team <team@wavelorn-games.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Picture puzzles under the sea for young children")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Picture puzzles under the sea for young children
 Twelve underwater pictures wait with their pieces missing. Children drag each piece
 from the tray onto its outline; a finished picture comes to life with applause and
 bubbles to pop.")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The package carries the game, not its debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so the linker's list of dependencies does not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
