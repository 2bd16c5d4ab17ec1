# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the operator's guide a page that opens from a file: docs/guide.md
# through cmark-gfm (GitHub's Markdown, tables included), with a title, a
# small stylesheet inline and the pictures it shows copied beside it, so
# that the folder is the guide whole wherever it is put.
#   cmake -DCMARK=<cmark-gfm> -DGUIDE=<docs/guide.md> -DOUT=<folder> -P GuideHtml.cmake
execute_process(COMMAND ${CMARK} --extension table ${GUIDE}
                RESULT_VARIABLE result OUTPUT_VARIABLE body ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CMARK} failed on ${GUIDE}: ${error}")
endif()
if(NOT body MATCHES "<h1>([^<]+)</h1>")
  message(FATAL_ERROR "${GUIDE} has no title heading")
endif()
set(title ${CMAKE_MATCH_1})

# The folder holds this guide alone: a picture the guide no longer shows
# does not stay to be installed.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
get_filename_component(docs ${GUIDE} DIRECTORY)
string(REGEX MATCHALL "<img src=\"[^\"]*\"" images "${body}")
foreach(image ${images})
  string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" picture "${image}")
  if(picture MATCHES "[/\\:]" OR NOT EXISTS ${docs}/${picture})
    message(FATAL_ERROR "${GUIDE} shows ${picture}, which is no picture in ${docs}")
  endif()
  file(COPY ${docs}/${picture} DESTINATION ${OUT})
endforeach()

file(WRITE ${OUT}/guide.html "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
:root { color-scheme: light dark; }
body { max-width: 48em; margin: 0 auto; padding: 1em 1.5em 3em; font: 16px/1.5 sans-serif; }
img { max-width: 100%; height: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #8888; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
code, pre { font-family: monospace; font-size: 0.95em; }
pre { padding: 0.5em 1em; background: #8882; overflow-x: auto; }
</style>
</head>
<body>
${body}</body>
</html>
")
