# Builds a style file from the readable style source by appending one style after
# another with refdexor-cli style-add.
#   cmake -DCLI=refdexor-cli -DSOURCE=starter-styles.txt -DOUTPUT=refdexg.sty -P BuildStyles.cmake
# The file is built beside the target and renamed over it at the end, so a failed
# build never leaves a half-filled style file.

file(READ "${SOURCE}" text)
# Semicolons inside values must not split the list of lines.
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")

# Appends the style whose options `arguments` holds (read here, not passed: passing
# a list to a function would undo the escaping of its semicolons).
function(add_style)
  if(NOT arguments)
    return()
  endif()
  execute_process(COMMAND "${CLI}" style-add --style-file "${partial}" ${arguments}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "${SOURCE}: style-add ${arguments} failed: ${error}")
  endif()
endfunction()

set(arguments "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z-]+): (.*)$")
    message(FATAL_ERROR "${SOURCE}: not a \"key: value\" line: ${line}")
  endif()
  set(key "${CMAKE_MATCH_1}")
  set(value "${CMAKE_MATCH_2}")
  if(value MATCHES "^\"(.*)\"$")
    set(value "${CMAKE_MATCH_1}")
  endif()
  string(REPLACE ";" "\\;" value "${value}")
  if(key STREQUAL "name")
    add_style()
    set(arguments "")
  endif()
  list(APPEND arguments "--${key}" "${value}")
endforeach()
add_style()

file(RENAME "${partial}" "${OUTPUT}")
