#pragma once
// The weekly schedule page of the action-rule editor and wizard: a legend ("Active", "Delete")
// over a 7-by-48 half-hour grid and a footnote on half-hours that other rules hold.
//
// Contract: Import reads the rule's "actSchedule" (the 336-digit text, Sunday first, slot 0 at
// 00:00) into the grid as its committed and current schedule: a missing member, a short text or
// a character that is not a digit gives 0 for those slots. A slot holding 5 (another rule of
// the same device uses it, marked by the page manager) cannot be painted and is exported as 0.
// The page is never locked. The page manager calls Init once. GUI thread only.

#include <QWidget>

#include <json/forwards.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ActRulePageMgr;
class BorvFootnoteLabel;
class BorvScheduleLegend;
class BorvSchedulePicker;

class SchedulePage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    SchedulePage(QWidget *parent, ActRulePageMgr *mgr);

    void Init();
    void InitContent() {}
    void ResetContent() {}
    Json::Value Export() const;
    void Import(const Json::Value &rule);
    void SetNoteVisible(bool visible);
    bool IsNoteVisible() const;
    // The grid's schedule as it stands, marks ("5") included.
    QString GetMarkedSchedule() const;
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    BorvScheduleLegend *GetLegend() const { return m_legend; }

    // The 7 by 48 slot values of a schedule text (see the contract).
    static QList<QList<int>> ParseSchedule(const QString &text);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override { return false; }

private:
    void InitUi();
    void InitSignal();

    ActRulePageMgr *m_mgr = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
    BorvFootnoteLabel *m_note = nullptr;
    bool m_noteVisible = false;
};
