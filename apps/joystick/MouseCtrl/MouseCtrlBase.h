#pragma once
// The mouse emulation of the joystick's mouse mode: the stick moves the pointer and the L and R
// buttons act as the left and right mouse buttons, only inside the client's main dialog. This
// is the platform-neutral singleton; MouseCtrlX11 injects on this desktop. The base's Move and
// Press reach nothing and log so.
//
// The main dialog's geometry is read on the joystick thread from a copy kept under a lock;
// TrackMainDialog (GUI thread) keeps it up to date from the dialog's move, resize, show and hide.
//
// Threads: CreateInstance, FreeInstance and TrackMainDialog on the GUI thread; Move and Press on
// the joystick thread; InsideMainDialog on any.

#include <QObject>
#include <QPointer>
#include <QRect>

#include <mutex>

class MouseCtrlBase : public QObject
{
    Q_OBJECT
public:
    ~MouseCtrlBase() override;

    virtual void Move(int dx, int dy);
    virtual void Press(bool left, bool down);

    static void CreateInstance();
    static MouseCtrlBase *GetInstance();
    static void FreeInstance();

    // Edges included; false while no dialog is tracked or it is hidden.
    static bool InsideMainDialog(const QPoint &globalPos);
    // The point moved into the dialog (edges included), each coordinate on its own; the point
    // itself while no dialog is tracked.
    static QPoint ClipToMainDialog(const QPoint &globalPos);
    // Follows this widget's frame geometry from now on (null: none).
    void TrackMainDialog(QWidget *dialog);
    // Sets the copy directly (tests, and the tracker's own updates).
    static void SetMainDialogGeometry(const QRect &geometry);

protected:
    MouseCtrlBase() = default;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static std::mutex s_lock;
    static MouseCtrlBase *s_instance;
    static std::mutex s_geometryLock;
    static QRect s_geometry;
    QPointer<QWidget> m_dialog;
};
