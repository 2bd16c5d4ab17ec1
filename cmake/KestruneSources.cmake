# Sources are picked up by folder so that a new file needs no edit here.
# The files directly in a subsystem folder are the core: plain C++ with no Qt
# and no RtMidi. Files in a subsystem's adapters/ folder, and the Qt views in
# src/app/qt/, are the adapters that put the core on real platform pieces.
set(KESTRUNE_CORE_DIRS controls midi transport recording input settings app)

function(kestrune_glob_core out)
  set(files)
  foreach(dir ${KESTRUNE_CORE_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_ITEM files ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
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
    ${PROJECT_SOURCE_DIR}/src/app/qt/*.cpp ${PROJECT_SOURCE_DIR}/src/app/qt/*.h
    ${PROJECT_SOURCE_DIR}/src/app/qt/*.qrc)
  list(APPEND files ${views})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
