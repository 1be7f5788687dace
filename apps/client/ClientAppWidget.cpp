/*
 * Builds the client window as a tab widget whose pages depend on the user's privileges. The list
 * page is made at once, while the advanced page comes from a factory that runs when its tab is
 * first needed. Tabs are added without titles, and RetranslateUi fills them in, so it has to run
 * after the tabs exist.
 */
#include "apps/client/ClientAppWidget.h"

#include <QBoxLayout>
#include <QStackedWidget>

#include "apps/client/ClientAdvWidget.h"
#include "apps/client/ClientListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

ClientAppWidget::ClientAppWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_CLIENT, id, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::WINDOW_SIZE));
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->setContentsMargins(0, 0, 0, 0);
    GetContentLayout()->addWidget(m_tabs);
    if (!PrivUtils::IsViewer()) {
        m_list = new ClientListWidget(GetCrvId(), m_tabs->GetTabWidgetContent());
        m_tabs->AddTab(m_list, QString(), QStringLiteral("BORV.VTRY.App.Client.ConnStatusPanel"));
    }
    if (PrivUtils::IsAdmin()) {
        // The index is known at once, but m_advanced stays null until the factory runs. The page's
        // mask, unmask and close signals are wired inside it because there is no page to connect
        // before then.
        m_advancedTab = m_tabs->AddLazyTab(
            [this](QWidget *parent) {
                m_advanced = new ClientAdvWidget(GetCrvId(), parent);
                connect(m_advanced, &ClientAdvWidget::SigMask, this, &BorvBaseWindow::SlotMask);
                connect(m_advanced, &ClientAdvWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
                connect(m_advanced, &ClientAdvWidget::SigClose, this, &BorvAppWindow::SlotCheckClose);
                return m_advanced;
            },
            QString(), QStringLiteral("BORV.VTRY.App.Client.RestrictConnPanel"));
    }
    RetranslateUi();
}

ClientAppWidget::~ClientAppWidget() = default;

QString ClientAppWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void ClientAppWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_client_client_management));
    if (m_list) {
        // The list is added before any other tab, so its index is 0 whenever it exists.
        m_tabs->setTabText(0, StrTable::LoadStr(StrTable::client_app_tab_connected));
    }
    // The index stays -1 when the tab was not added.
    if (m_advancedTab >= 0) {
        m_tabs->setTabText(m_advancedTab, StrTable::LoadStr(StrTable::vtry_common_advanced));
    }
    BorvAppWindow::RetranslateUi();
}

ClientAdvWidget *ClientAppWidget::GetAdvanced()
{
    if (m_advancedTab >= 0) {
        // Called for its effect: asking for the page runs the factory if it has not run yet, and
        // that sets m_advanced.
        m_tabs->GetPage(m_advancedTab);
    }
    return m_advanced;
}

void ClientAppWidget::ShowClientListTab()
{
    if (m_list) {
        m_tabs->SetCurrentWidget(m_list);
    }
}
