#pragma once
// One step of a wizard that builds an access rule: a titled wizard page showing one access-rule
// page (its content) and moving its values through the wizard's shared field "AccessRule", a map
// from the rule's JSON keys to values. Entering the step loads the page with every rule role (a
// key not in the field yet is an invalid value); leaving it with Previous writes the page's values
// into the field unchecked; Next and Finish check the page first and write them only when it
// passes (else the wizard stays, naming the first invalid field). The next step's id is set by the
// wizard (-1: the last step). Used by the access-rule wizard and, for a rule made on the spot, by
// the add-cardholder wizard. GUI thread only.

#include <QSharedPointer>

#include "apps/door/AccessRuleTab/DoorAccessRulePageContent.h"
#include "strings/StrTable.h"
#include "widget/window/BorvWizardPage.h"

class DoorAccessRuleWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    static const char *const szWizardFieldKey;

    explicit DoorAccessRuleWizardPage(const QString &title);
    // A step titled `title` showing a new access-rule page of type T, followed by `nextId`.
    template <typename T>
    static DoorAccessRuleWizardPage *Make(StrTable::StringID title, int nextId)
    {
        auto *page = new DoorAccessRuleWizardPage(StrTable::LoadStr(title));
        page->SetContent(
            QSharedPointer<AbstractDoorAccessRulePageContent>(new DoorAccessRulePageContent<T>(new T(page))));
        page->SetNextId(nextId);
        return page;
    }

    void SetContent(QSharedPointer<AbstractDoorAccessRulePageContent> content);
    QSharedPointer<AbstractDoorAccessRulePageContent> GetContent() const { return m_content; }
    void SetNextId(int id) { m_nextId = id; }
    int NextId() override { return m_nextId; }
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    int m_nextId = -1;
    QSharedPointer<AbstractDoorAccessRulePageContent> m_content;
};
