# SPDX-License-Identifier: GPL-3.0-or-later
# Installation as a desktop program, and the Debian package
# (packaging/build-deb builds it with Debian's compiler flags).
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

# The manual page and the changelog, compressed as Debian keeps them: at the
# highest level, without a name or a time stamp, so that builds are alike.
set(kestrune_compressed)
foreach(file kestrune.1 changelog)
  set(copy ${PROJECT_BINARY_DIR}/packaging/${file})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${KESTRUNE_PACKAGING}/${file} ${copy}
                     COMMAND gzip -9nf ${copy}
                     DEPENDS ${KESTRUNE_PACKAGING}/${file} VERBATIM)
  list(APPEND kestrune_compressed ${copy}.gz)
endforeach()
# The program's target makes them too, so that an installation from a build
# of the program alone (scripts/run) finds them.
add_custom_target(kestrune_docs DEPENDS ${kestrune_compressed})
add_dependencies(kestrune kestrune_docs)
install(FILES ${PROJECT_BINARY_DIR}/packaging/kestrune.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${KESTRUNE_PACKAGING}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The operator's guide, its HTML with the pictures it shows; F1 finds it
# there from the program's folder, and --help names it.
install(DIRECTORY ${KESTRUNE_GUIDE_DIR}/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(RELATIVE_PATH guide_dir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR})
target_compile_definitions(kestrune_adapters PRIVATE KESTRUNE_GUIDE_DIR="${guide_dir}"
                           KESTRUNE_GUIDE="${CMAKE_INSTALL_FULL_DOCDIR}/guide.html")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_VENDOR "Kestrune")
set(CPACK_PACKAGE_CONTACT "Kestrune Developers <developers@kestrune.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "remote control for multitrack recorders over MIDI")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrune is a small window that drives digital multitrack recorders
through MIDI Machine Control: one 24-track hard-disk recorder or three
8-track machines.

It offers the transport, record arming of 24 tracks, the record-mode
switches and seven locate memories, shows the time code that the recorder
sends back, and lights its buttons from the recorder's state. Its MIDI
ports are those of the ALSA sequencer and of a JACK server, PipeWire's
included. It can also be driven from the numeric keypad, from an
infrared remote through a local LIRC server, and from phones on the
studio network through its web remote, once that is turned on.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kestrune.org/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries come from the binary's own needs; these it loads or uses
# without linking them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
# A JACK server for the JACK ports, and the event server of the remote.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd2 | pipewire-jack, lirc")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installed tree holds the program, its menu entry, icon and metainfo,
# and both validators accept them.
if(KESTRUNE_TESTS)
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND}
                   -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DSTAGE=${PROJECT_BINARY_DIR}/install-check
                   -DAPP_ID=${KESTRUNE_APP_ID}
                   -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstallTree.cmake)
  set_tests_properties(install_tree PROPERTIES LABELS unit)
endif()
