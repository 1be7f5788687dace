#include "apps/client/ClientAppWidget.h"

#include <QBoxLayout>

#include "apps/client/ClientListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvTabWidget.h"

ClientAppWidget::ClientAppWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_CLIENT, id, screen, WINDOW_MARGIN_NORMAL)
{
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
        m_tabs->setTabText(0, StrTable::LoadStr(StrTable::client_app_tab_connected));
    }
    BorvAppWindow::RetranslateUi();
}

void ClientAppWidget::ShowClientListTab()
{
    if (m_list) {
        m_tabs->SetCurrentWidget(m_list);
    }
}
