#pragma once
// The processor that positions a PTZ camera absolutely by a click on the video. Checking the
// absolute-position button takes the control right blocked, so lesser processors queue behind
// it; unchecking gives it up. The click itself comes with the absolute-position input. Priority
// low. GUI thread.

#include <QPoint>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdAbsPosProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    BorvOsdAbsPosProcessor(BorvOsdPanel *panel, bool live);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;
    bool IsAbsMode() const { return m_absMode; }

public slots:
    void SlotSetAbsMode(bool on);

signals:
    void SigAbsRequest(QPoint pos);

private:
    bool m_live;
    bool m_absMode = false;
};
