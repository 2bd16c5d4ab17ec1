# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Fails for a source that no target's list holds, so that it is not left
# unbuilt without a word, and for a listed file that is not there (a list of
# the other system's build names it too).
#   cmake -DSOURCE_DIR=<tree> -DLISTS=<build>/source-lists.txt -P CheckSourceLists.cmake
# The sources are every .cpp and .h under src/, every *_test.cpp under tests/
# and every .cpp of bench/. The lists are what kestrune_source_list recorded
# (cmake/KestruneSources.cmake), one "file|list|where" a line.
file(STRINGS ${LISTS} entries)
set(listed)
set(problems)
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 file)
  list(APPEND listed ${file})
  if(NOT EXISTS ${SOURCE_DIR}/${file})
    list(GET fields 1 name)
    list(GET fields 2 where)
    list(APPEND problems "${file} is in ${name} (${where}) but is not there")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tests/*_test.cpp)
file(GLOB bench RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/bench/*.cpp)
list(APPEND sources ${bench})
list(SORT sources)

# The list that holds most of the files of the unlisted one's folder; when
# it holds none, of that folder's subfolders; else the same a folder higher.
function(list_for file out)
  get_filename_component(folder ${file} DIRECTORY)
  while(folder)
    foreach(pattern "^${folder}/[^/]*$" "^${folder}/")
      set(best "")
      set(best_count 0)
      foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 listed_file)
        if(listed_file MATCHES "${pattern}")
          list(GET fields 1 name)
          list(GET fields 2 where)
          set(key "${name} in ${where}")
          string(MAKE_C_IDENTIFIER "${pattern}${key}" id)
          math(EXPR count_${id} "${count_${id}}+1")
          if(count_${id} GREATER best_count)
            set(best_count ${count_${id}})
            set(best "${key}")
          endif()
        endif()
      endforeach()
      if(best)
        set(${out} "${best}, with the other files of ${folder}/" PARENT_SCOPE)
        return()
      endif()
    endforeach()
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  set(${out} "the list of the target that builds it" PARENT_SCOPE)
endfunction()

foreach(file IN LISTS sources)
  if(NOT file IN_LIST listed)
    list_for(${file} where)
    list(APPEND problems "${file} is in no source list: add it to ${where}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH sources count)
message(STATUS "every one of the ${count} sources is in a list")
