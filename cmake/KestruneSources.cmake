# SPDX-License-Identifier: GPL-3.0-or-later
# Sources are picked up by folder so that a new file needs no edit here.
# The files directly in a subsystem folder are the core: plain C++ with no Qt
# and no RtMidi. Files in a subsystem's adapters/ folder, and the Qt views in
# src/app/qt/, are the adapters that put the core on real platform pieces.
# The Windows build swaps the POSIX settings file and its temporary files
# for the ones in settings/adapters/windows/ and the RtMidi and JACK ports
# for the WinMM ones in midi/adapters/windows/. The socket calls under
# input/adapters/ are headers: the build puts input/adapters/posix/ or
# input/adapters/windows/ on the include path.
set(KESTRUNE_CORE_DIRS controls midi transport recording input settings app)

function(kestrune_glob_core out)
  set(files)
  foreach(dir ${KESTRUNE_CORE_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_ITEM files ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
  if(WIN32)
    list(REMOVE_ITEM files ${PROJECT_SOURCE_DIR}/src/settings/AtomicFile.cpp
                           ${PROJECT_SOURCE_DIR}/src/settings/SettingsPath.cpp
                           ${PROJECT_SOURCE_DIR}/src/settings/TemporaryFiles.cpp)
    file(GLOB windows CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/settings/adapters/windows/*.cpp)
    list(APPEND files ${windows})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(kestrune_glob_adapters out)
  set(files)
  foreach(dir ${KESTRUNE_CORE_DIRS})
    file(GLOB found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/src/${dir}/adapters/*.cpp ${PROJECT_SOURCE_DIR}/src/${dir}/adapters/*.h)
    list(APPEND files ${found})
  endforeach()
  file(GLOB views CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/app/qt/*.cpp ${PROJECT_SOURCE_DIR}/src/app/qt/*.h)
  list(APPEND files ${views})
  if(WIN32)
    set(adapters ${PROJECT_SOURCE_DIR}/src/midi/adapters)
    file(GLOB jack ${adapters}/Jack*)
    list(REMOVE_ITEM files ${jack} ${adapters}/RtMidiSystem.cpp ${adapters}/RtMidiSystem.h
                           ${adapters}/AlsaAnnounceWatch.cpp ${adapters}/AlsaAnnounceWatch.h
                           ${adapters}/RtMidiConnections.cpp ${adapters}/RtMidiConnections.h
                           ${PROJECT_SOURCE_DIR}/src/app/qt/X11FrameExtents.cpp
                           ${PROJECT_SOURCE_DIR}/src/app/qt/ProcessEnd.cpp)
    file(GLOB windows CONFIGURE_DEPENDS ${adapters}/windows/*.cpp ${adapters}/windows/*.h
                                        ${adapters}/winmm/*.h
                                        ${PROJECT_SOURCE_DIR}/src/app/qt/windows/*.cpp)
    list(APPEND files ${windows})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
