#pragma once
// Applies one set of log type settings to several servers at once: page 0 marks the types and
// their new states (from the records of the server the Rules tab shows), page 1 picks the
// servers; Finish sends "BORV.Vantory.Log" "BatSetSetting" v3 to the host with the ids and the
// array. Success emits SigFinished and closes; a failure shows the error code's text and keeps
// the wizard open on the server page with everything as it was. One request at a time (a new
// Finish aborts the previous one); a request still running when the wizard goes is aborted.
// Deleted when closed. GUI thread only.

#include <QMap>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class Destructible;
class LogServerSelectPage;
class LogSettingsEditPage;

class LogBatchEditWizard : public BorvWizard
{
    Q_OBJECT
public:
    LogBatchEditWizard();
    ~LogBatchEditWizard() override;

    void SetLogSettingsItemMap(QMap<QString, Json::Value> *records);
    // The BatSetSetting parameters from the wizard's fields.
    Json::Value GetBatchParams() const;
    void BatchSettingsCallback(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

    LogSettingsEditPage *GetSettingsPage() const { return m_settingsPage; }
    LogServerSelectPage *GetServerPage() const { return m_serverPage; }
    bool IsBusy() const { return m_reqId != 0; }

signals:
    void SigFinished();

protected:
    void DoFinish() override;

private:
    void AbortPending();

    LogServerSelectPage *m_serverPage = nullptr;
    LogSettingsEditPage *m_settingsPage = nullptr;
    int m_reqId = 0;
};
