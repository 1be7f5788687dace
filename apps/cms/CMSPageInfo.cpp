#include "apps/cms/CMSPageInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSSearchWin.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace CMSPageInfoFile {
const char kApi[] = "BORV.Vantory.CMS.SlavecrvWizard";
const int kConnectFailed = 417;

QString Text(const Json::Value &data, const char *key)
{
    return QString::fromStdString(JsonIn(data, key, "")).left(CrvRecord::kMaxText);
}
}  // namespace CMSPageInfoFile

CMSPageInfo::CMSPageInfo(QWidget *parent, CMSPageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
    auto *grid = new QGridLayout(this);
    // The editors' inset: the labels keep off the tab page's edge.
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(3);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 300);
    grid->setColumnMinimumWidth(2, 10);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(3, 1);

    m_name = new BorvLineEdit(this, VTYPE_NAME, false, 32);
    m_connType = new BorvComboBox(this);
    m_connType->addItem(StrTable::LoadStr(StrTable::cms_conn_ip), 0);
    m_connType->addItem(StrTable::LoadStr(StrTable::cms_conn_farlink), 1);
    m_ip = new BorvLineEdit(this, VTYPE_HOST, false, 255);
    m_searchBtn = new BorvIconButton(this);
    m_searchBtn->setFixedSize(32, 32);
    m_searchBtn->setIcon(
        QIcon(LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH))));
    m_searchBtn->setIconSize(QSize(24, 24));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_searchBtn->setFocusPolicy(Qt::TabFocus);
    m_port = new BorvLineEdit(this, VTYPE_PORT, false);
    m_port->setText(QStringLiteral("5000"));
    m_https = new BorvCheckBox(StrTable::LoadStr(StrTable::cms_https), this);
    m_https->setFocusPolicy(Qt::NoFocus);
    m_farlink = new BorvLineEdit(this, VTYPE_HOST, false, 64);
    m_user = new BorvLineEdit(this, VTYPE_NONE, false, 64);
    m_user->setText(QStringLiteral("admin"));
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, 127);
    m_password->setEchoMode(QLineEdit::Password);
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_test), this);
    m_testStatus = new BorvSyncingWidget(this, m_testBtn);

    grid->addWidget(NewLabel(LoadStrColon(StrTable::camera_camera_attr_name)), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(NewLabel(LoadStrColon(StrTable::cms_connection_type)), 1, 0);
    grid->addWidget(m_connType, 1, 1);
    m_ipLabel = NewLabel(LoadStrColon(StrTable::camera_camera_attr_ip));
    grid->addWidget(m_ipLabel, 2, 0);
    grid->addWidget(m_ip, 2, 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(m_searchBtn);
    searchRow->addStretch(1);
    grid->addLayout(searchRow, 2, 2, 1, -1);
    m_portLabel = NewLabel(LoadStrColon(StrTable::camera_camera_attr_port));
    grid->addWidget(m_portLabel, 3, 0);
    grid->addWidget(m_port, 3, 1);
    auto *httpsRow = new QHBoxLayout;
    httpsRow->setContentsMargins(0, 0, 0, 0);
    httpsRow->addWidget(m_https);
    httpsRow->addStretch(1);
    grid->addLayout(httpsRow, 3, 2, 1, -1);
    m_farlinkLabel = NewLabel(StrTable::LoadStr(StrTable::cms_farlink_id));
    grid->addWidget(m_farlinkLabel, 4, 0);
    grid->addWidget(m_farlink, 4, 1);
    grid->addWidget(NewLabel(LoadStrColon(StrTable::cms_user_name)), 5, 0);
    grid->addWidget(m_user, 5, 1);
    grid->addWidget(NewLabel(LoadStrColon(StrTable::camera_camera_attr_password)), 6, 0);
    grid->addWidget(m_password, 6, 1);
    grid->addWidget(m_testStatus, 7, 1, 1, -1);

    if (m_mgr) {
        m_name->SetUniqueTextList(m_mgr->GetRecServerNameList(m_mgr->GetName()), true);
    }
    // An address and port another server of the host has are refused by every check of either
    // field (a Next or a test as well as leaving the field), not only when the field is left.
    for (BorvLineEdit *edit : {m_ip, m_port}) {
        edit->AddValidator(new BorvLineEditLambdaValidator(
            [this](const QString &, QString &message) {
                if (!IpPortTaken()) {
                    return true;
                }
                message = StrTable::LoadStr(StrTable::cms_ip_port_used);
                return false;
            },
            edit));
    }
    AddRevertable(m_name);
    AddRevertable(m_connType);
    AddRevertable(m_farlink);
    AddRevertable(m_ip);
    AddRevertable(m_port);
    AddRevertable(m_https);
    AddRevertable(m_user);
    AddRevertable(m_password);
    CommitChange();
    m_testStatus->SetStatusClear();

    connect(m_ip, &QLineEdit::editingFinished, this, &CMSPageInfo::SlotValidateIpPort);
    connect(m_port, &QLineEdit::editingFinished, this, &CMSPageInfo::SlotValidateIpPort);
    connect(m_searchBtn, &QAbstractButton::clicked, this, &CMSPageInfo::SlotSearch);
    connect(m_testBtn, &QAbstractButton::clicked, this, &CMSPageInfo::SlotTestConn);
    connect(m_connType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMSPageInfo::SlotConnTypeChanged);
    SlotConnTypeChanged();
}

QLabel *CMSPageInfo::NewLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void CMSPageInfo::Import(const Json::Value &data)
{
    using CMSPageInfoFile::Text;
    m_hidden.id = QString::number(JsonIn(data, "slavecrvId", 0));
    m_hidden.enable = Text(data, "slavecrvEnable");
    m_hidden.version = Text(data, "slavecrvVersion");
    m_hidden.model = Text(data, "slavecrvModel");
    m_hidden.camCnt = QString::number(JsonIn(data, "slavecrvCamCnt", 0));
    m_connType->SelectByData(JsonIn(data, "connectType", 0), 0);
    m_https->setChecked(JsonIn(data, "useHttps", false));
    m_user->setText(Text(data, "adminUsername"));
    m_ip->setText(Text(data, "slavecrvIP"));
    m_name->setText(Text(data, "slavecrvName"));
    m_port->setText(QString::number(JsonIn(data, "slavecrvPort", 0)));
    // A password from outside is never shown: the field holds only what the user types.
    m_password->clear();
    m_farlink->setText(Text(data, "farlinkId"));
    ValidateLineEdit();
}

void CMSPageInfo::Export(Json::Value &out) const
{
    out["slavecrvName"] = m_name->text().toStdString();
    out["slavecrvModel"] = m_hidden.model.toStdString();
    out["slavecrvPort"] = m_port->text().toStdString();
    out["slavecrvVersion"] = m_hidden.version.toStdString();
    out["slavecrvId"] = m_hidden.id.toStdString();
    out["slavecrvIP"] = m_ip->text().toStdString();
    out["slavecrvEnable"] = m_hidden.enable.toStdString();
    out["slavecrvCamCnt"] = m_hidden.camCnt.toStdString();
    out["adminUsername"] = m_user->text().toStdString();
    // While editing, an empty field keeps the password the host has stored.
    if (!(m_mgr && m_mgr->IsEditing() && m_password->text().isEmpty())) {
        out["adminPasswd"] = m_password->text().toStdString();
    }
    out["farlinkId"] = m_farlink->text().toStdString();
    out["connectType"] = m_connType->currentIndex() < 0 ? 0 : m_connType->currentData().toInt();
    out["useHttps"] = m_https->isChecked();
}

void CMSPageInfo::ValidateLineEdit()
{
    for (BorvLineEdit *edit : {m_user, m_ip, m_name, m_port, m_password, m_farlink}) {
        edit->Validate();
    }
}

bool CMSPageInfo::IsLegal()
{
    if (!m_name->IsLegal()) {
        return false;
    }
    if (!m_ip->isHidden() && !m_ip->IsLegal()) {
        return false;
    }
    if (!m_port->isHidden() && !m_port->IsLegal()) {
        return false;
    }
    if (!m_user->IsLegal() || !m_password->IsLegal()) {
        return false;
    }
    return m_farlink->isHidden() || m_farlink->IsLegal();
}

void CMSPageInfo::SlotConnTypeChanged()
{
    const bool farlink = m_connType->currentData().toInt() == 1;
    m_farlinkLabel->setVisible(farlink);
    m_farlink->setVisible(farlink);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_ipLabel, m_ip, m_searchBtn, m_portLabel, m_port, m_https}) {
        widget->setVisible(!farlink);
    }
}

