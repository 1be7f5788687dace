#include "apps/cms/CMSConfigHostWin.h"

#include <QGridLayout>

#include "core/VTRYJson.h"
#include "store/CMSInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"

CMSConfigHostWin::CMSConfigHostWin()
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(490, 242);
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnMinimumWidth(1, 240);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(3, 1);
    m_nameLabel = new BorvWrapLabel(LoadStrColon(StrTable::vtry_common_common_name), content);
    m_ipLabel = new BorvWrapLabel(LoadStrColon(StrTable::vtry_common_ip_address), content);
    m_portLabel = new BorvWrapLabel(LoadStrColon(StrTable::vtry_common_port), content);
    m_name = new BorvLineEdit(content);
    m_ip = new BorvLineEdit(content, VTYPE_HOST, false);
    m_port = new BorvLineEdit(content, VTYPE_PORT, false);
    m_test = new BorvButton(content);
    m_syncing = new BorvSyncingWidget(content, m_test);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_ipLabel, 1, 0);
    grid->addWidget(m_ip, 1, 1);
    grid->addWidget(m_portLabel, 2, 0);
    grid->addWidget(m_port, 2, 1);
    grid->addWidget(m_syncing, 3, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);

    const CMSInfo *info = CMSInfo::GetInstance();
    // The window corrects the paired host's address: it says so, not the sign-in window's title.
    SetTitle(StrTable::LoadStr(StrTable::cms_paired_host) + QStringLiteral(" - ") + info->GetHostName());
    m_name->setText(info->GetHostName());
    m_name->setEnabled(false);
    m_ip->setText(info->GetHostIp());
    m_port->setText(QString::number(info->GetHostPort()));
    m_test->setText(StrTable::LoadStr(StrTable::system_routerconf_test_conn));
    m_syncing->SetStatusClear();

    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &CMSConfigHostWin::SlotSave);
    connect(m_test, &QAbstractButton::clicked, this, &CMSConfigHostWin::SlotTestConn);
}

QString CMSConfigHostWin::ErrorText(int errorCode)
{
    switch (errorCode) {
        case 415:
            return StrTable::LoadStr(StrTable::camera_conn_test_fail_msg);
        case 105:
            return StrTable::LoadStr(StrTable::cms_conn_failed_orig_host);
        default:
            return StrTable::LoadStr(StrTable::vtry_common_error_system);
    }
}

void CMSConfigHostWin::Send(bool save)
{
    Json::Value params(Json::objectValue);
    params["hostIp"] = m_ip->text().toStdString();
    params["hostPort"] = m_port->text().toStdString();
    params["saveHostIp"] = save;
    ++m_sent;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSConfigHostWin>(this, &CMSConfigHostWin::ConfigBack));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS.GetCrvStatus"), QStringLiteral("TestHostCrv"), 1, 0, params,
               callback);
}

void CMSConfigHostWin::SlotTestConn()
{
    // Both fields are checked, so both show their marks.
    const bool ipLegal = m_ip->Validate() == REASON_NONE;
    const bool portLegal = m_port->Validate() == REASON_NONE;
    if (!ipLegal || !portLegal) {
        return;
    }
    m_test->setEnabled(false);
    m_syncing->SetStatusSync();
    Send(false);
}

void CMSConfigHostWin::SlotSave()
{
    const bool ipLegal = m_ip->Validate() == REASON_NONE;
    const bool portLegal = m_port->Validate() == REASON_NONE;
    if (!ipLegal || !portLegal) {
        return;
    }
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    Send(true);
}

void CMSConfigHostWin::ConfigBack(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible>)
{
    if (JsonIn(params, "saveHostIp", false)) {
        SlotUnmask();
        SlotClearStatus(0);
        if (success) {
            CMSInfo::GetInstance()->Refresh();
            close();
            return;
        }
    } else {
        m_test->setEnabled(true);
        if (success) {
            m_syncing->SetStatusSuccess();
            return;
        }
        m_syncing->SetStatusClear();
    }
    BorvMsgWidget::ShowMsgBox(this, ErrorText(GetErrorCodeInt(data)), ICON_TYPE_NONE, MSG_BTNS_OK);
}
