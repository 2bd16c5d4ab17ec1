# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 GCC, the
# variant with POSIX threads (std::thread and std::mutex need it).
# KESTRUNE_WINDOWS_PREFIX names the folder that holds Qt, GoogleTest and
# RtMidi built for Windows; without it only the toolchain is set up, which
# is how those libraries themselves are built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRUNE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRUNE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRUNE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRUNE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KESTRUNE_MINGW_TRIPLET})
if(DEFINED ENV{KESTRUNE_WINDOWS_PREFIX})
  set(KESTRUNE_WINDOWS_PREFIX $ENV{KESTRUNE_WINDOWS_PREFIX})
endif()
if(KESTRUNE_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${KESTRUNE_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${KESTRUNE_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
