#pragma once
// The schedule batch-edit wizard (Edit Schedule > Edit Batch on the Rules tab): gives many
// notification sources one weekly schedule in one request. Pages: event types, then the source
// pages the ticked events need (action rules, cameras, I/O modules, IP speakers, door
// controllers, transaction devices), then the schedule. The opener shows it and calls
// LoadProfile (the user's privilege profile fills the camera and I/O module pages); Finish sends
// "BORV.Vantory.Notification.Schedule" "SetBatchSchedule" with the ticks of every source page
// (also of a page the final path skipped). A good save closes the wizard; a failed one keeps it
// open on its last page. One request at a time. Deleted when closed. GUI thread only.

#include <QList>
#include <QSharedPointer>

#include "storeutil/NotifySettingsEvent.h"
#include "widget/window/BorvWizard.h"

namespace Json {
class Value;
}
class Destructible;
class NotifyActRulePage;
class NotifyCameraPage;
class NotifyDoorPage;
class NotifyEventListPage;
class NotifyIoModulePage;
class NotifySchedulePage;
class NotifySpeakerPage;
class NotifyTransPage;

class NotifySettingsBatchEdit : public BorvWizard
{
    Q_OBJECT
public:
    NotifySettingsBatchEdit(const QList<NotifySettingsEvent> &events, int serverId);
    ~NotifySettingsBatchEdit() override;

    void LoadProfile();
    void LoadCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    // The parameters Finish sends.
    Json::Value SaveParams();

    int GetServerId() const { return m_serverId; }
    bool IsBusy() const { return m_reqId != 0; }
    NotifyEventListPage *GetEventPage() const { return m_eventPage; }
    NotifyActRulePage *GetActRulePage() const { return m_actPage; }
    NotifyCameraPage *GetCameraPage() const { return m_camPage; }
    NotifyIoModulePage *GetIoModulePage() const { return m_ioPage; }
    NotifySpeakerPage *GetSpeakerPage() const { return m_speakerPage; }
    NotifyDoorPage *GetDoorPage() const { return m_doorPage; }
    NotifyTransPage *GetTransPage() const { return m_transPage; }
    NotifySchedulePage *GetSchedulePage() const { return m_schedulePage; }

protected:
    void DoFinish() override;

private:
    void AbortPending();

    int m_serverId;
    int m_reqId = 0;
    NotifyEventListPage *m_eventPage = nullptr;
    NotifyActRulePage *m_actPage = nullptr;
    NotifyCameraPage *m_camPage = nullptr;
    NotifyIoModulePage *m_ioPage = nullptr;
    NotifySpeakerPage *m_speakerPage = nullptr;
    NotifyDoorPage *m_doorPage = nullptr;
    NotifyTransPage *m_transPage = nullptr;
    NotifySchedulePage *m_schedulePage = nullptr;
};
