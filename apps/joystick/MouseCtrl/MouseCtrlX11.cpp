#include "apps/joystick/MouseCtrl/MouseCtrlX11.h"

#include "platform/PointerInjector.h"

namespace MouseCtrlX11File {

class XTestPointer final : public MouseCtrlX11::Pointer
{
public:
    bool Query(QPoint *globalPos, bool *ownWindow) override { return m_injector.Query(globalPos, ownWindow); }
    void MoveBy(int dx, int dy) override { m_injector.MoveBy(dx, dy); }
    void Button(bool left, bool down) override { m_injector.Button(left, down); }

private:
    PointerInjector m_injector;
};

}  // namespace MouseCtrlX11File

MouseCtrlX11::MouseCtrlX11(std::unique_ptr<Pointer> pointer)
    : m_pointer(pointer ? std::move(pointer) : std::make_unique<MouseCtrlX11File::XTestPointer>())
{
}

MouseCtrlX11::~MouseCtrlX11() = default;

void MouseCtrlX11::Move(int dx, int dy)
{
    QPoint pos;
    bool own = false;
    if (!m_pointer->Query(&pos, &own)) {
        return;
    }
    // A drag may carry the pointer over a window of the client that lies in front of the dialog;
    // a plain move needs the client's window under the pointer.
    if (!InsideMainDialog(pos) || !(own || m_leftHeld || m_rightHeld)) {
        return;
    }
    // A step past an edge stops at it, each axis on its own: a diagonal push along an edge
    // still moves along it.
    const QPoint target = ClipToMainDialog(pos + QPoint(dx, dy));
    if (target != pos) {
        m_pointer->MoveBy(target.x() - pos.x(), target.y() - pos.y());
    }
}

void MouseCtrlX11::Press(bool left, bool down)
{
    bool &held = left ? m_leftHeld : m_rightHeld;
    if (!down) {
        if (held) {
            held = false;
            m_pointer->Button(left, false);
        }
        return;
    }
    QPoint pos;
    bool own = false;
    if (held || !m_pointer->Query(&pos, &own) || !own || !InsideMainDialog(pos)) {
        return;
    }
    held = true;
    m_pointer->Button(left, true);
}