bool CMSPageInfo::IpPortTaken() const
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    return servers && servers->IsServerExist(m_hidden.id.toInt(), m_ip->text(), m_port->text().toInt());
}

void CMSPageInfo::SlotValidateIpPort()
{
    m_ip->Validate();
    m_port->Validate();
}

void CMSPageInfo::SlotSearch()
{
    if (!m_mgr) {
        return;
    }
    OpenModalWin(this, new CMSSearchWin(m_mgr));
}

void CMSPageInfo::SlotTestConn()
{
    ValidateLineEdit();
    if (!IsLegal()) {
        return;
    }
    m_testStatus->SetStatusSync();
    SendTestWebapi(TEST_ONLY);
}

void CMSPageInfo::SendTestWebapi(TestConnReason reason)
{
    Json::Value params(Json::objectValue);
    params["slaveMode"] = m_mgr ? m_mgr->GetSlaveMode() : 0;
    params["blIsEditServer"] = m_mgr && m_mgr->IsEditing();
    Export(params);
    using Member =
        void (CMSPageInfo::*)(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>);
    const Member member = reason == TEST_ONLY      ? &CMSPageInfo::TestOnlyCallback
                          : reason == TEST_GO_NEXT ? &CMSPageInfo::TestGoNextCallback
                                                   : &CMSPageInfo::TestThenSaveCallback;
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<CMSPageInfo>(this, member));
    SendWebApi(QString::fromLatin1(CMSPageInfoFile::kApi), QStringLiteral("Test"), 1, 0, params,
               QSharedPointer<Destructible>(), callback, CMSPageMgr::SecretNames(params), nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

QString CMSPageInfo::GetErrString(bool success, const Json::Value &reply) const
{
    if (success) {
        const int status = JsonIn(reply, "status", 0);
        const int loginCode = JsonIn(reply, "loginCode", 0);
        if (status == 0 || CMSPageMgr::IsOtpRequired(CMS_CRV_STATUS(status), loginCode)) {
            return QString();
        }
        return CMSAppUtil::ConnStatus2ErrMsg(status);
    }
    const int code = GetErrorCodeInt(reply);
    if (code == CMSPageInfoFile::kConnectFailed) {
        return StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed)
            .replace(QStringLiteral("{0}"), m_name->text());
    }
    return StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code)));
}

void CMSPageInfo::ShowError(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CMSPageInfo::TestOnlyCallback(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    const QString error = GetErrString(success, data);
    if (!error.isEmpty()) {
        ShowError(error);
        m_testStatus->SetStatusClear();
        return;
    }
    m_testStatus->SetStatusSuccess();
}

void CMSPageInfo::TestGoNextCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    const QString error = GetErrString(success, data);
    if (!error.isEmpty()) {
        ShowError(error);
    }
    emit SigTestGoNextDone(error.isEmpty());
}

void CMSPageInfo::TestThenSaveCallback(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    const QString error = GetErrString(success, data);
    if (!error.isEmpty()) {
        ShowError(error);
        if (m_mgr) {
            m_mgr->EmitSaveFail();
        }
        return;
    }
    if (m_mgr) {
        m_mgr->SendSaveWebapi();
    }
}
