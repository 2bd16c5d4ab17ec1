# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon as raster pictures rendered from packaging/kestrune.svg
# at build time, so that the window needs no SVG support to show it.
find_program(KESTRUNE_RSVG rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KESTRUNE_ICON_DIR ${PROJECT_BINARY_DIR}/icon)
set(KESTRUNE_SVG ${PROJECT_SOURCE_DIR}/packaging/kestrune.svg)

# Renders the icon at each of the given sizes into
# KESTRUNE_ICON_DIR/kestrune-SIZE.png; the files go to OUT.
function(kestrune_icon_pngs out)
  set(pngs)
  foreach(size ${ARGN})
    set(png ${KESTRUNE_ICON_DIR}/kestrune-${size}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRUNE_ICON_DIR}
                       COMMAND ${KESTRUNE_RSVG} -w ${size} -h ${size} -o ${png} ${KESTRUNE_SVG}
                       DEPENDS ${KESTRUNE_SVG} VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${out} ${pngs} PARENT_SCOPE)
endfunction()

# The resource bundle "Resources" with the window icon's pixels at each of
# the given sizes, as raw RGBA rows in :/kestrune/icon/SIZE; OUT gets the
# bundle and the files it holds, for the sources.
function(kestrune_icon_resources out)
  kestrune_icon_pngs(pngs ${ARGN})
  set(qrc ${KESTRUNE_ICON_DIR}/Resources.qrc)
  set(files)
  set(entries)
  foreach(size ${ARGN})
    set(png ${KESTRUNE_ICON_DIR}/kestrune-${size}.png)
    set(rgba ${KESTRUNE_ICON_DIR}/kestrune-${size}.rgba)
    add_custom_command(OUTPUT ${rgba}
                       COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/icon-pixels.py ${png} ${rgba}
                       DEPENDS ${png} ${PROJECT_SOURCE_DIR}/cmake/icon-pixels.py VERBATIM)
    list(APPEND files ${rgba})
    string(APPEND entries "    <file alias=\"icon/${size}\">kestrune-${size}.rgba</file>\n")
  endforeach()
  file(WRITE ${qrc}.in "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/kestrune\">\n"
                       "${entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  # Compressed with zlib, which the program has loaded anyway, rather than
  # Qt's default zstd, whose code would be loaded for these alone.
  set_source_files_properties(${qrc} PROPERTIES AUTORCC_OPTIONS "--compress-algo;zlib")
  set(${out} ${qrc} ${files} PARENT_SCOPE)
endfunction()
