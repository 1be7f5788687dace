#pragma once
// The titled group of rotation limits a server applies to one log: how many days records stay
// (1 to 1000), an optional size limit in MB (1 to 2048) and an optional limit on the number of
// records (10,000, 100,000 or 10,000,000), read and written as the members of a
// "log_archive_cfg" object. The archive settings page ("Rotation Rules") and the action rules'
// history settings ("History Rotation") use it.
//
// Contract: Import reads "kept_days" (1), "limit_by_size" (false), "size_limit_mb" (1),
// "limit_by_num" (false) and "num_limit" (10000) with those defaults (a member of another type
// reads as its default), selects no number when "num_limit" matches none, and commits: the
// imported values are the clean state. Export writes all five whatever the check boxes say
// ({"log_archive_cfg": {...}}; a text that does not parse, or no number selected, gives 0). The
// size field is enabled exactly while its check box is checked, the number choice exactly while
// its own is; turning the size limit off with the field empty puts the committed size back.
// IsValid checks both number fields as they stand now (also the size field while its limit is
// off), so a field edited since its last check is never judged by a stale result.
// GUI thread only.

#include <QString>

#include "widget/input/BorvFieldSet.h"
#include "widget/mixin/BorvRevertable.h"

namespace Json {
class Value;
}
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;

class LogArchiveFieldSet : public BorvFieldSet, public BorvRevertable
{
    Q_OBJECT
public:
    LogArchiveFieldSet(QWidget *parent, const QString &title);

    // cfg is the "log_archive_cfg" object itself.
    void Import(const Json::Value &cfg);
    Json::Value Export();
    bool IsValid();
    void RetranslateUi();

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    // The controls, for hosts and checks.
    BorvLineEdit *GetKeptDaysField() const { return m_keptDays; }
    BorvLineEdit *GetSizeField() const { return m_size; }
    BorvCheckBox *GetBySizeCheck() const { return m_bySize; }
    BorvCheckBox *GetByNumberCheck() const { return m_byNumber; }
    BorvComboBox *GetNumberChoice() const { return m_number; }

public slots:
    void SlotCheckBySizeToggled(bool blChecked);

private:
    QList<BorvRevertable *> Controls() const;

    BorvCheckBox *m_byNumber = nullptr;
    BorvCheckBox *m_bySize = nullptr;
    BorvComboBox *m_number = nullptr;
    BorvLineEdit *m_keptDays = nullptr;
    BorvLineEdit *m_size = nullptr;
    BorvElideLabel *m_keptLabel = nullptr;
};
