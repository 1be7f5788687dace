#pragma once
// The read-only view of the profile in the wizard field "profile", one left tab per shown
// privilege section. A tab's form (view mode) is made the first time the tab is shown; every
// entry of the page refills the forms already made, so a profile chosen anew on the previous
// page shows in full. The page hides the wizard's left margin while shown. A page of the user
// and group add wizards; its next id is -1 (finish). GUI thread only.

#include <QList>

#include "widget/window/BorvWizardPage.h"

class BorvLeftTabWidget;
class PrivilegeEditForm;

class ViewProfilePage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ViewProfilePage(int serverId);

    int NextId() override { return -1; }
    void InitializePage() override;
    void CleanupPage() override;

    BorvLeftTabWidget *GetTabs() const { return m_tabs; }
    const QList<PrivilegeEditForm *> &GetForms() const { return m_forms; }

public slots:
    void SlotInitializeTab(int Index);

private:
    void Fill(int index);

    BorvLeftTabWidget *m_tabs = nullptr;
    int m_serverId;
    QList<QWidget *> m_pages;
    QList<PrivilegeEditForm *> m_forms;
};
