#pragma once
// The processor that points a PTZ camera at the clicked place of the video. Checking the
// absolute-position button (or a right-click release on the video) takes the control right
// blocked; unchecking gives it up. Each click, and every second while the button stays down over
// the video, sends the point mapped into the 640 x 480 frame the server expects. The mapping goes
// through the player's crop rectangle, so a digitally zoomed and panned picture points the camera
// at the place shown under the cursor. In live views a click waits 200 ms, so that a double-click
// on the video never moves the camera; a release within the wait still sends the click. Priority
// low. GUI thread.

#include <QPoint>
#include <QRect>
#include <QTimer>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdAbsPosProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    static constexpr int kClickDelayMs = 200;
    static constexpr int kRepeatMs = 1000;
    static constexpr int kFrameWidth = 640;
    static constexpr int kFrameHeight = 480;

    BorvOsdAbsPosProcessor(BorvOsdPanel *panel, bool delayedClick);
    ~BorvOsdAbsPosProcessor() override;

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;
    void ChangeCursorType(bool pressed);
    bool IsAbsMode() const { return m_absMode; }

    // The point of the panel in the 640 x 480 frame, through the player's crop rectangle.
    QPoint MapPoint(QPoint point) const;
    // The same for a panel of the given size showing crop (picture coordinates 0 to 4095).
    static QPoint MapThroughCrop(QPoint point, QSize panel, const QRect &crop);

    QTimer *GetPressTimer() { return &m_pressTimer; }
    QTimer *GetRepeatTimer() { return &m_repeatTimer; }

public slots:
    void SlotSetAbsMode(bool on);
    void SlotPendingPress();
    void SlotRepeatAbs();

signals:
    void SigAbsRequest(QPoint pos);

private:
    void HandlePressEvent(QPoint point);
    void HandleReleaseEvent(QPoint point);
    void HandleDblClickEvent(QPoint point);
    void DoPressEvent(QPoint point);

    bool m_delayedClick;
    bool m_absMode = false;
    bool m_pressPending = false;
    QPoint m_pendingPress;
    QTimer m_pressTimer;
    QTimer m_repeatTimer;
};
