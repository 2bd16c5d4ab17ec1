# SPDX-License-Identifier: GPL-3.0-or-later
# The web remote's server: Boost.Beast and Boost.Asio, used header-only, and
# its page, one HTML file compiled in as a string.
function(kestrune_web_remote target)
  set(page ${PROJECT_SOURCE_DIR}/src/web/adapters/RemotePage.html)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
  file(READ ${page} KESTRUNE_REMOTE_PAGE)
  set(generated ${PROJECT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/web/RemotePageText.h
    CONTENT "// Made by the build from src/web/adapters/RemotePage.html.\n#pragma once\n#include <string_view>\ninline constexpr std::string_view RemotePageText = R\"page(@KESTRUNE_REMOTE_PAGE@)page\";\n"
    @ONLY)
  target_include_directories(${target} PRIVATE ${generated})
  if(WIN32)
    # The cross compiler takes Boost from the machine's headers, through a
    # folder that holds them alone, so that no other header of the machine
    # comes before mingw's own.
    set(boost ${PROJECT_BINARY_DIR}/boost-headers)
    file(MAKE_DIRECTORY ${boost})
    file(CREATE_LINK /usr/include/boost ${boost}/boost SYMBOLIC)
    target_include_directories(${target} SYSTEM PRIVATE ${boost})
    target_compile_definitions(${target} PRIVATE _WIN32_WINNT=0x0A00)
    target_link_libraries(${target} PUBLIC ws2_32 mswsock bcrypt)
  else()
    find_package(Threads REQUIRED)
    target_link_libraries(${target} PUBLIC Threads::Threads)
  endif()
endfunction()
