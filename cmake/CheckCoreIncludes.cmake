# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Fails for a file of the core that reaches past the standard library. The
# core is every .cpp and .h under src/ outside the adapters/ folders, app/qt/
# and app/main.cpp; it includes the C++ standard library's headers and the
# core's own, and nothing of app/ unless it is in app/ itself. The list
# KESTRUNE_CORE_SOURCES (cmake/KestruneSources.cmake) holds exactly these.
#   cmake -DSOURCE_DIR=<tree> -DLISTS=<build>/source-lists.txt -P CheckCoreIncludes.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(core)
foreach(file IN LISTS files)
  if(NOT file MATCHES "(^|/)adapters/" AND NOT file MATCHES "^app/qt/" AND NOT file STREQUAL "app/main.cpp")
    list(APPEND core ${file})
  endif()
endforeach()

set(problems)
foreach(file IN LISTS core)
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<([^>]*)>")
      set(included ${CMAKE_MATCH_1})
      # The standard library's headers are lower-case names with no dot or folder.
      if(NOT included MATCHES "^[a-z_]+$")
        list(APPEND problems "src/${file}: <${included}> is not the standard library's")
      endif()
    elseif(line MATCHES "\"([^\"]*)\"")
      set(included ${CMAKE_MATCH_1})
      if(included MATCHES "(^|/)adapters/" OR included MATCHES "^app/qt/" OR NOT included MATCHES "/")
        list(APPEND problems "src/${file}: \"${included}\" is not a header of the core")
      elseif(included MATCHES "^app/" AND NOT file MATCHES "^app/")
        list(APPEND problems "src/${file}: \"${included}\" is of app/")
      endif()
    else()
      list(APPEND problems "src/${file}: an include this check cannot read: ${line}")
    endif()
  endforeach()
endforeach()

# The core's list and the core's folders hold the same files.
file(STRINGS ${LISTS} entries REGEX "\\|KESTRUNE_CORE_SOURCES\\|")
set(listed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^src/([^|]*)\\|.*" "\\1" file "${entry}")
  list(APPEND listed ${file})
  if(NOT file IN_LIST core)
    list(APPEND problems "src/${file} is in KESTRUNE_CORE_SOURCES but is no file of the core")
  endif()
endforeach()
foreach(file IN LISTS core)
  if(NOT file IN_LIST listed)
    list(APPEND problems "src/${file} is of the core but not in KESTRUNE_CORE_SOURCES")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH core count)
message(STATUS "the ${count} files of the core include the standard library and the core")
