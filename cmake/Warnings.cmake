# One place for the warning flags every target of the project gets.
function(refdex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  if(REFDEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A Qt-free library of src/: one folder, one target named refdex_<folder>.
function(refdex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(refdex_${name} STATIC ${ARG_SOURCES})
  target_include_directories(refdex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(refdex_${name} PUBLIC ${ARG_DEPENDS})
  refdex_warnings(refdex_${name})
endfunction()
