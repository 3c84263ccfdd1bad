# Runs one row of the drive-script table: a fresh system directory (a copy of the row's fixture),
# an empty current directory and a private HOME, all under WORK, so that nothing is written into
# the source tree or the user's own settings. Then:
#   - what the tool prints must equal NAME.out;
#   - with a folder NAME.after, every file in it must equal, byte for byte, the file of that name
#     in the system directory after the run, and the system directory must hold no other files
#     than the fixture's and those;
#   - the current directory must stay empty (no error log is written);
#   - nothing is written to standard error but NAME.err, when there is one (a sanitizer's report
#     is caught so: the tool ends with _Exit, so a report would not change its exit status).
# The tool starts in SCRIPTS, so a relative path among the options names a file there, however
# --cwd moves the program. The locale variables of the caller are not passed on: the tool sees
# LOCPATH at LOCALES and only the variables the row sets.
# Variables: TOOL, SCRIPTS (the folder of NAME.in, NAME.out, NAME.after, NAME.err and
# fixtures/), NAME, FIXTURE (a folder under fixtures/, or empty), ARGS (more options, and
# NAME=VALUE for the environment; @SRC@ stands for SCRIPTS, list separators escaped as "\;"),
# LOCALES, WORK.
string(REPLACE "\\;" ";" ARGS "${ARGS}")
list(TRANSFORM ARGS REPLACE "@SRC@" "${SCRIPTS}")
set(environment "")
foreach(variable LC_ALL LC_MONETARY LC_NUMERIC LC_TIME LANG LANGUAGE)
    list(APPEND environment --unset=${variable})
endforeach()
list(APPEND environment LOCPATH=${LOCALES})
set(options "")
foreach(argument IN LISTS ARGS)
    if(argument MATCHES "^[A-Z_]+=")
        list(APPEND environment "${argument}")
    else()
        list(APPEND options "${argument}")
    endif()
endforeach()
set(run ${WORK}/${NAME})
file(REMOVE_RECURSE ${run})
file(MAKE_DIRECTORY ${run}/system ${run}/cwd ${run}/home)
set(expected_files "")
if(FIXTURE)
    file(COPY ${SCRIPTS}/fixtures/${FIXTURE}/ DESTINATION ${run}/system)
    file(GLOB fixture_files RELATIVE ${SCRIPTS}/fixtures/${FIXTURE} ${SCRIPTS}/fixtures/${FIXTURE}/*)
    list(APPEND expected_files ${fixture_files})
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment} HOME=${run}/home
        XDG_CONFIG_HOME=${run}/home/.config
        ${TOOL} --system-dir ${run}/system --cwd ${run}/cwd ${options}
    WORKING_DIRECTORY ${SCRIPTS}
    INPUT_FILE ${SCRIPTS}/${NAME}.in
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 100)
if(NOT "${status}" STREQUAL "0")
    message(FATAL_ERROR "${NAME}: exit status ${status}\n${errors}\n--- output:\n${actual}")
endif()
set(expected_errors "")
if(EXISTS ${SCRIPTS}/${NAME}.err)
    file(READ ${SCRIPTS}/${NAME}.err expected_errors)
endif()
if(NOT errors STREQUAL expected_errors)
    message(FATAL_ERROR "${NAME}: the tool wrote to standard error:\n${errors}\n"
        "--- expected:\n${expected_errors}")
endif()
file(READ ${SCRIPTS}/${NAME}.out expected)
if(NOT actual STREQUAL expected)
    file(WRITE ${run}/actual.out "${actual}")
    execute_process(COMMAND diff -u ${SCRIPTS}/${NAME}.out ${run}/actual.out
        OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${NAME}: output differs from ${NAME}.out:\n${difference}\n${errors}")
endif()

if(IS_DIRECTORY ${SCRIPTS}/${NAME}.after)
    file(GLOB after_files RELATIVE ${SCRIPTS}/${NAME}.after ${SCRIPTS}/${NAME}.after/*)
    foreach(file IN LISTS after_files)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
            ${SCRIPTS}/${NAME}.after/${file} ${run}/system/${file} RESULT_VARIABLE different)
        if(different)
            execute_process(COMMAND diff -u ${SCRIPTS}/${NAME}.after/${file} ${run}/system/${file}
                OUTPUT_VARIABLE difference)
            message(FATAL_ERROR "${NAME}: ${file} after the run differs:\n${difference}")
        endif()
    endforeach()
    list(APPEND expected_files ${after_files})
    list(REMOVE_DUPLICATES expected_files)
    list(SORT expected_files)
    file(GLOB left RELATIVE ${run}/system ${run}/system/*)
    list(SORT left)
    if(NOT left STREQUAL expected_files)
        message(FATAL_ERROR "${NAME}: the system directory holds [${left}], expected [${expected_files}]")
    endif()
endif()

file(GLOB written ${run}/cwd/*)
if(written)
    message(FATAL_ERROR "${NAME}: the run wrote into the current directory: ${written}")
endif()
