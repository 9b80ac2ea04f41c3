# Installing: the program in bin/, its content in share/sitework/content (where the program looks
# for it, beside its own folder), a desktop entry and its icon. `cpack -G DEB` in the build folder
# makes a Debian package of the same files.
include(GNUInstallDirs)
install(TARGETS sitework RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sitework/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/sitework.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/sitework.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sitework)
set(CPACK_PACKAGE_VENDOR "Sitework developers")
set(CPACK_PACKAGE_CONTACT "Sitework developers <sitework@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Construction machines simulator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The shared libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa's drivers, so that the game draws on a machine without a vendor driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
