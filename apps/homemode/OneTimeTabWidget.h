#pragma once
// The "One Time" tab of the home-mode schedule: entering home mode once and leaving it once, each
// with its check box and its date, hour and minute on the server's clock. Both set to the same
// minute is invalid (both fields marked, the reason as their tool tip); an enter after the
// leave, or a moment past, is accepted. Revertable over the enter box and field, then the leave
// box and field. GUI thread only.

#include <QWidget>

#include "widget/mixin/BorvRevertableGroup.h"

namespace Json {
class Value;
}
class BorvCheckBox;
class DateHrMinSecField;

class OneTimeTabWidget : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit OneTimeTabWidget(QWidget *parent);

    // "onetime_enable_on", "onetime_enable_time", "onetime_disable_on", "onetime_disable_time"
    // (UTC seconds).
    void Export(Json::Value &params) const;
    // A time of 0 shows tomorrow (enter) or the day after (leave) at midnight.
    void UpdateUi(const Json::Value &info);
    bool IsValid();
    // UTC seconds of midnight of today plus days, on the server's clock.
    static unsigned GetDateTime(int days);

    BorvCheckBox *GetEnterBox() const { return m_enterBox; }
    BorvCheckBox *GetLeaveBox() const { return m_leaveBox; }
    DateHrMinSecField *GetEnterField() const { return m_enterField; }
    DateHrMinSecField *GetLeaveField() const { return m_leaveField; }

private:
    BorvCheckBox *m_enterBox = nullptr;
    BorvCheckBox *m_leaveBox = nullptr;
    DateHrMinSecField *m_enterField = nullptr;
    DateHrMinSecField *m_leaveField = nullptr;
};
