#pragma once
// The free-space threshold of one storage-full event of the storage server's operating system
// (the percent link of the Rules tab): the percentage of free space below which the CRVM
// notifies, 1 to 99, saved with "BORV.Core.Notification.Advance.WarningPercentage" "set" v1
// ({"warn_percent", "warn_type"}, both JSON text). An unchanged value closes without a request; a
// value out of range is refused with the range message before anything is sent; a good save
// emits SigUpdateWarnPercent; the window closes after every answer. Deleted when closed.
// GUI thread only.

#include <QSharedPointer>

#include "widget/window/BorvWindow.h"

namespace Json {
class Value;
}
class BorvElideLabel;
class BorvLineEdit;
class Destructible;

class NotifySettingsWarnPercent : public BorvWindow
{
    Q_OBJECT
public:
    NotifySettingsWarnPercent(const QString &eventName, int percent);
    ~NotifySettingsWarnPercent() override;

    QString GetEventName() const { return m_eventName; }
    int GetPercent() const { return m_percent; }
    BorvLineEdit *GetPercentField() const { return m_field; }

    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigUpdateWarnPercent(int Percent);

public slots:
    void SlotValidateEditPercent();
    void SlotSave();

private:
    void InitUi();

    QString m_eventName;
    int m_percent;
    BorvElideLabel *m_desc = nullptr;
    BorvElideLabel *m_name = nullptr;
    BorvLineEdit *m_field = nullptr;
    BorvElideLabel *m_unit = nullptr;
    int m_reqId = 0;
};
