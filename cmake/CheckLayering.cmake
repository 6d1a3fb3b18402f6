# Checks the layering of src: every `#include "X/..."` of a folder must name a folder
# whose library the folder's own library links (itself included).
#   cmake -DSOURCE_DIR=<src> -DLAYERS=<file> -P CheckLayering.cmake
# LAYERS sets REFDEX_FOLDERS (each folder of src that is a library, "gui/chrome"
# included) and REFDEX_ALLOWED_<folder> for each, with "/" written as "_".
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

set(stray "")
foreach(folder IN LISTS REFDEX_FOLDERS)
  string(REPLACE "/" "_" key "${folder}")
  set(allowed ${REFDEX_ALLOWED_${key}})
  file(GLOB files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([^\"]+)\"" quoted "${line}")
      set(header "${CMAKE_MATCH_1}")
      # A library's subfolders (formats/nlm) are part of it; gui/chrome is a library of its own.
      string(REGEX MATCH "^(gui/chrome|[^/]+)/" header_folder "${header}")
      string(REGEX REPLACE "/$" "" header_folder "${header_folder}")
      if(header_folder STREQUAL "" OR header_folder IN_LIST allowed)
        continue()
      endif()
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      list(APPEND stray "${shown} includes ${header}, but ${folder} does not link ${header_folder}")
    endforeach()
  endforeach()
endforeach()

if(stray)
  list(JOIN stray "\n  " report)
  message(FATAL_ERROR "Includes across the layering:\n  ${report}")
endif()
list(LENGTH REFDEX_FOLDERS count)
message(STATUS "The includes of ${count} folders keep to the libraries they link")
