#pragma once
// "Add Cardholder": one new cardholder page by page. Information (DoorCardholderEditInfo) and
// Credentials (DoorCardholderEditCredential) first, over the shared field "Cardholder"; then
// "Access Rule" (SwitchAccessRulePage) chooses the path: existing rules (DoorCardholderEditRule,
// then Finish) or a new rule defined on the spot over the access-rule wizard's four pages
// (DoorAccessRuleWizardPage and the field "AccessRule", then Finish). Pages are made when first
// reached and keep their input, both paths' too. A cardholder store of the whole list is made and
// loaded with the first page; the first two pages refuse a name, card number or raw card another
// cardholder holds. Finish sends one "AddCardHolder" (DoorCardholderEditRules::AddParams; the path
// chosen last decides the form of "acsrule_ids"; a photo only while the first page shows one),
// masked with "Saving...". Success emits
// SigFinished and closes the wizard; 415 says the controller was not reached; 519 says that
// another cardholder holds the information, reloads the store, checks the first two pages again
// (they mark the field) and emits SigRefresh; anything else says the operation failed. On every
// failure the wizard stays on its page with every input. Closing before that sends nothing,
// asking first while a page holds a change. Modal over the door-access app, on its server;
// deleted when closed (DoorAddWizard). Nothing here logs the request or a credential. GUI thread only.

#include <json/json.h>

#include <QSharedPointer>

#include "apps/door/DoorAddWizard.h"

class BorvWebApiStore;
class DoorCardholderEditCredential;
class DoorCardholderEditInfo;

class DoorCardholderWizard : public DoorAddWizard
{
    Q_OBJECT
public:
    enum PAGE : int
    {
        kInfoPage = 0,
        kCredentialPage = 1,
        kSwitchPage = 2,
        kExistingRulePage = 3,
        kRuleInfoPage = 4,
        kRuleDoorPage = 5,
        kRuleRecurrencePage = 6,
        kRuleOneTimePage = 7,
    };
    static constexpr int kWidth = 825;
    static constexpr int kHeight = 540;

    DoorCardholderWizard();

    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    DoorCardholderEditInfo *GetInfoWidget() const { return m_info; }
    DoorCardholderEditCredential *GetCredentialWidget() const { return m_credential; }

signals:
    void SigRefresh();

protected:
    void CreatePage(int id) override;
    void DoFinish() override;
    void ShowRefusal(const Json::Value &data) override;

private:
    QSharedPointer<BorvWebApiStore> m_store;
    DoorCardholderEditInfo *m_info = nullptr;
    DoorCardholderEditCredential *m_credential = nullptr;
};
