# SPDX-License-Identifier: GPL-3.0-or-later
# The operator's guide as HTML, made at build time into doc/ of the build
# tree, beside the program, where F1 finds it when the program runs from
# there; the installation and the Windows folder take that doc/ whole.
find_program(KESTRUNE_CMARK cmark-gfm REQUIRED)

set(KESTRUNE_GUIDE_DIR ${PROJECT_BINARY_DIR}/doc)

# The program's target builds the guide with it.
function(kestrune_guide program)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
  set(script ${PROJECT_SOURCE_DIR}/cmake/GuideHtml.cmake)
  add_custom_command(OUTPUT ${KESTRUNE_GUIDE_DIR}/guide.html
                     COMMAND ${CMAKE_COMMAND} -DCMARK=${KESTRUNE_CMARK}
                             -DGUIDE=${PROJECT_SOURCE_DIR}/docs/guide.md
                             -DOUT=${KESTRUNE_GUIDE_DIR} -P ${script}
                     DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide.md ${pictures} ${script} VERBATIM)
  add_custom_target(kestrune_guide DEPENDS ${KESTRUNE_GUIDE_DIR}/guide.html)
  add_dependencies(${program} kestrune_guide)
endfunction()
