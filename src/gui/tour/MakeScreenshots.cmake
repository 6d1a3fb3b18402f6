# cmake -DTOUR=<refdexor-screen-tour> -DCLI=<refdexor-cli> -DEXAMPLES=<folder of sample.rdx
#       and refdexg.sty> -DWORK=<scratch folder> -DOUTPUT=<folder of the pictures>
#       -P MakeScreenshots.cmake
# The pictures of the software centres, drawn by the program itself on Qt's offscreen
# platform from the sample database, with a project of a few of its references. The run
# has a home, settings, a desktop list of recent files and a session bus of its own (none:
# the address leads nowhere), so the builder's own are neither read nor changed, and the
# program's own file dialog, which the tour fills in.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${OUTPUT})
file(COPY ${EXAMPLES}/sample.rdx ${EXAMPLES}/refdexg.sty DESTINATION ${WORK})
foreach(record 1 2 5 7 9 12 3 8 11 13)
  execute_process(COMMAND ${CLI} project-add ${WORK}/paper.pro ${WORK}/sample.rdx --record ${record}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the screenshots' project: ${errors}")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORMTHEME
          --unset=QT_STYLE_OVERRIDE QT_QPA_PLATFORM=offscreen HOME=${WORK}/home
          XDG_CONFIG_HOME=${WORK}/home/config XDG_DATA_HOME=${WORK}/home/data
          DBUS_SESSION_BUS_ADDRESS=unix:path=${WORK}/no-bus
          REFDEXOR_SCREENSHOTS=${OUTPUT} REFDEXOR_TOUR_PROJECT=${WORK}/paper.pro
          ${TOUR} --own-file-dialogs sample.rdx
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screen tour ended with ${status}:\n${output}${errors}")
endif()
foreach(picture main project refdexview)
  if(NOT EXISTS ${OUTPUT}/${picture}.png)
    message(FATAL_ERROR "the screen tour made no ${picture}.png:\n${output}${errors}")
  endif()
endforeach()
