#include "apps/archiving/ArchivingSourcePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingSearchWin.h"
#include "apps/cms/CrvRecord.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ArchivingSourcePageFile {
const int kRemote = -1;
const int kLocalHost = 0;
const char kDefaultPort[] = "5000";
const int kMaxText = 1024;

QString Text(const Json::Value &v, const char *key)
{
    return QString::fromStdString(JsonIn(v, key, "")).left(kMaxText);
}
}  // namespace ArchivingSourcePageFile

ArchivingSourcePage::ArchivingSourcePage(QWidget *parent, ArchivingPageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    using namespace ArchivingSourcePageFile;
    setFocusPolicy(Qt::ClickFocus);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(3);
    grid->setColumnMinimumWidth(0, 210);
    grid->setColumnMinimumWidth(1, 260);
    grid->setColumnMinimumWidth(2, 10);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);

    auto *tip = new QLabel(StrTable::LoadStr(StrTable::archive_source_tip), this);
    tip->setTextFormat(Qt::PlainText);
    tip->setMinimumHeight(28);
    m_source = new BorvWidgetCombo(this);
    m_ip = new BorvLineEdit(this, VTYPE_HOST, false, 255);
    m_searchBtn = new BorvIconButton(this);
    m_searchBtn->setFixedSize(32, 32);
    m_searchBtn->setIcon(
        QIcon(LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH))));
    m_searchBtn->setIconSize(QSize(24, 24));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_searchBtn->setFocusPolicy(Qt::TabFocus);
    m_port = new BorvLineEdit(this, VTYPE_PORT, false);
    m_https = new BorvCheckBox(StrTable::LoadStr(StrTable::cms_https), this);
    m_https->setFocusPolicy(Qt::NoFocus);
    m_user = new BorvLineEdit(this, VTYPE_NONE, false, 64);
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, 0);
    m_password->setEchoMode(QLineEdit::Password);
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_test), this);
    m_testStatus = new BorvSyncingWidget(this, m_testBtn);

    QWidget *ipLabel = NewLabel(StrTable::LoadStr(StrTable::camera_camera_attr_ip));
    QWidget *portLabel = NewLabel(StrTable::LoadStr(StrTable::camera_camera_attr_port));
    QWidget *userLabel = NewLabel(StrTable::LoadStr(StrTable::cms_user_name));
    QWidget *passwordLabel = NewLabel(StrTable::LoadStr(StrTable::camera_camera_attr_password));
    grid->addWidget(tip, 0, 0, 1, -1);
    grid->addWidget(NewLabel(StrTable::LoadStr(StrTable::archive_archiving_source)), 1, 0);
    grid->addWidget(m_source, 1, 1);
    grid->addWidget(ipLabel, 2, 0);
    grid->addWidget(m_ip, 2, 1);
    grid->addWidget(m_searchBtn, 2, 2, Qt::AlignLeft);
    grid->addWidget(portLabel, 3, 0);
    grid->addWidget(m_port, 3, 1);
    grid->addWidget(m_https, 3, 2, Qt::AlignLeft);
    grid->addWidget(userLabel, 4, 0);
    grid->addWidget(m_user, 4, 1);
    grid->addWidget(passwordLabel, 5, 0);
    grid->addWidget(m_password, 5, 1);
    grid->addWidget(m_testStatus, 6, 1, 1, -1);
    m_remoteWidgets = {ipLabel, m_ip, m_searchBtn, portLabel, m_port, m_https, userLabel, m_user,
                       passwordLabel, m_password, m_testStatus};

    InitSourceKinds();
    m_port->setText(QString::fromLatin1(kDefaultPort));
    m_user->setText(QStringLiteral("admin"));
    CommitChange();
    m_testStatus->SetStatusClear();

    const bool edit = m_mgr && m_mgr->IsEdit();
    m_source->setEnabled(!edit);
    if (m_mgr && ArchivingUtil::IsOneTimeCompleted(m_mgr->GetTaskId())) {
        for (QWidget *widget : std::initializer_list<QWidget *>{m_source, m_ip, m_searchBtn, m_port, m_https, m_user,
                                                                 m_password, m_testStatus}) {
            widget->setEnabled(false);
        }
    }
    connect(m_source, &BorvWidgetCombo::SigSelectionChanged, this, &ArchivingSourcePage::UpdateInputField);
    connect(m_searchBtn, &QAbstractButton::clicked, this, &ArchivingSourcePage::SlotSearch);
    connect(m_testBtn, &QAbstractButton::clicked, this, &ArchivingSourcePage::SlotTestConn);
}

QWidget *ArchivingSourcePage::NewLabel(const QString &text)
{
    auto *label = new BorvElideLabel(text + QStringLiteral(":"), this);
    return label;
}

void ArchivingSourcePage::InitSourceKinds()
{
    using namespace ArchivingSourcePageFile;
    m_source->AddWidget(WIDGET_ACTION_BUTTON, StrTable::LoadStr(StrTable::archive_remote_server), kRemote);
    m_source->AddWidget(WIDGET_ACTION_BUTTON, StrTable::LoadStr(StrTable::vtry_common_local_host), kLocalHost);
    if (!CmsUtil::IsCmsHost()) {
        return;
    }
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        return;
    }
    const bool edit = m_mgr && m_mgr->IsEdit();
    bool first = true;
    const QMap<int, BorvServerInfo> map = servers->GetRecServMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!edit && static_cast<int>(it.value().GetStatus()) != BorvServerInfo::STATUS_NORMAL) {
            continue;
        }
        if (first) {
            m_source->AddSeparator();
            first = false;
        }
        m_source->AddWidget(WIDGET_ACTION_BUTTON, it.value().GetName(), it.key());
    }
}

