#pragma once
// The "Advanced" page of an archiving task: the recording modes whose recordings are archived,
// "Event Summary" (event clips only) and, for scheduled tasks, whether the archive range keeps
// clear of the source server's own range.
//
// Contract:
// - A delayed page: built on first show; until then Import keeps the task and Export gives back
//   its "recMode", "blUseRecDet" and "blSrcRecNoOverlap" as they were.
// - "recMode" is the chosen modes' recording-mode numbers in menu order joined by ","; on import
//   a number no mode stands for is dropped. A new task starts on every mode. Import commits.
// - Editing a one-time task locks the modes and "Event Summary". Never locked. GUI thread only.

#include <QMap>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/tab/BorvDelayInitPage.h"

class ArchivingPageMgr;
class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvMultiSelectField;

class ArchivingAdvPage : public BorvDelayInitPage, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    ArchivingAdvPage(QWidget *parent, ArchivingPageMgr *mgr);

    // Menu value to the recording-mode number the task record stores.
    static const QMap<int, int> &RecModeMap();
    // "recMode" text to the menu values it selects, in the order given.
    static QList<int> MenuValuesOf(const QString &recMode);

    void Import(const Json::Value &task);
    Json::Value Export() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override { return false; }

    BorvMultiSelectField *GetModeField() const { return m_modes; }
    BorvComboBox *GetSummaryCombo() const { return m_summary; }
    BorvCheckBox *GetNoOverlapCheck() const { return m_noOverlap; }
    BorvFieldSet *GetRangeSet() const { return m_rangeSet; }

public slots:
    void SlotTaskTypeChanged();

private:
    void Init();
    void InitContent();

    ArchivingPageMgr *m_mgr = nullptr;
    BorvFieldSet *m_rangeSet = nullptr;
    BorvMultiSelectField *m_modes = nullptr;
    BorvComboBox *m_summary = nullptr;
    BorvCheckBox *m_noOverlap = nullptr;
};
