#pragma once
// The wizard that adds a rule in two pages sharing the rule as the field "RuleInfo": the
// general page (account, profile, schedule; the account is chosen here) and the supervisor
// page. Each page shows the shared rule when entered and writes its part back when left, so
// values survive going back and forth. Finish saves the rule (masked until the reply): success
// reports SigFinished and closes, a failure shows the server's error and keeps every value.
// Deleted when closed. GUI thread only.

#include <json/json.h>

#include <QSharedPointer>

#include "apps/dualauth/DualAuthRules.h"
#include "widget/window/BorvWizard.h"
#include "widget/window/BorvWizardPage.h"

class Destructible;
class DualAuthGeneralTab;
class DualAuthStore;
class DualAuthSupervisorTab;

// The rule of the wizard's field "RuleInfo", an empty rule when it holds none.
DualAuth::RuleInfo RuleInfoFromField(const QVariant &field);

class DualAuthGeneralPage : public BorvWizardPage
{
    Q_OBJECT
public:
    DualAuthGeneralPage(QWidget *parent, DualAuthStore *store);

    int NextId() override { return 1; }
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    DualAuthGeneralTab *GetTab() const { return m_tab; }

private:
    DualAuthGeneralTab *m_tab;
};

class DualAuthSupervisorPage : public BorvWizardPage
{
    Q_OBJECT
public:
    DualAuthSupervisorPage(QWidget *parent, DualAuthStore *store);

    int NextId() override { return -1; }
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    DualAuthSupervisorTab *GetTab() const { return m_tab; }

private:
    DualAuthSupervisorTab *m_tab;
};

class DualAuthAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit DualAuthAddWizard(DualAuthStore *store, int serverId = 0);

    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    DualAuthGeneralPage *GetGeneralPage() const { return m_generalPage; }
    DualAuthSupervisorPage *GetSupervisorPage() const { return m_supervisorPage; }

signals:
    void SigFinished();

protected:
    void DoFinish() override;

private:
    void InitSteps();

    DualAuthStore *m_store;
    int m_serverId;
    DualAuthGeneralPage *m_generalPage = nullptr;
    DualAuthSupervisorPage *m_supervisorPage = nullptr;
};
