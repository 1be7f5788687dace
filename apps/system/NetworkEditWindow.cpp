#include "apps/system/NetworkEditWindow.h"

#include <QShowEvent>

#include "apps/system/NetEditAuth.h"
#include "apps/system/NetEditIPv6.h"
#include "apps/system/NetSettingHelper.h"
#include "apps/system/NetworkIPv4.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCompounder.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace NetworkEditWindowFile {
constexpr int kWarningMs = 5000;
}  // namespace NetworkEditWindowFile

NetworkEditWindow::NetworkEditWindow(QModelIndex index, NetSettingHelper *helper) : m_helper(helper)
{
    m_info.SetDataByIndex(index);
    const QString title = StrTable::LoadStr(StrTable::system_network_edit_network) + QStringLiteral(" - ") +
                          index.data(NET_ROLE_DISPLAY_NAME).toString();
    SetTitle(title);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_EDIT_WIN_SZ));
    connect(this, &BorvWindow::SigCloseClicked, this, &NetworkEditWindow::SlotCheckBeforeClose);
    connect(m_helper, &NetSettingHelper::SigSaveNetworkFailed, this, &NetworkEditWindow::SlotSaveIPv4Done);
    connect(m_helper, &NetSettingHelper::SigSaveNetworkDone, this, &NetworkEditWindow::SlotSaveIPv4Done);

    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(false);
    QWidget *pages = m_tabs->GetPageParent();
    m_ipv4 = new NetworkIPv4(pages, m_info, m_helper);
    m_tabs->AddTab(m_ipv4, StrTable::LoadStr(StrTable::system_network_ipv4));
    m_ipv6 = new NetEditIPv6(pages, m_info, m_helper);
    m_auth = new NetEditAuth(pages, m_info, m_helper);
    if (m_helper->IsBasicEdit()) {
        m_ipv6->hide();
        m_auth->hide();
    } else {
        for (NetEditTabBase *page : {static_cast<NetEditTabBase *>(m_ipv6), static_cast<NetEditTabBase *>(m_auth)}) {
            m_tabs->AddTab(page, page->PageName());
            connect(page, &NetEditTabBase::SigMask, this, &NetworkEditWindow::SlotMask);
            connect(page, &NetEditTabBase::SigUnmask, this, &NetworkEditWindow::SlotUnmask);
            connect(page, &NetEditTabBase::SigShowStatus, this, &NetworkEditWindow::SlotShowStatus);
            connect(page, &NetEditTabBase::SigShowErrorStr, this,
                    [this](const QString &text) { SlotShowWarning(text); });
            connect(page, &NetEditTabBase::SigClearStatus, this, [this] { SlotClearStatus(); });
        }
    }
    GetContentLayout()->addWidget(m_tabs);

    // Save and Close, as every other editor says.
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &NetworkEditWindow::SlotCheckBeforeClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &NetworkEditWindow::SlotCheckBeforeSave);
}

void NetworkEditWindow::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Load();
    }
}

void NetworkEditWindow::Load()
{
    if (m_helper->IsBasicEdit()) {
        return;
    }
    SlotMask(true);
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotUnmask()), false);
    group->AddReq(m_ipv6->SendGetWebapi());
    group->AddReq(m_auth->SendGetWebapi());
}

void NetworkEditWindow::SlotCheckBeforeSave()
{
    using namespace NetworkEditWindowFile;
    if (!m_tabs->IsDirty()) {
        close();
        return;
    }
    const bool legal = m_ipv4->IsLegal() && (m_helper->IsBasicEdit() || (m_ipv6->IsLegal() && m_auth->IsLegal()));
    if (legal) {
        SlotSaveNetwork();
        return;
    }
    // A change the cluster does not allow: its field, with the cluster's words.
    if (QWidget *refused = m_ipv4->GetHaRefusedField()) {
        BorvInvalidField::Reveal(refused);
        SlotShowWarning(BorvInvalidField::Message(refused), kWarningMs);
        return;
    }
    // The first invalid field, on its own tab, takes the focus and is named.
    if (!BorvInvalidField::RefuseSave(m_tabs)) {
        SlotShowWarning(STATUS_WARN_FORM_INVALID, kWarningMs);
    }
}

void NetworkEditWindow::SlotSaveNetwork()
{
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    // Both flags are set before anything is sent, so that an answer on the spot cannot check
    // the results while the other save is still to go out.
    const bool ipv4 = m_ipv4->IsDirty();
    const bool ipv6 = !m_helper->IsBasicEdit() && m_ipv6->IsDirty();
    const bool auth = !m_helper->IsBasicEdit() && m_auth->IsDirty();
    m_ipv4Pending = ipv4;
    m_otherPending = ipv6 || auth;
    if (ipv4) {
        m_helper->SaveNetworkSetting(m_ipv4->GetSetting(), m_info);
    }
    if (m_otherPending) {
        QList<int> ids;
        m_savedPages.clear();
        if (ipv6) {
            ids << m_ipv6->SendSaveWebapi();
            m_savedPages << m_ipv6;
        }
        if (auth) {
            ids << m_auth->SendSaveWebapi();
            m_savedPages << m_auth;
        }
        BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotSaveOtherDone()), false);
        group->AddReq(ids);
    }
    if (!ipv4 && !m_otherPending) {
        CheckSaveResult();
    }
}

void NetworkEditWindow::SlotSaveIPv4Done()
{
    if (!m_ipv4Pending) {
        return;  // another window's save through the same helper
    }
    m_ipv4Pending = false;
    if (!m_otherPending) {
        CheckSaveResult();
    }
}

void NetworkEditWindow::SlotSaveOtherDone()
{
    m_otherPending = false;
    // A page whose calls all succeeded keeps what it sent as its clean state, so that after a
    // failure elsewhere only what is still unsaved goes out again.
    for (NetEditTabBase *page : qAsConst(m_savedPages)) {
        if (page->GetErrorString().isEmpty()) {
            page->CommitChange();
        }
    }
    m_savedPages.clear();
    if (!m_ipv4Pending) {
        CheckSaveResult();
    }
}

QString NetworkEditWindow::SaveErrorText() const
{
    const std::pair<QString, QString> results[] = {
        {StrTable::LoadStr(StrTable::system_network_ipv4), m_helper->GetSaveErrorMsg()},
        {m_ipv6->PageName(), m_helper->IsBasicEdit() ? QString() : m_ipv6->GetErrorString()},
        {m_auth->PageName(), m_helper->IsBasicEdit() ? QString() : m_auth->GetErrorString()},
    };
    for (const auto &result : results) {
        if (!result.second.isEmpty()) {
            return result.first + QStringLiteral(": ") + result.second;
        }
    }
    return QString();
}

void NetworkEditWindow::CheckSaveResult()
{
    const QString error = SaveErrorText();
    SlotUnmask();
    if (error.isEmpty()) {
        close();
        return;
    }
    SlotShowWarning(error, NetworkEditWindowFile::kWarningMs);
}

void NetworkEditWindow::SlotCheckBeforeClose()
{
    if (!m_tabs->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
