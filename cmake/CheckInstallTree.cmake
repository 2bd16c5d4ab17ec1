# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR and checks the installed tree:
#   cmake -DBUILD_DIR=<build> -DSTAGE=<scratch> -DAPP_ID=<id> -DLIBDIR=<lib dir> -P CheckInstallTree.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()

set(root ${STAGE}/usr)
set(desktop ${root}/share/applications/${APP_ID}.desktop)
set(icon ${root}/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
set(metainfo ${root}/share/metainfo/${APP_ID}.metainfo.xml)
set(docdir ${root}/share/doc/kestrune)
set(docs ${root}/share/man/man1/kestrune.1.gz ${docdir}/copyright ${docdir}/changelog.gz
         ${docdir}/guide.html)
foreach(f ${root}/bin/kestrune ${root}/${LIBDIR}/kestrune/kestrune-web.so ${desktop} ${icon} ${metainfo} ${docs})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The guide opens from its file: every picture it shows is beside it.
file(READ ${docdir}/guide.html guide)
string(REGEX MATCHALL "<img src=\"[^\"]*\"" images "${guide}")
if(images STREQUAL "")
  message(FATAL_ERROR "the installed guide shows no picture")
endif()
foreach(image ${images})
  string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" picture "${image}")
  if(NOT EXISTS ${docdir}/${picture})
    message(FATAL_ERROR "the guide shows ${picture}, which is not installed beside it")
  endif()
endforeach()

file(STRINGS ${desktop} icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "the menu entry names the icon '${icon_line}', not ${APP_ID}")
endif()

execute_process(COMMAND desktop-file-validate ${desktop}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
execute_process(COMMAND appstreamcli validate --pedantic --no-net ${metainfo}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
