#pragma once
// The second page of the decoder firmware wizard: the progress of the upgrade the server runs on
// the device. Entered with the task id of the wizard's field "pid", it asks "GetProgress" every
// poll interval (one call at a time); at 100 % it sends "Finish", turns Cancel off and Finish
// on, and says that the device restarts. A failed poll is asked again at the next interval;
// kMaxFailedPolls failures in a row stop the polling and say so (Cancel still works). Cancel and
// the close button ask while the upgrade runs; Yes sends "Cancel" and closes the wizard; after
// 100 % they close it. GUI thread only.

#include <QSharedPointer>

#include <json/value.h>

#include "widget/window/BorvWizardPage.h"

class BorvCircularProgressWidget;
class BorvMsgWidget;
class Destructible;
class QLabel;

class FirmwareUpdatePage : public BorvWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 2000;
    static constexpr int kMaxFailedPolls = 5;

    FirmwareUpdatePage(QWidget *parent, int connectionId, int serverId);
    ~FirmwareUpdatePage() override;

    int NextId() override { return -1; }
    void InitializePage() override;
    bool HoldsChange() override { return false; }
    void AbortPendingCheck() override;

    // The interval between polls (tests make it short).
    void SetPollInterval(int ms) { m_pollMs = ms; }
    BorvCircularProgressWidget *GetProgressWidget() const { return m_progress; }
    QLabel *GetHintLabel() const { return m_hint; }
    bool IsPolling() const { return m_timerId != 0; }
    int GetFailedPolls() const { return m_failedPolls; }
    bool IsDone() const { return m_done; }

public slots:
    void GetProgress();
    void FinishUpdate();
    void SlotClose();
    void SlotCancelUpdate();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void ProgressBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible>);
    void StopTimer();
    // The hint's text, the label as high as its wrapped lines.
    void SetHint(const QString &text);
    void Send(const char *method);

    BorvCircularProgressWidget *m_progress = nullptr;
    QLabel *m_hint = nullptr;
    int m_connectionId = 0;
    int m_serverId = 0;
    int m_pid = 0;
    int m_timerId = 0;
    int m_pollMs = kPollMs;
    int m_reqId = 0;
    int m_failedPolls = 0;
    bool m_done = false;
};
