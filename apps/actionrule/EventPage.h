#pragma once
// The "Event" page of the action-rule editor (a tab) and wizard: the rule-wide settings (the
// logical operator joining several events, the minimum interval between triggers) and one to
// five event field sets, one per event. The page manager builds it once (Init), imports the
// edited rule, asks it whether it is dirty or locked, and takes its export ("multiEvtSetting",
// "evtMinIntvl", "events" in page order) into the saved rule.
//
// Contract: the page always holds between one and five field sets; "Add" is enabled below five,
// "Delete" and the logical operator above one. Adding or deleting makes the page dirty until
// the next commit; a scheduled rule never reports it dirty. Field sets are renumbered from 1
// after a delete. GUI thread only.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ActRulePageMgr;
class BorvButton;
class BorvButtonBar;
class BorvComboBox;
class BorvFieldSet;
class BorvScrollArea;
class EventFieldSet;
class QVBoxLayout;

class EventPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    static const int kMaxFieldSets = 5;

    EventPage(QWidget *parent, ActRulePageMgr *manager);
    ~EventPage() override;

    void Init();
    Json::Value Export() const;
    void Import(const Json::Value &rule);
    void ResetContent();
    void ValidateSelection();
    int GetEventFieldSetCount() const;
    // Builds the page and adds one unchanged field set while it holds fewer than `count` (at most
    // five); false when it holds enough. The editor builds a rule's field sets a turn each before
    // its import fills them.
    bool AddFieldSetBelow(int count);
    // The field sets in page order.
    QList<EventFieldSet *> GetEventFieldSets() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvButton *GetBtnAdd() const { return m_btnAdd; }
    BorvButton *GetBtnDelete() const { return m_btnDelete; }
    BorvComboBox *GetCmbLogic() const { return m_cmbLogic; }
    BorvComboBox *GetCmbInterval() const { return m_cmbInterval; }

signals:
    void SigEventChanged();

public slots:
    void SlotAdd();
    void SlotDelete();
    void SlotDeleteEvent(QStringList numbers);
    void SlotFieldSetSizeChanged();
    void SlotUpdateFldSetTitle(const Json::Value &rule);
    void SlotActTypeChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitContent();
    void InitSignal();
    EventFieldSet *AddEventFieldSet(bool reset);
    void UpdateButtons();

    bool m_addedOrDeleted = false;
    bool m_built = false;
    ActRulePageMgr *m_mgr = nullptr;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_btnAdd = nullptr;
    BorvButton *m_btnDelete = nullptr;
    BorvFieldSet *m_settings = nullptr;
    BorvComboBox *m_cmbLogic = nullptr;
    BorvComboBox *m_cmbInterval = nullptr;
};
