#pragma once
// The cell of a video-analytics task: it plays the task's camera like a live cell and lays the
// task's analytics over the video through the on-screen display's analytics panel, which draws
// the task's regions and the live results of the result websocket. The cell keeps the task's
// own status (key (7, task id, server id)) apart from its camera's: while the task is not
// running (5) or deleted (6) a camera status reaches the player as the task's status, so a
// stopped task shows stopped whatever the camera does. The panel is shown and its websocket
// runs only while the status in force says the task runs. Alerts are taken only for the task
// key with server 0. View types 10 (layout cell), 22 (preview) and 24 (task parameter page).
//
// GUI thread only.

#include "player/camera/CameraStatusInfo.h"
#include "player/view/BorvLiveviewView.h"

class BorvOsdVideoAnalysisPanel;

class BorvIvaView : public BorvLiveviewView
{
    Q_OBJECT
public:
    BorvIvaView(QWidget *parent, VIEW_TYPE type);
    ~BorvIvaView() override;

    void PostInitialization() override;
    bool PlayVideo(const sMediaInfo &info) override;
    void UpdateCamStatus(CameraStatusInfo status) override;
    // Alerting asks these of every live cell.
    bool HasAlertItem(const ItemIdentifier &item) const override;
    QSet<ItemIdentifier> GetIntersectedAlertItemSet(const QSet<ItemIdentifier> &items) override;

    // The preview window's task update: imported unless the task is stopped or deleted.
    void UpdateIvaInfo(const Json::Value &task);
    // The live view's task status (CAM_CONN_STATUS of the task).
    void SetVaTaskSts(int status);
    // Shows the panel and runs its result websocket for a running status, else hides and stops.
    void SetIvaWebSocketByCamStatus(int status);
    BorvOsdVideoAnalysisPanel *GetVAPanel() const;

    int GetTaskId() const;
    int GetVaTaskSts() const { return m_taskStatus.connStatus; }
    // The keys whose status the cell takes: the task and its camera.
    QSet<ItemIdentifier> GetIvaUpdateItemSet() const;
    // Whether a status keeps the panel hidden and its websocket stopped.
    static bool IsTaskStoppedStatus(int status);

public slots:
    void SlotVAEdit();

private:
    CameraStatusInfo m_taskStatus;
};
