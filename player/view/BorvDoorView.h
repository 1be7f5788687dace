#pragma once
// A live cell of a door controller's door: the video of the door's paired camera with the door's
// side log panel to its right (a 2 px separator between them). PlayVideo enables the panel's door
// buttons by the user's permitted operations and starts polling the door whatever happens to the
// video; a door without a paired camera (camera id below 1, or a camera the source list does not
// know) shows the "No corresponding camera." mask under an empty title instead of playing.
// StopVideo resets the panel. The panel starts folded; when it folds or expands the cell tells
// its owner the change of the panel's width (SigLogPanelWidthChanged). GUI thread only.

#include "player/view/BorvLiveviewView.h"

class DoorLogPanel;

class BorvDoorView : public BorvLiveviewView
{
    Q_OBJECT
public:
    BorvDoorView(QWidget *parent, VIEW_TYPE type);

    bool PlayVideo(const sMediaInfo &info) override;
    void StopVideo() override;
    void PostInitialization() override;
    void InitLayout() override;

    DoorLogPanel *GetLogPanel() const { return m_logPanel; }

public slots:
    void SlotExpandPanel(bool blExpand);

private:
    DoorLogPanel *m_logPanel = nullptr;
};
