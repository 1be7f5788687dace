#pragma once
// The action page of the action-rule editor and wizard: one to five action field sets, one
// above the other in a scrolled list, under Add and Delete.
//
// Contract: the page starts with one field set and never has none (the delete window keeps one)
// nor more than five (Add is disabled then). Export gives {"actions": [...]} with one save-form
// record per field set in order. Import grows the page to the rule's action count (extra field
// sets stay as they are), fills the field sets in order, reports a disconnected server once more
// through the page manager, then commits, so an imported rule is not dirty. Adding or deleting
// a field set makes the page dirty until CommitChange. Deleted field sets are destroyed later by
// the event loop. GUI thread only.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <json/forwards.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ActRulePageMgr;
class ActionFieldSet;
class BorvBaseButton;
class BorvButtonBar;
class BorvScrollArea;
class QVBoxLayout;

class ActionPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    static constexpr int kMaxFieldSets = 5;

    ActionPage(QWidget *parent, ActRulePageMgr *mgr);

    void Init();
    Json::Value Export() const;
    void Import(const Json::Value &rule);
    void ResetContent();
    void ResetLensAction();
    void ValidateSelection();
    // Empties the field sets' text fields (the editor closing drops the secrets they held).
    void Clear();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    QList<ActionFieldSet *> GetFieldSets() const;
    int GetFieldSetCount() const;
    // Builds the page and adds one unchanged field set while it holds fewer than `count` (at most
    // five); false when it holds enough. The editor builds a rule's field sets a turn each before
    // its import fills them.
    bool AddFieldSetBelow(int count);
    BorvBaseButton *GetAddBtn() const { return m_addBtn; }
    BorvBaseButton *GetDeleteBtn() const { return m_delBtn; }

signals:
    void SigActionChanged();

public slots:
    void SlotAdd();
    void SlotDelete();
    void SlotDelectAction(QStringList strIdxList);
    void SlotEvtTypeChanged();
    void SlotRuleTypeChanged();
    void SlotUpdateFldSetTitle(const Json::Value &jsonData);
    void SlotResetInvalidCmbAdoPattern();
    void SlotFieldSetSizeChanged();

private:
    void InitUi();
    void InitContent();
    void InitSignal();
    ActionFieldSet *AddActionFieldSet(bool reset);
    void UpdateBtnStatus();

    ActRulePageMgr *m_mgr = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvBaseButton *m_addBtn = nullptr;
    BorvBaseButton *m_delBtn = nullptr;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    bool m_dirty = false;
    bool m_inited = false;
};
