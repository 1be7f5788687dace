#pragma once
// The window in which the user ticks which of a rule's numbered events or actions to delete.
// The action page opens it for the actions ("Action"), the event page for the events ("Event"),
// modal over their window, and connect SigDelectAction to their delete slot.
//
// Contract: one row per entry, "<word> <n>" with n from 1, unticked at start; the header's
// check-all box ticks and clears every row. A rule keeps at least one entry, and a Save that
// would delete nothing or everything is refused in words: the window stays open and its status
// line says what to change ("Please select at least one entry.", or the note that one
// must be kept, which is then marked as a warning). Any other "Save" emits SigDelectAction once
// with the ticked numbers in row order (decimal text) and closes; "Close" and the header's close
// button send nothing. The window deletes itself when closed. GUI thread only.

#include <QStringList>

#include "widget/window/BorvWindow.h"

class ActRuleDelDelegate;
class BorvCheckBoxHeaderView;
class BorvTable;
class QLabel;
class QStandardItemModel;

class ActRuleDelWin : public BorvWindow
{
    Q_OBJECT
public:
    ActRuleDelWin(int count, const QString &itemWord);
    ~ActRuleDelWin() override;

    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }
    ActRuleDelDelegate *GetDelegate() const { return m_delegate; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    QLabel *GetNote() const { return m_note; }
    // The numbers of the rows ticked now, as SlotSave would send them.
    QStringList GetCheckedIdxList() const;

signals:
    void SigDelectAction(QStringList strIdxList);

public slots:
    void SlotUpdateCheckStat();
    void SlotSave();

private:
    void FitRefusals();
    int m_count = 0;
    QString m_itemWord;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    ActRuleDelDelegate *m_delegate = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    QLabel *m_note = nullptr;
};