Json::Value ArchivingSourcePage::Export() const
{
    Json::Value out(Json::objectValue);
    const int index = m_source->GetCurrentIndex();
    out["srcCrvId"] = index < 0 ? 0 : m_source->GetData(index).toInt();
    out["hostname"] = m_ip->text().toStdString();
    out["port"] = m_port->text().toStdString();
    out["protocol"] = m_https->isChecked();
    out["username"] = m_user->text().toStdString();
    out["passwd"] = m_password->text().toStdString();
    return out;
}

void ArchivingSourcePage::Import(const Json::Value &v)
{
    using ArchivingSourcePageFile::Text;
    const int wanted = JsonIn(v, "srcCrvId", ArchivingSourcePageFile::kRemote);
    const int before = m_source->GetCurrentIndex();
    m_source->SelectByData(wanted, -1);
    if (m_source->GetCurrentIndex() == before) {
        // No selection change signal: the fields follow the kind all the same.
        UpdateInputField();
    }
    m_ip->setText(Text(v, "hostname"));
    m_port->setText(QString::number(JsonIn(v, "port", 0)));
    m_https->setChecked(JsonIn(v, "protocol", false));
    m_user->setText(Text(v, "username"));
    m_password->setText(Text(v, "passwd"));
    CommitChange();
}

bool ArchivingSourcePage::IsDirty()
{
    const bool ip = m_ip->IsDirty();
    const bool port = m_port->IsDirty();
    const bool https = m_https->IsDirty();
    const bool user = m_user->IsDirty();
    const bool password = m_password->IsDirty();
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Ip:%d, Port:%d, Https:%d, Acc:%d, Pwd:%d", ip, port, https, user,
             password);
    return ip || port || https || user || password;
}

void ArchivingSourcePage::CommitChange()
{
    m_ip->CommitChange();
    m_port->CommitChange();
    m_https->CommitChange();
    m_user->CommitChange();
    m_password->CommitChange();
}

void ArchivingSourcePage::ValidateLineEdit()
{
    m_ip->Validate();
    m_port->Validate();
    m_user->Validate();
}

bool ArchivingSourcePage::IsLocked()
{
    ValidateLineEdit();
    for (BorvLineEdit *edit : {m_ip, m_port, m_user}) {
        if (!edit->isHidden() && !edit->IsLegal()) {
            return true;
        }
    }
    return false;
}

QString ArchivingSourcePage::GetIp() const
{
    return m_ip->text();
}

bool ArchivingSourcePage::IsOnlyInvalidSerial()
{
    ValidateLineEdit();
    return m_ip->GetInvalidReason() == REASON_DUPLICATE && m_port->IsLegal() && m_user->IsLegal();
}

void ArchivingSourcePage::SetSerialChangeIp(const QString &ip)
{
    m_ip->SetUniqueTextList(ip.isEmpty() ? QStringList() : QStringList{ip}, true);
    m_ip->SetInvalidToolTip(REASON_DUPLICATE, QStringLiteral("%1%2").arg(
                                                  StrTable::LoadStr(StrTable::archive_source_server_changed),
                                                  QStringLiteral(".")));
    m_ip->Validate();
}

void ArchivingSourcePage::ResetSourceFields()
{
    using namespace ArchivingSourcePageFile;
    m_ip->clear();
    m_port->setText(QString::fromLatin1(kDefaultPort));
    m_https->setChecked(false);
    m_password->clear();
    const int index = m_source->GetCurrentIndex();
    const bool localHostToAdd = !(m_mgr && m_mgr->IsEdit()) && index >= 0 &&
                                m_source->GetData(index).toInt() == kLocalHost;
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    m_user->setText(localHostToAdd && global ? global->GetUserName() : QString());
}

void ArchivingSourcePage::UpdateInputField()
{
    const int index = m_source->GetCurrentIndex();
    const bool remote = index >= 0 && m_source->GetText(index) == StrTable::LoadStr(StrTable::archive_remote_server);
    for (QWidget *widget : m_remoteWidgets) {
        widget->setVisible(remote);
    }
    ResetSourceFields();
}

void ArchivingSourcePage::SlotSearch()
{
    auto *win = new ArchivingSearchWin(m_mgr);
    connect(win, &ArchivingSearchWin::SigCrvSelect, this, &ArchivingSourcePage::SlotCrvSelect);
    OpenModalWin(this, win);
}

void ArchivingSourcePage::SlotCrvSelect(const CrvRecord &record)
{
    Json::Value v(Json::objectValue);
    v["hostname"] = record.ip.toStdString();
    v["port"] = record.port;
    v["username"] = "admin";
    Import(v);
}

void ArchivingSourcePage::SlotTestConn()
{
    ValidateLineEdit();
    if (!m_ip->IsLegal() || !m_port->IsLegal() || !m_user->IsLegal()) {
        return;
    }
    m_testStatus->SetStatusSync();
    if (m_mgr) {
        m_mgr->TestConnection(TEST_CONN_TEST);
    }
}

void ArchivingSourcePage::SlotTestDone(bool blSuccess, const Json::Value &jsonResp)
{
    if (blSuccess || ArchivingPageMgr::IsOtpError(jsonResp) || ArchivingPageMgr::IsSerialChangeError(jsonResp)) {
        m_testStatus->SetStatusSuccess();
        return;
    }
    m_testStatus->SetStatusClear();
    BorvMsgWidget::ShowMsgBox(this, ArchivingPageMgr::SignInFailureText(jsonResp, m_ip->text()), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
