#pragma once
// A date field and a time-of-day list (15-minute steps) side by side, answering as one
// revertable, filterable input. The date-time is built from the wall-clock date and time in the
// server's zone (so a day with a daylight-saving change is not an hour off); GetUtcTimestamp
// gives -1 for a moment that has no UTC seconds in range, and callers must not send it.
// GUI thread only.

#include <QDateTime>
#include <QWidget>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertable.h"

class BorvDateField;
class BorvTimeField;

class BorvDateTimeField : public QWidget,
                          public BorvRevertable,
                          public BorvVarNameConditionData,
                          public BorvUnderMouse
{
    Q_OBJECT
public:
    static constexpr int kMinuteStep = 15;

    BorvDateTimeField(QWidget *parent, bool showSeparator = false);

    BorvDateField *GetDateField() const { return m_dateField; }
    BorvTimeField *GetTimeField() const { return m_timeField; }
    QDateTime GetDateTime() const;
    // UTC seconds of GetDateTime(), or -1 when it has none.
    qint64 GetUtcTimestamp(bool applyTimeDiff) const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;
    void RetranslateUi();

private:
    BorvDateField *m_dateField = nullptr;
    BorvTimeField *m_timeField = nullptr;
    bool m_showSeparator = false;
};
