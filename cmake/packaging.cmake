# Installation (cmake --install) and the Debian package (cpack -G DEB): the game, its
# assets next to it under share/torre, the menu entry and the icon.
include(GNUInstallDirs)

install(TARGETS torre RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torre/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/torre.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TORRE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torre)
set(CPACK_PACKAGE_VENDOR "The Torre developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-finger arcade game: turn the tower, drop the ball through the gaps")
set(CPACK_PACKAGE_INSTALL_DIRECTORY torre)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Torre developers <torre@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Libraries from what the binary links; the fonts it finds through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
