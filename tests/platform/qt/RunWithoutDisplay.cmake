# Runs PROGRAM with no display at all, then with a display that does not exist; each time it
# must print the one line about the display and end with status 1.
foreach(display "" ":987")
    if(display STREQUAL "")
        set(env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
    else()
        set(env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM DISPLAY=${display})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
    if(NOT result EQUAL 1)
        message(FATAL_ERROR "display '${display}': status ${result}, expected 1\n${err}")
    endif()
    if(NOT err STREQUAL "no display: set DISPLAY or run under xvfb-run\n")
        message(FATAL_ERROR "display '${display}': printed\n${err}")
    endif()
endforeach()
