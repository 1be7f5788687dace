#pragma once
// Turns the joystick's stick into continuous PTZ moves of the controlled cell's camera and its
// twist axis into optical or digital zoom. A change of direction or speed goes out at most once
// per kPaceMs while the stick is held, a stop at once, and a request equal to the last one sent
// never. A stop names what it stops: the direction of the move last sent, the zoom direction
// last started (a released twist sends one stop, and only after a start). Moves leave as
// SigPtzRequest, connected to the cell's PTZ helper (its slot
// SlotSendPtzReq(LMX_PTZ_TYPE, bool, int)); zoom goes to the cell through View.
//
// Threads: GUI thread only.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "store/sMediaInfo.h"

class JoystickPtzProcessor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPaceMs = 500;
    static constexpr int kOpticalZoomFrom = 100;  // |z| from here starts an optical zoom
    static constexpr int kDigitalZoomAbove = 100;  // |z| above this steps the digital zoom
    static constexpr int kSpeedDivisor = 102;
    static constexpr int kMaxSpeed = 5;

    // The controlled cell as the processor sees it.
    class View
    {
    public:
        virtual ~View() = default;
        // Identity: the same cell gives the same object.
        virtual QObject *Key() const = 0;
        virtual QObject *PtzHelper() const = 0;
        virtual LensPtzCap Capability() const = 0;
        virtual bool IsOpticalZoomEnabled() const = 0;
        virtual bool IsDigitalZoomed() const = 0;
        virtual void ZoomJoystick(bool zoomIn, bool start) = 0;
        virtual void DigitalZoom(bool zoomIn) = 0;
    };

    explicit JoystickPtzProcessor(QObject *parent = nullptr);
    ~JoystickPtzProcessor() override;

    // Null is refused (logged); the previous view stays.
    void SetView(std::unique_ptr<View> view);
    // Stops a move in progress and a running zoom, and forgets the view; returns null.
    View *Reset();
    View *GetView() const { return m_view.get(); }
    int GetAxisPtzDir(int x, int y) const;

    QTimer *GetMoveTimer() { return &m_moveTimer; }
    QTimer *GetZoomTimer() { return &m_zoomTimer; }

signals:
    void SigPtzRequest(LMX_PTZ_TYPE PtzDir, bool blStart, int Speed);

public slots:
    // x, y: -511 to 511; speedCtrl a PT_SPEED_CTRL value.
    void SlotPanTiltChanged(int x, int y, int speedCtrl);
    void SlotZoomChanged(int z);
    void SlotStartNewDirContPtz();

private:
    void SendPtzRequest();

    std::unique_ptr<View> m_view;
    QPointer<QObject> m_helper;
    LensPtzCap m_cap;
    int m_curDir = -1;
    int m_lastDir = -1;
    int m_speed = 0;
    int m_lastSpeed = 0;
    int m_opticalZoom = 0;  // the optical zoom running: 1 in, -1 out, 0 none
    QTimer m_moveTimer;
    QTimer m_zoomTimer;
};
