/*
 * Reads and drives the pointer over a connection that the first call opens. Open() joins two
 * parts: XTest's functions, looked up once for the process, and the display connection, held by
 * each injector; Query, MoveBy and Button all pass through it, so none needs a call beforehand.
 * Query walks from the root window down to the deepest one under the pointer and compares owners
 * by process id, while the two injecting calls send a fake event and flush it.
 */
#include "platform/PointerInjector.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <type_traits>

namespace PointerInjectorFile {
// Guards the walk down the window tree against a server that reports a cycle.
constexpr int kMaxDepth = 64;
// X numbers the buttons from the left with the middle one as 2, so the right one is 3.
constexpr unsigned int kLeftButton = 1;
constexpr unsigned int kRightButton = 3;

// The XTest library (and the X extension library it needs) is loaded by the first injector
// that connects: the client's start-up maps neither, and most sessions never move the pointer
// from a joystick. It stays loaded.
struct XTestLib
{
    decltype(&XTestQueryExtension) queryExtension = nullptr;
    decltype(&XTestFakeRelativeMotionEvent) fakeRelativeMotion = nullptr;
    decltype(&XTestFakeButtonEvent) fakeButton = nullptr;

    bool Load()
    {
        void *lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            return false;
        }
        auto get = [lib](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        return get(queryExtension, "XTestQueryExtension") &&
               get(fakeRelativeMotion, "XTestFakeRelativeMotionEvent") && get(fakeButton, "XTestFakeButtonEvent");
    }
};

// Null when the library or one of its functions is missing.
const XTestLib *LoadedXTest()
{
    // The static's initialiser runs once even when several threads arrive together, and a failed
    // load is remembered as null, not tried again.
    static const XTestLib *const lib = [] {
        static XTestLib loaded;
        return loaded.Load() ? &loaded : nullptr;
    }();
    return lib;
}
}  // namespace PointerInjectorFile

struct PointerInjector::Private
{
    Display *display = nullptr;
    bool tried = false;
    Atom pidAtom = None;

    bool OwnedHere(Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        const int status = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                              &count, &after, &data);
        bool own = false;
        // Xlib hands back items of format 32 as unsigned longs, eight bytes each on 64-bit Linux,
        // hence the cast to that type. A window without the property fails the type test and
        // counts as not owned.
        if (status == Success && data && type == XA_CARDINAL && format == 32 && count == 1) {
            own = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data)) == getpid();
        }
        if (data) {
            XFree(data);
        }
        return own;
    }
};

PointerInjector::PointerInjector() : d(new Private) {}

PointerInjector::~PointerInjector()
{
    if (d->display) {
        XCloseDisplay(d->display);
    }
}

bool PointerInjector::Open()
{
    // One attempt per injector: after a failure, later calls return false at once without trying
    // the server again.
    if (d->display || d->tried) {
        return d->display != nullptr;
    }
    d->tried = true;
    const PointerInjectorFile::XTestLib *xtest = PointerInjectorFile::LoadedXTest();
    if (!xtest) {
        return false;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!xtest->queryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return false;
    }
    // Stored only after XTest has answered, so a non-null display means that both the connection
    // and the extension are there.
    d->display = display;
    d->pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    return true;
}

bool PointerInjector::Query(QPoint *globalPos, bool *ownWindow)
{
    if (!Open()) {
        return false;
    }
    Window window = DefaultRootWindow(d->display);
    bool own = false;
    int rootX = 0;
    int rootY = 0;
    for (int depth = 0; depth < PointerInjectorFile::kMaxDepth; ++depth) {
        Window root = None;
        Window child = None;
        int winX = 0;
        int winY = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(d->display, window, &root, &child, &rootX, &rootY, &winX, &winY, &mask)) {
            return false;  // the pointer is on another screen
        }
        // A match at any level is kept while the walk goes on, because child windows often lack
        // the property their top-level window carries. The root, at depth 0, is not tested.
        if (depth > 0 && d->OwnedHere(window)) {
            own = true;
        }
        if (child == None) {
            break;
        }
        window = child;
    }
    *globalPos = QPoint(rootX, rootY);
    *ownWindow = own;
    return true;
}

void PointerInjector::MoveBy(int dx, int dy)
{
    if (!Open()) {
        return;
    }
    PointerInjectorFile::LoadedXTest()->fakeRelativeMotion(d->display, dx, dy, CurrentTime);
    // Xlib buffers requests and nothing here waits for a reply, so without the flush the motion
    // could stay in the buffer until a later call.
    XFlush(d->display);
}

void PointerInjector::Button(bool left, bool down)
{
    if (!Open()) {
        return;
    }
    PointerInjectorFile::LoadedXTest()->fakeButton(
        d->display, left ? PointerInjectorFile::kLeftButton : PointerInjectorFile::kRightButton, down ? True : False,
        CurrentTime);
    XFlush(d->display);
}
