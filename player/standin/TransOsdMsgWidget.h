#pragma once
// Stand-in: the overlay that draws point-of-sale transaction text over a player. Replaced by the
// transactions layer's TransOsdMsgWidget; until then it keeps its device, its device's status and
// its enabled state and draws nothing, hidden (a shown overlay would be painted again with every
// picture of the video under it).

#include <QWidget>

#include "store/BorvPosInfo.h"

class TransOsdMsgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransOsdMsgWidget(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    void SetBorvPosInfo(const BorvPosInfo &info) { m_pos = info; }
    const BorvPosInfo &GetBorvPosInfo() const { return m_pos; }
    void CloseTransMsg() { ++m_closed; }
    int GetCloseCount() const { return m_closed; }
    bool IsTransEnabled() const { return m_enabled; }
    // POS_STATUS of the bound device.
    void SetPosStatus(int status) { m_posStatus = status; }
    int GetPosStatus() const { return m_posStatus; }

public slots:
    void SlotSetEnabled(bool enabled) { m_enabled = enabled; }

private:
    BorvPosInfo m_pos;
    bool m_enabled = false;
    int m_closed = 0;
    int m_posStatus = 1;
};
