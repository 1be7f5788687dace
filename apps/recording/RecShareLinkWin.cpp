#include "apps/recording/RecShareLinkWin.h"

#include <QStackedWidget>

#include <json/json.h>

#include "apps/recording/EmbeddedPage.h"
#include "apps/recording/LinkPage.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/tab/BorvTabWidget.h"

RecShareLinkWin::RecShareLinkWin(const Json::Value &replyData)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING, SKIN_RECORDING::SHARE_LINK_WINDOW_SIZE));
    KeepContentWhole();
    SetTitle(StrTable::LoadStr(StrTable::event_share_link));

    m_tabs = new BorvTabWidget(GetContent());
    GetContentLayout()->addWidget(m_tabs);
    m_link = new LinkPage(m_tabs->GetTabWidgetContent(), replyData);
    m_embedded = new EmbeddedPage(m_tabs->GetTabWidgetContent(), replyData);
    m_tabs->AddTab(m_link, StrTable::LoadStr(StrTable::vtry_common_common_link), QString());
    m_tabs->AddTab(m_embedded, StrTable::LoadStr(StrTable::vtry_common_common_embedded), QString());

    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    for (ShareLinkPageBase *page : {static_cast<ShareLinkPageBase *>(m_link), static_cast<ShareLinkPageBase *>(m_embedded)}) {
        connect(page, &ShareLinkPageBase::SigTextCopyDone, this, [this] {
            SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_copied_to_clipboard), 5000);
        });
    }
}

RecShareLinkWin::~RecShareLinkWin() = default;
