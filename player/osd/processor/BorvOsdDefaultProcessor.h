#pragma once
// The processor that holds the control right when no other one does: mouse movement over the
// video shows the button bar, and a click on the video closes an open child button panel. While
// a child button panel is open it holds the right, blocked, so the video's other processors wait
// until the panel closes and then get the right back. Always supported and focused, priority
// high. GUI thread.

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
    // The button bar opened (true) or closed (false) a child panel.
    void SlotSetChildBtnPanelVisible(bool visible);

signals:
    void SigHideChildBtnPanel();

private:
    bool m_childPanelVisible = false;
};
