# cmake -DPREFIX=<the tree install_tree installed> -DWORK=<scratch folder> -DAPP_ID=<the
#       desktop's name of the program> -DVERSION=<the program's version> -P ValidateDesktopFiles.cmake
# What a software centre and a desktop read of the installed program, checked with their
# own validators in their strictest modes (desktop-file-validate with its hints,
# appstreamcli validate-tree --pedantic, update-mime-database), and that the files agree with
# each other: names, the entry's icon, media types, the release, the screenshots.
# A validator that is not installed skips the test, saying which (./build.sh installs all).

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

set(tools desktop-file-validate desktop-file-utils appstreamcli appstream update-mime-database shared-mime-info)
while(tools)
  list(POP_FRONT tools tool package)
  string(MAKE_C_IDENTIFIER ${tool} variable)
  find_program(${variable} ${tool})
  if(NOT ${variable})
    message(STATUS "SKIPPED: ${tool} is not installed (Debian package ${package}, in ./build.sh's list)")
    return()
  endif()
endwhile()

set(entry ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)
set(mime ${PREFIX}/share/mime/packages/${APP_ID}.xml)

# Every remark of the validator fails the test, but those named here with their reason.
execute_process(COMMAND ${desktop_file_validate} ${entry} RESULT_VARIABLE status OUTPUT_VARIABLE report
                ERROR_VARIABLE report)
if(NOT status EQUAL 0 OR NOT report STREQUAL "")
  fail("desktop-file-validate ${entry}:\n${report}")
endif()

execute_process(COMMAND ${appstreamcli} --version OUTPUT_VARIABLE appstream_version)
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" appstream_version "${appstream_version}")
# The component id is the name the program owns on the session bus, where other programs
# (the Writer extension too) call it; a sandbox lets a program own names under its id
# alone, so the id keeps the bus name's capital letter, which the validator would not.
set(accepted "P: ${APP_ID}:[0-9]+: cid-contains-uppercase-letter ${APP_ID}")
# <developer> came with AppStream 1.0; earlier validators do not know it yet.
if(appstream_version VERSION_LESS 1.0)
  list(APPEND accepted "I: ${APP_ID}:[0-9]+: unknown-tag developer")
endif()
# The tree, not the file alone: the validator then also finds the entry the metainfo
# launches, and its icon.
execute_process(COMMAND ${appstreamcli} validate-tree --pedantic --no-net ${PREFIX} RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
string(REPLACE "\n" ";" lines "${report}")
set(remarks "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(NOT line MATCHES "^[EWIP]: ")
    continue()
  endif()
  set(known FALSE)
  foreach(pattern IN LISTS accepted)
    if(line MATCHES "^${pattern}$")
      set(known TRUE)
    endif()
  endforeach()
  if(NOT known)
    string(APPEND remarks "${line}\n")
  endif()
endforeach()
if(NOT status EQUAL 0 OR NOT remarks STREQUAL "")
  fail("appstreamcli validate-tree --pedantic (${appstream_version}) ${PREFIX}:\n${remarks}\n${report}")
endif()

# The shared MIME database built from the installed types alone takes every glob.
file(REMOVE_RECURSE ${WORK})
file(COPY ${mime} DESTINATION ${WORK}/mime/packages)
execute_process(COMMAND ${update_mime_database} -V ${WORK}/mime RESULT_VARIABLE status OUTPUT_VARIABLE report
                ERROR_VARIABLE report)
if(NOT status EQUAL 0 OR report MATCHES "[Ww]arning|[Ee]rror|[Ii]nvalid|[Uu]nknown")
  fail("update-mime-database ${mime}:\n${report}")
endif()
file(READ ${WORK}/mime/globs2 globs)
foreach(glob "application/x-refdexor-database:\\*\\.rdx" "application/x-refdexor-project:\\*\\.pro"
        "application/x-research-info-systems:\\*\\.ris" "application/x-nbib:\\*\\.nbib")
  if(NOT globs MATCHES "\n[0-9]+:${glob}\n")
    fail("the installed MIME types give no ${glob}:\n${globs}")
  endif()
endforeach()

# The entry, the metainfo and the MIME types name the same program and the same types.
file(READ ${entry} entry_text)
file(READ ${metainfo} metainfo_text)
file(READ ${mime} mime_text)
string(REGEX MATCH "\nIcon=([^\n]*)" ignored "${entry_text}")
if(NOT CMAKE_MATCH_1 STREQUAL APP_ID)
  fail("the entry's icon is '${CMAKE_MATCH_1}', not ${APP_ID}")
endif()
foreach(size 16 32 48 64 128 256)
  if(NOT EXISTS ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    fail("no ${size}-pixel icon ${APP_ID}.png")
  endif()
endforeach()
foreach(tag "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<dbus type=\"user\">org.refdexor.Refdexor</dbus>")
  string(FIND "${metainfo_text}" "${tag}" at)
  if(at LESS 0)
    fail("the metainfo has no ${tag}")
  endif()
endforeach()
string(REGEX MATCH "\nMimeType=([^\n]*);" ignored "${entry_text}")
string(REPLACE ";" "\n" entry_types "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "<mediatype>[^<]*</mediatype>" provided "${metainfo_text}")
string(REGEX REPLACE "</?mediatype>" "" provided "${provided}")
string(REPLACE ";" "\n" provided "${provided}")
if(NOT entry_types STREQUAL provided)
  fail("the entry opens\n${entry_types}\nthe metainfo provides\n${provided}")
endif()
string(REGEX MATCHALL "<mime-type type=\"[^\"]*\"" defined "${mime_text}")
foreach(type IN LISTS defined)
  string(REGEX REPLACE "<mime-type type=\"|\"" "" type "${type}")
  if(NOT "\n${entry_types}\n" MATCHES "\n${type}\n")
    fail("the entry does not open ${type}, a type of the program's own")
  endif()
endforeach()

# The newest release is the version installed.
string(REGEX MATCH "<release version=\"([^\"]*)\"" ignored "${metainfo_text}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("the metainfo's newest release is '${CMAKE_MATCH_1}', the program is ${VERSION}")
endif()

# Each screenshot a software centre fetches is a picture the build made and installed,
# and each picture made is shown.
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo_text}")
file(GLOB installed RELATIVE ${PREFIX}/share/refdexor/screenshots ${PREFIX}/share/refdexor/screenshots/*)
set(shown "")
foreach(image IN LISTS images)
  string(REGEX REPLACE "^<image>.*/([^/<]*)</image>$" "\\1" name "${image}")
  list(APPEND shown ${name})
  set(picture ${PREFIX}/share/refdexor/screenshots/${name})
  if(NOT EXISTS ${picture})
    fail("the metainfo shows ${image}, which the build did not install")
  endif()
  file(READ ${picture} header LIMIT 24 HEX)
  # A PNG's signature, then its header chunk with the width and the height.
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452")
    fail("${picture} is no PNG")
  endif()
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  # The sizes appstream-glib's validator takes.
  if(width LESS 624 OR width GREATER 1600 OR height LESS 351 OR height GREATER 900)
    fail("${picture} is ${width} x ${height} pixels, not within 624 x 351 to 1600 x 900")
  endif()
endforeach()
list(SORT shown)
list(SORT installed)
if(NOT shown STREQUAL installed)
  list(JOIN shown " " shown)
  list(JOIN installed " " installed)
  fail("the metainfo shows ${shown}; the build installed ${installed}")
endif()
