#pragma once
// "Add Merge Counting Task": the group settings as its one page. Finish with a valid page asks
// whether the group's reset and crowd settings may be applied to its tasks; Yes masks the wizard
// with "Saving..." while its VAGroupWizardImpl sends "Create" (the record with "enable" true) and
// reloads the group cache; success then reports SigAddAndRefreshDone and closes, a refusal
// unmasks, says "The operation failed." and keeps every value. Cancel asks when the page holds a
// change. Deleted when closed. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class BorvMsgWidget;
class Destructible;
class VAGroupGeneralWizardPage;
class VAGroupWizard;

class VAGroupWizardImpl : public QObject
{
    Q_OBJECT
public:
    explicit VAGroupWizardImpl(VAGroupWizard *wizard);

    // The Create call's parameters: the page's record with "enable" true.
    Json::Value CreateParams() const;
    void Add();
    void AddBack(bool success, const Json::Value &data, const Json::Value &params,
                 QSharedPointer<Destructible> owner);

signals:
    void SigAddDone(bool blSuccess);

private:
    VAGroupWizard *m_wizard = nullptr;
};

class VAGroupWizard : public BorvWizard
{
    Q_OBJECT
public:
    VAGroupWizard();

    VAGroupGeneralWizardPage *GetSettingsPage() const { return m_page; }
    VAGroupWizardImpl *GetImpl() const { return m_impl; }
    bool IsSaving() const { return m_saving; }
    BorvMsgWidget *GetLastMessage() const;

signals:
    void SigAddAndRefreshDone();

public slots:
    void SlotAddBack(bool blSuccess);

protected:
    void DoFinish() override;

private:
    VAGroupWizardImpl *m_impl = nullptr;
    VAGroupGeneralWizardPage *m_page = nullptr;
    bool m_saving = false;
    QPointer<BorvMsgWidget> m_lastMsg;
};
