#pragma once
// The processor that holds the control right when no other one does: mouse movement over the
// video shows the button bar, and a press on the video while a child button panel is open
// closes that panel. The zoom-ratio and cursor work of the full processor come with the zoom
// processors. Always supported and focused, priority high. GUI thread.

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdDefaultProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    explicit BorvOsdDefaultProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

    bool IsChildBtnPanelVisible() const { return m_childPanelVisible; }

public slots:
    void SlotSetChildBtnPanelVisible(bool visible);

signals:
    void SigHideChildBtnPanel();

private:
    bool m_childPanelVisible = false;
};
