#pragma once
// The drop-down filter panel of the snapshot list: five conditions, each behind an enabling check
// box (all unticked at start), turned into the members the list adds to every list, count and
// filtered-command request: "locked" (1 yes, 2 no), "modified" (1 yes, 2 no), "from" and "to"
// (UTC seconds of the server-time date and time shown) and "keyword" (UTF-8 text).
//
// Contract: the list reads only the committed parameters (GetFilterParams): they start as an
// empty object, follow the panel only when the user applies it ("OK") and become empty again on
// a reset. From starts today and To tomorrow (server time); the pair is kept ordered. Changing a
// field without applying changes nothing. GUI thread only.

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvComboBox;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvLineEdit;

class SnapshotFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    explicit SnapshotFilter(BorvFilterButton *button);
    ~SnapshotFilter() override;

    // One member per ticked row, from the fields as they stand.
    Json::Value GetUiFilterParams() const;
    // The committed parameters.
    Json::Value GetFilterParams() const;
    void RetranslateUi() override;

    BorvComboBox *GetLockedField() const { return m_locked; }
    BorvComboBox *GetModifiedField() const { return m_modified; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }

public slots:
    void SlotUpdateCommittedParams();

private:
    void InitUi();
    void InitLock();
    void InitModified();
    void InitDate();
    void InitKeyword();
    bool IsTicked(QWidget *field) const;

    BorvComboBox *m_locked = nullptr;
    BorvComboBox *m_modified = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
};
