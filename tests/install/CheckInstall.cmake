# cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DAPP_ID=<the desktop's name of the
#       program> -DCHECK_ICON=<icon checker>
#       -DPICTURE=<the 128-pixel icon> -DDBUS_RUN_SESSION=<dbus-run-session>
#       -DUNDER_TEST=<the tests' copy of the program> -DTEST_SWITCHES=<TestSwitches.sh>
#       -P CheckInstall.cmake
# Installs into WORK/prefix and checks the installed files, the scalable icon, --help and --version
# of both programs (no display needed, no file made), and that the installed program
# has none of the switches of the tests' copy; that a call of the program's name on the
# session bus starts the installed program (BusActivation.sh). The desktop's validators
# read the tree it leaves (ValidateDesktopFiles.cmake).

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command; fails unless it exits with 0. The output lands in `out`.
function(run_ok out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    fail("${ARGN}: status ${status}\n${output}${errors}")
  endif()
  set(${out} "${output}${errors}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
run_ok(ignored ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

set(expected bin/refdexor bin/refdexor-cli share/refdexor/refdexg.sty share/applications/${APP_ID}.desktop
    share/mime/packages/${APP_ID}.xml share/metainfo/${APP_ID}.metainfo.xml share/man/man1/refdexor.1
    share/man/man1/refdexor-cli.1 share/bash-completion/completions/refdexor-cli
    share/dbus-1/interfaces/org.refdexor.Refdexor.Exchange.xml share/dbus-1/services/org.refdexor.Refdexor.service
    share/refdexor/refdexor.oxt share/refdexor/screenshots/main.png share/refdexor/screenshots/project.png
    share/refdexor/screenshots/refdexview.png)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(APPEND expected share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    fail("not installed: ${file}")
  endif()
endforeach()

# The session bus starts the installed program, where it is installed, for a call of its name.
file(READ ${prefix}/share/dbus-1/services/org.refdexor.Refdexor.service service)
if(NOT service MATCHES "\nName=org\\.refdexor\\.Refdexor\n" OR NOT service MATCHES "exec ${prefix}/bin/refdexor'")
  fail("the bus's entry does not start ${prefix}/bin/refdexor:\n${service}")
endif()

# ... and does: a call of its name on a bus that reads the installed entries starts it.
run_ok(report bash ${CMAKE_CURRENT_LIST_DIR}/BusActivation.sh ${prefix} ${WORK}/bus)

run_ok(report ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${CHECK_ICON}
       ${prefix}/share/icons/hicolor/scalable/apps/${APP_ID}.svg ${PICTURE})

# --help and --version answer without a display and leave the folder as it was.
set(empty ${WORK}/empty)
file(MAKE_DIRECTORY ${empty})
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    HOME=${empty})
foreach(program refdexor refdexor-cli)
  execute_process(COMMAND ${no_display} ${prefix}/bin/${program} --version WORKING_DIRECTORY ${empty}
                  RESULT_VARIABLE status OUTPUT_VARIABLE version)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^${program} [0-9]+\\.[0-9]+\n$")
    fail("${program} --version: status ${status}, output '${version}'")
  endif()
  execute_process(COMMAND ${no_display} ${prefix}/bin/${program} --help WORKING_DIRECTORY ${empty}
                  RESULT_VARIABLE status OUTPUT_VARIABLE help)
  if(NOT status EQUAL 0 OR NOT help MATCHES "--help")
    fail("${program} --help: status ${status}, output '${help}'")
  endif()
endforeach()
if(NOT help MATCHES "import")
  fail("refdexor-cli --help names no verbs: ${help}")
endif()
file(GLOB_RECURSE left ${empty}/* ${empty}/.*)
if(left)
  fail("--help or --version made files: ${left}")
endif()

# The switches of a run without a user: the tests' copy honours them (so the check can see
# them work), the installed program behaves as if they were not there.
set(starter_styles ${prefix}/share/refdexor/refdexg.sty)
foreach(run "${UNDER_TEST};honoured" "${prefix}/bin/refdexor;ignored")
  list(GET run 0 program)
  list(GET run 1 expected)
  execute_process(COMMAND ${DBUS_RUN_SESSION} -- bash ${TEST_SWITCHES} ${program} ${starter_styles} ${expected}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    fail("the switches of the tests' copy, ${expected} by ${program}: status ${status}\n${output}${errors}")
  endif()
endforeach()
