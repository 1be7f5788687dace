// The reference of the start-up benchmark: a program linked with Qt Widgets alone that shows an
// empty window, waits until it is exposed, writes "ready" on its standard output and ends; the
// line carries the monotonic clock's reading, in nanoseconds, from when the program's first
// static constructor ran (after the dynamic loader had mapped and relocated its libraries and
// run theirs), so that the benchmark can tell that part of the start from the rest. With
// "--hold" it shows the window at the screen's size and stays until it is ended (the memory
// benchmark's reference for a bare Qt window).
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace BareWindowFile {

long long g_firstConstructorNs = 0;

__attribute__((constructor(101))) void NoteFirstConstructor()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    g_firstConstructorNs = now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace BareWindowFile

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
    printf("ready %lld\n", BareWindowFile::g_firstConstructorNs);
    fflush(stdout);
    return hold ? app.exec() : 0;
}
