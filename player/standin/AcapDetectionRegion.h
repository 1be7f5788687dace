#pragma once
// Stand-in: the overlay that draws the detection areas of camera-side analytics applications.
// Replaced by the event detection settings' region overlay; until then it keeps the position and
// trigger maps it is given and draws nothing.

#include <QMap>
#include <QWidget>

#include "storeutil/standin/AcapUtils.h"

class AcapDetectionRegion : public QWidget
{
public:
    explicit AcapDetectionRegion(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void SlotSetPositionMap(const QMap<int, AcapPositionInfo> &positions) { m_positions = positions; }
    void SlotSetTriggerMap(const QMap<int, bool> &triggers) { m_triggers = triggers; }

    const QMap<int, AcapPositionInfo> &GetPositionMap() const { return m_positions; }
    const QMap<int, bool> &GetTriggerMap() const { return m_triggers; }

private:
    QMap<int, AcapPositionInfo> m_positions;
    QMap<int, bool> m_triggers;
};
