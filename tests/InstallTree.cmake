# Installs the build into a scratch DESTDIR under the prefix /usr and checks what the desktop
# reads there: every file in the place the build's install folders give it (BINDIR, WINDOW_FOLDER,
# DATADIR and MANDIR, relative to the prefix), the window program where the command line looks
# for it (WINDOW_FROM_PROGRAM from its folder) and the help documents where the window program
# looks for them (HELP_FROM_PROGRAM from its own), and the desktop entry, the software centres'
# metainfo, the MIME package and the manual page accepted by the tools that read them.
file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/root)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# The tools answer a clean file with silence; a warning or a hint fails the test.
function(run_silent what)
    run("${what}" ${ARGN})
    if(NOT "${out}${err}" STREQUAL "")
        message(FATAL_ERROR "${what} complained:\n${out}\n${err}")
    endif()
endfunction()

# Folders under the prefix, unless the build gave them as absolute paths.
foreach(folder BINDIR WINDOW_FOLDER DATADIR MANDIR)
    if(NOT IS_ABSOLUTE ${${folder}})
        set(${folder} /usr/${${folder}})
    endif()
endforeach()
# Where a program in the folder finds what lies the given way from it.
function(found_from out folder way)
    if(IS_ABSOLUTE ${way})
        set(${out} ${root}${way} PARENT_SCOPE)
    else()
        set(${out} ${root}${folder}/${way} PARENT_SCOPE)
    endif()
endfunction()
found_from(window ${BINDIR} ${WINDOW_FROM_PROGRAM})
found_from(help ${WINDOW_FOLDER} ${HELP_FROM_PROGRAM})

run("cmake --install" ${CMAKE_COMMAND} -E env DESTDIR=${root}
    ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)

set(expected
    ${BINDIR}/vellum
    ${WINDOW_FOLDER}/vellum-window
    ${DATADIR}/vellum/Help.txt
    ${DATADIR}/vellum/MapFileFormat.txt
    ${MANDIR}/man1/vellum.1
    ${DATADIR}/applications/vellum.desktop
    ${DATADIR}/metainfo/vellum.metainfo.xml
    ${DATADIR}/mime/packages/vellum.xml)
foreach(size 16 32 48 64 128 256)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/vellum.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${root}${file} OR IS_DIRECTORY ${root}${file})
        message(FATAL_ERROR "the install tree lacks ${file}")
    endif()
endforeach()
if(NOT EXISTS ${window}/vellum-window)
    message(FATAL_ERROR "the installed command line would not find the window program in "
                        "${WINDOW_FROM_PROGRAM} from its folder")
endif()
foreach(document Help.txt MapFileFormat.txt)
    if(NOT EXISTS ${help}/${document})
        message(FATAL_ERROR "the installed window program would not find ${document} in "
                            "${HELP_FROM_PROGRAM} from its folder")
    endif()
endforeach()
foreach(size 16 32 48 64 128 256)
    # The PNG header's width and height, and colour type 6: RGB with alpha.
    file(READ ${root}${DATADIR}/icons/hicolor/${size}x${size}/apps/vellum.png header
         OFFSET 16 LIMIT 10 HEX)
    math(EXPR hex "0x100000000 + ${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${hex} 3 8 side)
    if(NOT header MATCHES "^${side}${side}..06")
        message(FATAL_ERROR "the ${size} px icon is not ${size} x ${size} with alpha: ${header}")
    endif()
endforeach()

run("the installed program" ${root}${BINDIR}/vellum --version)
if(NOT out MATCHES "^vellum ")
    message(FATAL_ERROR "the installed program printed: ${out}")
endif()
# Only the window program knows Qt's platforms: its line about one that is not there shows that
# the installed command line started it.
execute_process(COMMAND ${root}${BINDIR}/vellum -platform no-such-platform
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err MATCHES "cannot open Qt's platform \"no-such-platform\"")
    message(FATAL_ERROR "the installed command line did not start the window program "
                        "(${result}):\n${out}\n${err}")
endif()

run_silent("desktop-file-validate" ${DESKTOP_FILE_VALIDATE}
    ${root}${DATADIR}/applications/vellum.desktop)

# The software centres' metainfo: the tool's errors, warnings and notes each fail the test; only
# its pedantic hints pass.
run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net
    ${root}${DATADIR}/metainfo/vellum.metainfo.xml)
if("${out}${err}" MATCHES "(^|\n)[EWI]: ")
    message(FATAL_ERROR "appstreamcli complained:\n${out}\n${err}")
endif()

# As for a desktop that reads this prefix; otherwise the tool notes that nothing would look here.
run_silent("update-mime-database" ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${root}${DATADIR}
    ${UPDATE_MIME_DATABASE} ${root}${DATADIR}/mime)
if(NOT EXISTS ${root}${DATADIR}/mime/application/x-vellum-map.xml)
    message(FATAL_ERROR "update-mime-database made no entry for application/x-vellum-map")
endif()
# The type's name in German too, as a German desktop shows it.
file(READ ${root}${DATADIR}/mime/application/x-vellum-map.xml entry)
if(NOT entry MATCHES "<comment xml:lang=\"de\">Vellum-Rasterkarte</comment>")
    message(FATAL_ERROR "the MIME type has no German comment:\n${entry}")
endif()
file(READ ${root}${DATADIR}/mime/globs2 globs)
if(NOT globs MATCHES "\n10:application/x-vellum-map:\\*\\.map\n")
    message(FATAL_ERROR "*.map is not a low-weight glob of application/x-vellum-map:\n${globs}")
endif()
file(READ ${root}${DATADIR}/mime/magic magic HEX)
string(HEX "application/x-vellum-map]\n>0=" rule)
string(HEX "Map#" bytes)
if(NOT magic MATCHES "${rule}0004${bytes}")
    message(FATAL_ERROR "the MIME magic does not match \"Map#\" at offset 0")
endif()

run_silent("groff" ${GROFF} -man -ww -z ${root}${MANDIR}/man1/vellum.1)
