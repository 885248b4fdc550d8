# The check that keeps core free of widgets, on a folder of one file per include line: each
# way of naming a header another library owns fails it, core's own and its Qt modules' pass.
#   cmake -DCHECK=<WidgetFreeCheck.cmake> -DQT_DIRS=<core's Qt header folders> -DWORK=<folder>
#         -P widget_free_check.cmake
set(cases
    "pass|#include <QString>"
    "pass|#include <QSqlQuery>"
    "pass|#include <QTcpSocket>"
    "pass|#include <QtGlobal>"
    "pass|#include <QtCore/QObject>"
    "pass|#include \"core/TSorgu.h\""
    "pass|#include <openssl/evp.h>"
    "pass|#include <memory>"
    "fail|#include <QWidget>"
    "fail|#include <QDialog>"
    "fail|#include <QColor>"
    "fail|#include <QtWidgets/QWidget>"
    "fail|#include <QtGui/QColor>"
    "fail|  #  include <QApplication>"
    "fail|#include \"shell/uUyari.h\""
    "fail|#include \"catalogue/TAramaGridi.h\"")

set(faults)
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 expected)
    list(GET parts 1 line)
    file(REMOVE_RECURSE ${WORK})
    file(WRITE ${WORK}/Ornek.cpp "${line}\n\nint ornek() { return 0; }\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${WORK} -DLIBRARY=core "-DQT_DIRS=${QT_DIRS}"
        -P ${CHECK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
        set(got pass)
    else()
        set(got fail)
    endif()
    if(NOT got STREQUAL expected)
        list(APPEND faults "'${line}': expected ${expected}, got ${got}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "widget-free check:\n  ${text}")
endif()
