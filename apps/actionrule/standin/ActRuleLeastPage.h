#pragma once
// STAND-IN: the least form of the event, action and schedule pages of the rule editor until
// those pages are built. A page shows a short note and carries the members it stands for
// through unchanged from Import to Export; it is never dirty and never locked. GUI thread only.

#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "widget/BorvLockable.h"
#include "widget/BorvRevertable.h"

class ActRulePageMgr;
class QLabel;

class ActRuleLeastPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    ActRuleLeastPage(QWidget *parent, ActRulePageMgr *mgr, const QString &title, const QStringList &members);

    void Init() {}
    void ResetContent();
    void Import(const Json::Value &rule);
    Json::Value Export() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override { return false; }

    // For tests and the gallery: the members as a rule would now be exported from them.
    void SetMembers(const Json::Value &values);

public slots:
    void SlotUpdateFldSetTitle(const Json::Value &) {}

protected:
    ActRulePageMgr *m_mgr = nullptr;
    Json::Value m_values;
    QStringList m_members;
    QLabel *m_note = nullptr;
};
