// The reference of the start-up benchmark: a program linked with Qt Widgets alone that shows an
// empty window, waits until it is exposed, writes "ready" on its standard output and ends. With
// "--hold" it shows the window at the screen's size and stays until it is ended (the memory
// benchmark's reference for a bare Qt window).
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 660);
    if (hold) {
        window.showMaximized();
    } else {
        window.show();
    }
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    fputs("ready\n", stdout);
    fflush(stdout);
    return hold ? app.exec() : 0;
}
