# Builds a reference database from the readable list of references.
#   cmake -DCLI=refdexor-cli -DSOURCE=references.txt -DOUTPUT=sample.rdx -P BuildSample.cmake
# The database is written beside OUTPUT first and renamed at the end, so a failed
# build never leaves half a sample behind.

cmake_minimum_required(VERSION 3.25)

foreach(variable CLI SOURCE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "BuildSample.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${SOURCE}" content)
if(content MATCHES "[][;]")
  message(FATAL_ERROR "${SOURCE}: values may not hold \";\", \"[\" or \"]\"")
endif()
string(REPLACE "\r" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}\n")

set(options authors title journal year volume issue pages editor publisher city abstract)
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")
set(arguments "")
set(number 0)

function(add_reference)
  execute_process(COMMAND "${CLI}" add "${partial}" ${arguments}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE}: reference ${number}: ${error}")
  endif()
endfunction()

foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^#")
    continue()
  endif()
  if(line STREQUAL "")
    if(arguments)
      math(EXPR number "${number} + 1")
      add_reference()
      set(arguments "")
    endif()
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z]+): *(.*)$")
    message(FATAL_ERROR "${SOURCE}: not a \"Field: value\" line: ${line}")
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}" field)
  set(value "${CMAKE_MATCH_2}")
  if(field STREQUAL "book")
    # A book without editor carries a single blank as its editor.
    list(APPEND arguments "--editor= ")
  elseif(field IN_LIST options)
    list(APPEND arguments "--${field}=${value}")
  else()
    message(FATAL_ERROR "${SOURCE}: unknown field ${CMAKE_MATCH_1}")
  endif()
endforeach()

file(RENAME "${partial}" "${OUTPUT}")
message(STATUS "${OUTPUT}: ${number} references")
