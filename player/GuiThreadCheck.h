#pragma once
// Ends the program when an operation bound to the GUI thread is called from another thread,
// naming the source file, line and function.

#include <QCoreApplication>
#include <QThread>

#define VTRY_REQUIRE_GUI_THREAD()                                                                          \
    do {                                                                                                   \
        if (QCoreApplication::instance() &&                                                                \
            QThread::currentThread() != QCoreApplication::instance()->thread()) {                          \
            qFatal("%s:%d %s: called off the GUI thread", __FILE__, __LINE__, Q_FUNC_INFO);                \
        }                                                                                                  \
    } while (0)
