#pragma once
// A live cell of an intercom camera: its video with the intercom's side log panel (call log,
// door control, calling state) to its right. PlayVideo enables the panel's buttons by the user's
// permitted operations and starts its polling for the camera, then plays as a live cell; a
// status update of the cell's own camera reaches the panel's status light, updates of other
// items do not. StopVideo resets the panel. The panel starts folded; folding and expanding are
// reported to the owner as a change of width (SigLogPanelWidthChanged). GUI thread only.

#include "player/view/BorvLiveviewView.h"

class IntercomLogPanel;

class BorvIntercomView : public BorvLiveviewView
{
    Q_OBJECT
public:
    BorvIntercomView(QWidget *parent, VIEW_TYPE type);

    bool PlayVideo(const sMediaInfo &info) override;
    void StopVideo() override;
    void UpdateCamStatus(CameraStatusInfo status) override;
    void PostInitialization() override;
    void InitLayout() override;

    IntercomLogPanel *GetLogPanel() const { return m_logPanel; }

public slots:
    void SlotExpandPanel(bool blExpand);

private:
    IntercomLogPanel *m_logPanel = nullptr;
};
