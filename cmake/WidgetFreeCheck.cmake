# Fails when a file of a widget-free library includes what that library does not link: a header
# of another Qt module than the allowed ones (QtWidgets, QtGui, ...) or a header of another
# library of the program (the shell, a subsystem).
#   cmake -DDIR=<folder> -DLIBRARY=<its include prefix> -DQT_DIRS=<allowed module header folders>
#         [-DSTAMP=<file written on success>] -P WidgetFreeCheck.cmake
foreach(var DIR LIBRARY QT_DIRS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "WidgetFreeCheck: ${var} is not set")
    endif()
endforeach()
get_filename_component(DIR ${DIR} ABSOLUTE)

set(allowed_modules)
foreach(dir ${QT_DIRS})
    get_filename_component(module ${dir} NAME)
    list(APPEND allowed_modules ${module})
endforeach()

file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
set(faults)
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH name ${DIR} ${file})
    foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
            # A header of the program: only the library's own.
            if(NOT CMAKE_MATCH_1 STREQUAL LIBRARY)
                list(APPEND faults "${name}: ${line}")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(Qt[A-Za-z]+)/[^>]+>")
            # <QtWidgets/QWidget>: the module is named.
            list(FIND allowed_modules ${CMAKE_MATCH_1} found)
            if(found EQUAL -1)
                list(APPEND faults "${name}: ${line}")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z0-9_]+)>")
            # <QWidget>: a Qt class header must come from an allowed module.
            set(found FALSE)
            foreach(dir ${QT_DIRS})
                if(EXISTS ${dir}/${CMAKE_MATCH_1})
                    set(found TRUE)
                endif()
            endforeach()
            if(NOT found)
                list(APPEND faults "${name}: ${line}")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "${LIBRARY} may include only its own headers and Qt's "
        "${allowed_modules}; these do not belong:\n  ${text}")
endif()
if(DEFINED STAMP)
    file(TOUCH ${STAMP})
endif()
