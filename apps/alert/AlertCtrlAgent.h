#pragma once
// The blinking of alerting items in a live view. The agent keeps which layout items alert (one
// entry per device: ports do not count) and the alert detect types items report, and drives a
// two-phase cycle while items alert: a show phase of 1000 ms, in which the alert indicator is
// painted, then a hide phase of 500 ms, in which it is hidden when icon flashing is on. Frame
// type 0 paints no alert frame, 1 a steady one (both phases), any other type a blinking one
// (show phase only). The live view paints its cells as SigUpdateItemAlerting tells it.
//
// Contract: stopped after construction, Stop() and Reset(); while stopped, changes are recorded
// but not signalled (SlotRepeat signals anyway). When the set empties, the cycle ends after one
// last show-phase emission carrying the empty set, and no timer runs afterwards.
//
// Threads: GUI thread only.

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include "store/ItemIdentifier.h"
#include "store/standin/AlertEventType.h"

typedef QMap<ItemIdentifier, QString> AlertDetectTypeMap;

class AlertCtrlAgent : public QObject
{
    Q_OBJECT
public:
    static constexpr int kShowPhaseMs = 1000;
    static constexpr int kHidePhaseMs = 500;

    explicit AlertCtrlAgent(QObject *parent = nullptr);

    // The live view's advanced alert settings "enableIconFlash", "frameType" and "maxPopout".
    void SetAlertAdv(bool blEnableIconFlash, int frameType, int maxPopout);
    void Start();
    void Stop();
    void Reset();

    bool IsStopped() const { return m_blStopped; }
    bool IsIconFlashEnabled() const { return m_blEnableIconFlash; }
    int GetFrameType() const { return m_frameType; }
    int GetMaxPopout() const { return m_maxPopout; }
    const QSet<ItemIdentifier> &GetAlertingSet() const { return m_AlertingSet; }
    const AlertDetectTypeMap &GetAlertDetectTypeMap() const { return m_AlertDetectTypeMap; }
    // The phase timers: the hide timer runs during the show phase, the show timer during the hide phase.
    QTimer &GetShowTimer() { return m_ShowTimer; }
    QTimer &GetHideTimer() { return m_HideTimer; }

signals:
    void SigSetAlertDetectType(const AlertDetectTypeMap &AlertDetecteMap);
    void SigUpdateItemAlerting(const QSet<ItemIdentifier> &AlertingSet, bool blIndicatorPaintable,
                               bool blFramePaintable);

public slots:
    void SlotUpdateItemAlert(ItemIdentifier Item, QString strAlertStatus);
    void SlotUpdateAlertDetectType(ItemIdentifier Item, QString strAlertDetectType);
    void SlotUpdateAlertDetectTypeByQva(ItemIdentifier Item, ALERT_EVENT_TYPE AlertDetectType);
    void SlotRepeat();
    void SlotShowTimeout();
    void SlotHideTimeout();

private:
    bool m_blEnableIconFlash = false;
    bool m_blStopped = true;
    int m_frameType = 0;
    int m_maxPopout = 0;
    AlertDetectTypeMap m_AlertDetectTypeMap;
    QSet<ItemIdentifier> m_AlertingSet;
    QTimer m_ShowTimer;
    QTimer m_HideTimer;
};
