#pragma once
// The drop-down filter panel of the time-lapse recording list: the task to show ("Source", every
// task of the server or one), and, each behind an enabling check box (unticked at start), the
// lock state ("Locked": 2 yes, 1 no) and the time span ("From", "To", UTC seconds of the server
// time shown). The list reads only the committed parameters (GetFilterParams): they follow the
// panel when the user applies it and on a reset, and always hold "lapseId" (-1 all tasks);
// "locked", "fromTime" and "toTime" only while their row is ticked. The source box is refilled
// from the task cache when the list reports the server's tasks loaded, keeping the chosen task
// when it still exists. GUI thread only.

#include <QMap>
#include <QString>

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvComboBox;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;

class TimeLapseFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    static constexpr int kLocked = 2;
    static constexpr int kUnlocked = 1;

    TimeLapseFilter(BorvFilterButton *button, int serverId);
    ~TimeLapseFilter() override;

    Json::Value GetFilterParams() const;
    Json::Value GetUiFilterParams() const;
    // Task id to name: "All Tasks" (-1) and one item per task in ascending id.
    void UpdateSource(const QMap<int, QString> &tasks);
    void RetranslateUi() override;

    BorvComboBox *GetSourceField() const { return m_source; }
    BorvComboBox *GetLockedField() const { return m_locked; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }

public slots:
    void SlotUpdateCommittedParams();

private:
    bool IsTicked(QWidget *field) const;

    int m_serverId = 0;
    BorvComboBox *m_source = nullptr;
    BorvComboBox *m_locked = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
};
