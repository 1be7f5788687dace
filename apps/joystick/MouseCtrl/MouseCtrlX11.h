#pragma once
// Mouse emulation on an X desktop: moves and clicks injected through XTest (PointerInjector),
// never into another program. A move starts only from a point inside the main dialog, and a
// target beyond its edges is clipped to them, axis by axis; a
// press is injected only while the pointer lies in the main dialog over one of the client's own
// windows. A release of a held button is always injected, wherever the pointer is: the press went
// to the client, so the release does too (the X server gives it to the window that got the
// press), and no button stays down. The X server keeps a held button down through the moves of
// a drag.
//
// The pointer is reached through the Pointer interface; tests give a fake one.
//
// Threads: Move and Press on the joystick thread only (they alone touch the held flags).

#include <memory>

#include "apps/joystick/MouseCtrl/MouseCtrlBase.h"

class MouseCtrlX11 : public MouseCtrlBase
{
    Q_OBJECT
public:
    class Pointer
    {
    public:
        virtual ~Pointer() = default;
        // False when the pointer cannot be read (no display).
        virtual bool Query(QPoint *globalPos, bool *ownWindow) = 0;
        virtual void MoveBy(int dx, int dy) = 0;
        virtual void Button(bool left, bool down) = 0;
    };

    // Null: the XTest pointer of the display the client runs on.
    explicit MouseCtrlX11(std::unique_ptr<Pointer> pointer = nullptr);
    ~MouseCtrlX11() override;

    void Move(int dx, int dy) override;
    void Press(bool left, bool down) override;

    bool IsLeftHeld() const { return m_leftHeld; }
    bool IsRightHeld() const { return m_rightHeld; }

private:
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    std::unique_ptr<Pointer> m_pointer;
};
