# Exports a small generated map in a labelled mode under valgrind memcheck.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${MAPGEN} --size 40x30 --bytes 2 --pattern random --max 600 --seed 4
                        ${WORK}/map.map RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "mapgen failed")
endif()
execute_process(COMMAND ${VALGRIND} --tool=memcheck --error-exitcode=99 --leak-check=no --quiet
                        ${VELLUM} --export ${WORK}/out.png --mode 9 --set-color 3=ff0000
                        ${WORK}/map.map
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/out.png)
    message(FATAL_ERROR "valgrind export failed (${result}):\n${out}\n${err}")
endif()
