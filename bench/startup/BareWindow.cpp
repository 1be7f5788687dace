// The reference of the start-up benchmark: a program linked with Qt Widgets alone that shows an
// empty window, waits until it is exposed, writes "ready" on its standard output and ends.
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 660);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    fputs("ready\n", stdout);
    fflush(stdout);
    return 0;
}
