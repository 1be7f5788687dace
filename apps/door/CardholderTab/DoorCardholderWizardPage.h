#pragma once
// One step of the add-cardholder wizard: a titled wizard page showing one cardholder page (its
// content) and moving its values through the wizard's shared field "Cardholder", a map from the
// cardholder's JSON keys to values. Entering the step loads the page with the roles whose keys
// the field holds already (none at the first show); leaving it with Previous writes the page's
// values over the field's, unchecked, keeping the other pages' keys; Next and Finish check the
// page first and write them only when it passes (else the wizard stays, naming the first invalid
// field). The next step's id is set by the wizard (-1: the last step). GUI thread only.

#include <QSharedPointer>

#include "widget/window/BorvWizardPage.h"

class AbstractDoorCardholderPageContent;

class DoorCardholderWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    static const char *const szWizardFieldKey;

    explicit DoorCardholderWizardPage(const QString &title);

    void SetContent(QSharedPointer<AbstractDoorCardholderPageContent> content);
    QSharedPointer<AbstractDoorCardholderPageContent> GetContent() const { return m_content; }
    void SetNextId(int id) { m_nextId = id; }
    int NextId() override { return m_nextId; }
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    int m_nextId = -1;
    QSharedPointer<AbstractDoorCardholderPageContent> m_content;
};
