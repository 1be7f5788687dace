#include "apps/user/ViewProfilePage.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/ProfileData.h"
#include "desktop/Privilege.h"
#include "widget/itemview/BorvTable.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/window/BorvWizard.h"

ViewProfilePage::ViewProfilePage(int serverId) : m_serverId(serverId)
{
    m_tabs = new BorvLeftTabWidget(this);
    m_tabs->HideBottomBar();
    SetPageContent(m_tabs);
    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        auto *page = new QWidget(m_tabs->GetTabWidgetContent());
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs->AddTab(Privilege::GetTabIconPath(section),
                       StrTable::StringID(Privilege::SectionTabNameIds.value(section, 0)), page);
        m_pages.append(page);
        m_forms.append(nullptr);
    }
    connect(m_tabs, &BorvLeftTabWidget::SigLeftTabChanged, this, &ViewProfilePage::SlotInitializeTab);
}

void ViewProfilePage::Fill(int index)
{
    const ProfileData profile(Field(QStringLiteral("profile")));
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    if (index < 0 || index >= sections.size() || !m_forms.value(index)) {
        return;
    }
    m_forms[index]->FromData(profile.AuthData(sections[index]), sections[index],
                             Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass()));
}

void ViewProfilePage::SlotInitializeTab(int Index)
{
    if (Index < 0 || Index >= m_forms.size() || m_forms[Index]) {
        return;
    }
    auto *form = new PrivilegeEditForm(FORM_MODE_VIEW, m_pages[Index], m_serverId);
    m_forms[Index] = form;
    Fill(Index);
    m_pages[Index]->layout()->addWidget(form);
    // The page was fitted when it showed: it and the wizard grow to the room the form's columns
    // need now. The layouts up to the wizard measure again first (they would wait for their
    // layout requests).
    form->show();
    if (BorvWizard *wizard = GetWizard()) {
        for (QWidget *holder = form->GetTable(); holder && holder != wizard; holder = holder->parentWidget()) {
            holder->updateGeometry();
            if (QLayout *own = holder->layout()) {
                own->invalidate();
                own->activate();
            }
        }
        wizard->FitToPages();
        wizard->KeepContentWhole();
    }
}

void ViewProfilePage::InitializePage()
{
    if (GetWizard()) {
        GetWizard()->ShowLeftMargin(false);
    }
    SlotInitializeTab(0);
    if (!m_pages.isEmpty()) {
        m_tabs->SwitchTab(m_pages.first());
    }
    for (int i = 0; i < m_forms.size(); ++i) {
        Fill(i);
    }
}

void ViewProfilePage::CleanupPage()
{
    if (GetWizard()) {
        GetWizard()->ShowLeftMargin(true);
    }
}
