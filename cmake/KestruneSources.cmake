# SPDX-License-Identifier: GPL-3.0-or-later
# Sources are picked up by folder so that a new file needs no edit here.
# The files directly in a subsystem folder are the core: plain C++ with no Qt
# and no RtMidi. Files in a subsystem's adapters/ folder, and the Qt views,
# adapters and process under src/app/qt/, put the core on real platform pieces.
# The settings file's atomic replacement and temporary files
# (settings/adapters/) are part of the core, with the system's file calls of
# settings/adapters/posix/ or settings/adapters/windows/. The MIDI ports are
# those of midi/adapters/linux/ (the ALSA sequencer and JACK) or of
# midi/adapters/windows/ (WinMM), over what midi/adapters/ holds for both.
# The one-instance claim is that of src/app/qt/adapters/posix/ or of
# src/app/qt/adapters/windows/.
# The socket calls under input/adapters/ and the file calls under
# settings/adapters/ are headers: the build puts the posix/ or the windows/
# folder on the include path.
set(KESTRUNE_CORE_DIRS eventloop threads controls midi model commands transport recording input settings web app)

# The folder of the system's own calls: posix or windows.
function(kestrune_system_folder out)
  if(WIN32)
    set(${out} windows PARENT_SCOPE)
  else()
    set(${out} posix PARENT_SCOPE)
  endif()
endfunction()

function(kestrune_glob_core out)
  set(files)
  foreach(dir ${KESTRUNE_CORE_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_ITEM files ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
  kestrune_system_folder(system)
  file(GLOB settings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/settings/adapters/*.cpp
                                       ${PROJECT_SOURCE_DIR}/src/settings/adapters/${system}/*.cpp)
  list(APPEND files ${settings})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(kestrune_glob_adapters out)
  set(files)
  set(dirs ${KESTRUNE_CORE_DIRS})
  list(REMOVE_ITEM dirs settings)
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/src/${dir}/adapters/*.cpp ${PROJECT_SOURCE_DIR}/src/${dir}/adapters/*.h)
    list(APPEND files ${found})
  endforeach()
  set(qt ${PROJECT_SOURCE_DIR}/src/app/qt)
  foreach(dir views adapters process)
    file(GLOB found CONFIGURE_DEPENDS ${qt}/${dir}/*.cpp ${qt}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  if(NOT WIN32)
    file(GLOB x11 CONFIGURE_DEPENDS ${qt}/adapters/x11/*.cpp ${qt}/adapters/posix/*.cpp)
    list(APPEND files ${x11})
  endif()
  if(WIN32)
    set(ports ${PROJECT_SOURCE_DIR}/src/midi/adapters/windows)
  else()
    set(ports ${PROJECT_SOURCE_DIR}/src/midi/adapters/linux)
  endif()
  file(GLOB midi CONFIGURE_DEPENDS ${ports}/*.cpp ${ports}/*.h)
  list(APPEND files ${midi})
  if(WIN32)
    list(REMOVE_ITEM files ${qt}/process/ProcessEnd.cpp)
    file(GLOB windows CONFIGURE_DEPENDS ${qt}/adapters/windows/*.cpp ${qt}/process/windows/*.cpp)
    list(APPEND files ${windows})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
