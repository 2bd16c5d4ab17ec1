# Installation as a desktop program, and the Debian package.
include(GNUInstallDirs)

set(KESTRUNE_APP_ID org.kestrune.Kestrune)
set(KESTRUNE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS kestrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KESTRUNE_PACKAGING}/${KESTRUNE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KESTRUNE_PACKAGING}/kestrune.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KESTRUNE_APP_ID}.svg)
install(FILES ${KESTRUNE_PACKAGING}/${KESTRUNE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_VENDOR "Kestrune")
set(CPACK_PACKAGE_CONTACT "Kestrune maintainers <kestrune@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Remote control for multitrack recorders over MIDI")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6network6, libqt6svg6, qt6-qpa-plugins, librtmidi6, fonts-liberation, fonts-dejavu-core")
include(CPack)

# The installed tree holds the program, its menu entry, icon and metainfo,
# and both validators accept them.
if(KESTRUNE_TESTS)
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND}
                   -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DSTAGE=${PROJECT_BINARY_DIR}/install-check
                   -DAPP_ID=${KESTRUNE_APP_ID}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstallTree.cmake)
  set_tests_properties(install_tree PROPERTIES LABELS unit)
endif()
