#pragma once
// The search panel of the cardholder tab: three conditions, each behind an enabling check box
// (all unticked at start), "From" and "To" (a range of date and time, kept ordered) and
// "Keyword", turned into the members the tab adds to every count and record request:
// "blTimeFrom"/"filterTimeFrom", "blTimeTo"/"filterTimeTo" (UTC seconds of the server-time date
// and time shown) and "blKeyword"/"filterKeyword" (the text as typed, UTF-8). An unticked
// condition adds nothing, not even its flag.
//
// Contract: the tab reads only the committed parameters (GetFilterParams): they start as an
// empty object, follow the panel only when the user applies it and are rebuilt from the reset
// fields on a reset. "To" starts on tomorrow's date. GUI thread only.

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvLineEdit;

class DoorCardholderFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    explicit DoorCardholderFilter(BorvFilterButton *button);
    ~DoorCardholderFilter() override;

    Json::Value GetUiFilterParams() const;
    Json::Value GetFilterParams() const;
    void RetranslateUi() override;

    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }

public slots:
    void SlotUpdateCommittedParams();

private:
    void InitUi();
    void InitDate();
    void InitKeyword();
    bool IsTicked(QWidget *field) const;

    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
};
