#pragma once
// Pointer input injected into the X server through the XTest extension, on a display connection
// of its own: the pointer's position, whether the window under it belongs to this process, a
// relative move and a left or right button press or release. Without an X display or without
// XTest, Open fails and every call does nothing.
//
// Threads: one thread uses one injector (the connection is not shared); the joystick thread owns
// the client's.

#include <QPoint>

#include <memory>

class PointerInjector
{
public:
    PointerInjector();
    ~PointerInjector();
    PointerInjector(const PointerInjector &) = delete;
    PointerInjector &operator=(const PointerInjector &) = delete;

    // Connects on first use; true while a display with XTest is reachable.
    bool Open();
    // The global pointer position, and whether the deepest window under it, or one of the windows
    // above it up to the root, was created by this process. False when the query failed.
    bool Query(QPoint *globalPos, bool *ownWindow);
    void MoveBy(int dx, int dy);
    void Button(bool left, bool down);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
