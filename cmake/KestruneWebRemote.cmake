# SPDX-License-Identifier: GPL-3.0-or-later
# The web remote's server: a module of its own (kestrune-web), which the
# program loads the first time the remote is turned on, so that a run
# without the remote carries none of its code. It holds Boost.Beast and
# Boost.Asio, used header-only, the page, one HTML file compiled in as a
# string, and the pieces of the core it uses. The program finds it beside
# itself (the build tree, Windows) or, installed, in its own folder of the
# library directory.
function(kestrune_web_remote program_library)
  set(server ${PROJECT_SOURCE_DIR}/src/web/adapters/server)
  add_library(kestrune_web_server MODULE ${KESTRUNE_WEB_SERVER_SOURCES})
  set_target_properties(kestrune_web_server PROPERTIES
    PREFIX "" OUTPUT_NAME kestrune-web CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_libraries(kestrune_web_server PRIVATE kestrune_core)
  # The core goes into the module as well as into the program.
  set_target_properties(kestrune_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

  set(page ${server}/RemotePage.html)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
  file(READ ${page} KESTRUNE_REMOTE_PAGE)
  set(generated ${PROJECT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/web/RemotePageText.h
    CONTENT "// The web remote's page, one HTML file with its styles and script inline, so\n// that a phone needs nothing from elsewhere. Made by the build from\n// src/web/adapters/server/RemotePage.html.\n#pragma once\n#include <string_view>\ninline constexpr std::string_view RemotePageText = R\"page(@KESTRUNE_REMOTE_PAGE@)page\";\n"
    @ONLY)
  target_include_directories(kestrune_web_server PRIVATE ${generated})
  if(WIN32)
    # The cross compiler takes Boost from the machine's headers, through a
    # folder that holds them alone, so that no other header of the machine
    # comes before mingw's own.
    set(boost ${PROJECT_BINARY_DIR}/boost-headers)
    file(MAKE_DIRECTORY ${boost})
    file(CREATE_LINK /usr/include/boost ${boost}/boost SYMBOLIC)
    target_include_directories(kestrune_web_server SYSTEM PRIVATE ${boost})
    target_compile_definitions(kestrune_web_server PRIVATE _WIN32_WINNT=0x0A00)
    target_link_libraries(kestrune_web_server PRIVATE ws2_32 mswsock)
    # The program draws the pairing codes and tokens from BCryptGenRandom.
    target_link_libraries(${program_library} PUBLIC bcrypt)
  else()
    find_package(Threads REQUIRED)
    target_link_libraries(kestrune_web_server PRIVATE Threads::Threads)
    include(GNUInstallDirs)
    install(TARGETS kestrune_web_server LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kestrune)
    file(RELATIVE_PATH module_dir ${CMAKE_INSTALL_FULL_BINDIR}
         ${CMAKE_INSTALL_FULL_LIBDIR}/kestrune)
    target_compile_definitions(${program_library} PRIVATE KESTRUNE_WEB_MODULE_DIR="${module_dir}")
  endif()

  target_compile_definitions(${program_library}
    PRIVATE KESTRUNE_WEB_MODULE="$<TARGET_FILE_NAME:kestrune_web_server>")
  add_dependencies(${program_library} kestrune_web_server)
endfunction()
