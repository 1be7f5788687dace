#pragma once
// The filter panel of the intercom call log: "From", "To" (each behind an enabling check box,
// From today, To tomorrow, kept ordered) and "Event" (Access, Doorbell, REX, Lock, Unlock).
// Committed parameters (the filter of every log request): "blTimeFrom", "blTimeTo", "blEvent"
// always; "filterTimeFrom"/"textTimeFrom" and "filterTimeTo"/"textTimeTo" (UTC seconds) while
// their condition is enabled; "filterEvent" (the record type: item data + 2) and "textEvent"
// (item data) while "Event" is. They follow the panel only when it is applied or reset. GUI
// thread only.

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvComboBox;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;

class IntercomFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    explicit IntercomFilter(BorvFilterButton *button);

    // What a panel with no condition ticked commits, as a new panel does.
    static Json::Value NothingTicked();

    Json::Value GetUiFilterParams() const;
    Json::Value GetFilterParams() const;
    void RetranslateUi() override;

    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvComboBox *GetEventField() const { return m_event; }

public slots:
    void SlotUpdateCommittedParams();

private:
    void InitDate();
    void InitEvent();
    bool IsTicked(QWidget *field) const;

    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvComboBox *m_event = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
};
