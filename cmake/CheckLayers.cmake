cmake_minimum_required(VERSION 3.25)

# Layers only look down: platform, then database, then core, then the windows. A file of a lower
# layer that includes a header of a higher one fails this check, so a reach upwards is caught by
# the build the day it is written, not when the libraries are split or linked on their own.
# Core also stays free of the message boxes and widgets of platform/ui: it asks through
# core::Prompter, and the windows answer.
#
#   cmake -DSOURCE_DIR=<tree holding src/> -P CheckLayers.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Each checked folder, the top folders of the headers it may include, and headers it may not.
set(folders src/platform src/database src/core tests/platform tests/database tests/core tests/support)
set(allowed_src/platform platform)
set(allowed_src/database platform database)
set(allowed_src/core platform database core)
set(refused_src/core platform/ui)
# The tests below the windows, and the support library they share, link core at most: a test of
# these folders that needs a window belongs with the windows' tests.
foreach(folder tests/platform tests/database tests/core tests/support)
    set(allowed_${folder} platform database core support)
endforeach()

set(faults "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    # The support of the windows' tests (test windows, fakes of the windows' ports) stands on
    # the windows and links only with their tests.
    list(FILTER files EXCLUDE REGEX "/tests/support/windows/")
    foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
            # A header named without a folder sits beside its includer.
            if(NOT header MATCHES "/")
                continue()
            endif()
            string(REGEX REPLACE "/.*" "" top "${header}")
            if(NOT top IN_LIST allowed_${folder})
                string(APPEND faults "${where} includes ${header}, above its layer\n")
                continue()
            endif()
            foreach(refused IN LISTS refused_${folder})
                string(FIND "${header}" "${refused}/" at)
                if(at EQUAL 0)
                    string(APPEND faults "${where} includes ${header}, which its layer may not use\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(faults)
    # Printed as they are (an error message would be wrapped), one fault a line.
    message(NOTICE "${faults}")
    message(FATAL_ERROR "Includes that break the layers: see above")
endif()
