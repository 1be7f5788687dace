#include "apps/recording/ExportDestPage.h"

#include <QGridLayout>
#include <QLabel>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"
#include "widget/selector/BorvSrcComboBox.h"

namespace ExportDestPageFile {

constexpr int kSrcWidth = 303;
constexpr int kNameLength = 32;

enum Row : int
{
    ROW_NAME_TEXT = 0,
    ROW_NAME = 1,
    ROW_SOURCE = 2,
    ROW_DEST_SERVER = 3,
    ROW_DEST_TEXT = 4,
    ROW_FOLDER = 5,
};

}  // namespace ExportDestPageFile

const StrTable::StringID ExportDestPage::m_LabelStringIds[6] = {
    StrTable::event_achieving_export_name_describe, StrTable::event_achieving_export_name,
    StrTable::event_achieving_source_server,        StrTable::event_achieving_dest_server,
    StrTable::event_achieving_export_dest_describe, StrTable::event_achieving_export_dest,
};

ExportDestPage::ExportDestPage(QWidget *parent) : BorvWizardPage(parent), m_shareList(Json::arrayValue)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
}

ExportDestPage::~ExportDestPage()
{
    Abort();
}

void ExportDestPage::Abort()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
}

void ExportDestPage::AbortPendingCheck()
{
    Abort();
}

void ExportDestPage::InitUi()
{
    using namespace ExportDestPageFile;
    m_name = new BorvLineEdit(this, VTYPE_NAME, false, kNameLength);
    m_src = new BorvSrcComboBox(this, BORV_APP(APP_EVENT));
    m_src->setFixedWidth(kSrcWidth);
    m_src->SetUsedTree(true, false);
    m_src->AddItemSet(SRC_ITEMSET_SERVER);
    m_src->AddItemSet(SRC_ITEMSET_ARCHIVING);
    m_dstServer = new BorvComboBox(this);
    m_dstServer->SetEmptyText(StrTable::LoadStr(StrTable::event_achieving_select_server));
    m_share = new BorvComboBox(this);
    InitFormLayout();
    SetPageContent(m_form);

    const bool cmsHost = CmsUtil::IsCmsHost();
    if (cmsHost) {
        m_labels.at(ROW_NAME_TEXT)->hide();
        m_labels.at(ROW_DEST_TEXT)->hide();
    } else {
        m_labels.at(ROW_DEST_SERVER)->hide();
        m_dstServer->hide();
        const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
        if (!arch || !arch->HasArchTask()) {
            m_labels.at(ROW_SOURCE)->hide();
            m_src->hide();
        }
        m_labels.at(ROW_DEST_TEXT)->setContentsMargins(0, 16, 0, 0);
        m_grid->setRowMinimumHeight(ROW_DEST_TEXT, 48);
    }
    FillServerInfo();
    connect(m_src, &BorvTreeComboBox::SigActive, this, &ExportDestPage::SlotCheckSrcValid);
    connect(m_dstServer, QOverload<const QString &>::of(&QComboBox::currentIndexChanged), this,
            &ExportDestPage::SlotCheckDstValid);
}

void ExportDestPage::InitFormLayout()
{
    using namespace ExportDestPageFile;
    const Skin *skin = GetSkinInstance();
    m_form = new QWidget(this);
    m_grid = new QGridLayout(m_form);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(0, skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_LABEL_STRETCH));
    m_grid->setColumnStretch(1, skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_EDIT_STRETCH));
    m_grid->setColumnStretch(2, skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_SPACE_STRETCH));
    m_grid->setSpacing(skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_GRID_SPACING));
    QWidget *const fields[6] = {nullptr, m_name, m_src, m_dstServer, nullptr, m_share};
    for (int row = 0; row < 6; ++row) {
        auto *label = new QLabel(m_form);
        label->setWordWrap(true);
        m_labels.append(label);
        if (fields[row]) {
            label->setText(LoadStrColon(m_LabelStringIds[row]));
            m_grid->addWidget(label, row, 0, Qt::AlignTop);
            m_grid->addWidget(fields[row], row, 1, Qt::AlignTop);
        } else {
            label->setText(StrTable::LoadStr(m_LabelStringIds[row]));
            m_grid->addWidget(label, row, 0, 1, -1);
        }
    }
    m_grid->setRowStretch(6, 1);
}

void ExportDestPage::FillServerInfo()
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    m_dstServer->blockSignals(true);
    m_dstServer->clear();
    m_dstServer->addItem(StrTable::LoadStr(StrTable::vtry_common_local_host), 0);
    if (servers) {
        const QMap<int, BorvServerInfo> recServers = servers->GetRecServMap();
        for (auto it = recServers.cbegin(); it != recServers.cend(); ++it) {
            if (it.value().GetStatus() == 0) {
                m_dstServer->addItem(it.value().GetName(), it.key());
            }
        }
    }
    m_dstServer->setCurrentIndex(0);
    m_dstServer->CommitChange();
    m_dstServer->blockSignals(false);
    m_src->SlotUpdateSourceList();
}

QWidget *ExportDestPage::GetRowLabel(int row) const
{
    return m_labels.value(row);
}

// ---- Source and destination ------------------------------------------------------------------

BorvSrcInfo ExportDestPage::CurrentSource() const
{
    return m_src->GetCurrentKey().value<BorvSrcInfo>();
}

int ExportDestPage::GetSrcCrvId() const
{
    const BorvSrcInfo source = CurrentSource();
    if (source.kind == BorvSrcInfo::KIND_SERVER) {
        return source.id;
    }
    return 0;
}

int ExportDestPage::GetSrcArchId() const
{
    const BorvSrcInfo source = CurrentSource();
    // An archiving task's set names the task by its sub-id (its id is the signed-in server's).
    return source.kind == BorvSrcInfo::KIND_ARCHIVING ? source.subId : -1;
}

QString ExportDestPage::GetSrcArchName() const
{
    const int archId = GetSrcArchId();
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    return archId > 0 && arch ? arch->GetTaskName(archId) : QString();
}

void ExportDestPage::ShowServerFailed(const QString &name, void (ExportDestPage::*revert)())
{
    QString text = StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed);
    text.replace(QLatin1String("{0}"), name);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    if (box) {
        connect(box, &BorvMsgWidget::SigOkClicked, this, revert);
    } else {
        (this->*revert)();
    }
}

void ExportDestPage::RevertSource()
{
    m_src->Revert();
}

void ExportDestPage::RevertDestination()
{
    m_dstServer->Revert();
}

void ExportDestPage::SlotCheckSrcValid()
{
    const BorvSrcInfo source = CurrentSource();
    if (source.kind == BorvSrcInfo::KIND_ARCHIVING) {
        // Not committed: a later refusal returns to the last server chosen.
        return;
    }
    // The servers are told apart by id: two may carry the same name.
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (source.kind == BorvSrcInfo::KIND_SERVER && (!servers || !servers->IsRecServNormal(source.id))) {
        ShowServerFailed(m_src->GetCurrentText(), &ExportDestPage::RevertSource);
        return;
    }
    m_src->CommitChange();
}

void ExportDestPage::SlotCheckDstValid(const QString &strServName)
{
    if (m_dstServer->currentIndex() < 0) {
        return;
    }
    const int serverId = m_dstServer->currentData().toInt();
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (serverId != 0 && (!servers || !servers->IsRecServNormal(serverId))) {
        ShowServerFailed(strServName, &ExportDestPage::RevertDestination);
        return;
    }
    m_dstServer->CommitChange();
    SlotLoadDestFolder();
}

// ---- Shared folders ---------------------------------------------------------------------------

void ExportDestPage::InitializePage()
{
    if (m_foldersLoaded) {
        return;
    }
    m_foldersLoaded = true;
    SlotLoadDestFolder();
}

void ExportDestPage::SlotLoadDestFolder()
{
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["sharePriv"] = 2;
    const int serverId = m_dstServer->currentIndex() >= 0 ? m_dstServer->currentData().toInt() : 0;
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("List"), 1, serverId, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ExportDestPage>(
                             this, &ExportDestPage::ExistFolderCallBack)));
}

void ExportDestPage::ExistFolderCallBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_reqId = 0;
    m_share->clear();
    m_shareList = Json::Value(Json::arrayValue);
    if (success) {
        const Json::Value &list = VTRYJson::MemberOrNull(data, "sharelist");
        if (list.isArray()) {
            m_shareList = list;
        }
        m_share->setUpdatesEnabled(false);
        int preselect = -1;
        for (Json::ArrayIndex i = 0; i < m_shareList.size(); ++i) {
            const QString display = QString::fromStdString(JsonIn(m_shareList[i], "display", ""));
            if (display.isEmpty()) {
                continue;
            }
            m_share->addItem(display, int(i));
            if (display == QLatin1String("public")) {
                preselect = m_share->count() - 1;
            }
        }
        m_share->setUpdatesEnabled(true);
        m_share->SetEmptyText(StrTable::LoadStr(m_shareList.empty() ? StrTable::share_folder_no_avaliable_folder
                                                                    : StrTable::vtry_common_common_select));
        m_share->setCurrentIndex(preselect);
    } else {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    UnmaskWithClear();
}

Json::Value ExportDestPage::GetSelectedShare() const
{
    bool ok = false;
    const int position = m_share->currentIndex() >= 0 ? m_share->currentData().toInt(&ok) : -1;
    if (!ok || position < 0 || position >= int(m_shareList.size())) {
        return Json::Value();
    }
    return m_shareList[Json::ArrayIndex(position)];
}

// ---- Validation and name check ---------------------------------------------------------------

WIZARD_VALIDATE_RESULT ExportDestPage::ValidatePage()
{
    const bool nameOk = m_name->Validate() == REASON_NONE;
    const bool shareOk = m_share->currentIndex() >= 0 && m_share->currentData().isValid();
    m_share->SetLegal(shareOk);
    const bool dstOk = m_dstServer->currentIndex() >= 0 && m_dstServer->IsLegal();
    emit SigFieldChanged(QStringLiteral("srcCrvId"), GetSrcCrvId());
    emit SigFieldChanged(QStringLiteral("srcArchId"), GetSrcArchId());
    emit SigFieldChanged(QStringLiteral("dstCrvId"), dstOk ? m_dstServer->currentData().toInt() : 0);
    if (!nameOk || !shareOk || !dstOk) {
        return VALIDATE_INVALID;
    }
    CheckName();
    return VALIDATE_PENDING;
}

void ExportDestPage::CheckName()
{
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["crvId"] = m_dstServer->currentData().toInt();
    params["name"] = m_name->text().toStdString();
    params["share"] = VTRYJson::MemberOrNull(GetSelectedShare(), "value");
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Recording.Export"), QStringLiteral("CheckName"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ExportDestPage>(
                             this, &ExportDestPage::CheckNameCallBack)));
}

void ExportDestPage::CheckNameCallBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (JsonIn(data, "permission_denied", false)) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cam_archiving_export_fail_folder_deny),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    switch (JsonIn(data, "conflict", 0)) {
        case 0:
            m_overwrite = false;
            SlotNext();
            break;
        case 1: {
            m_overwrite = true;
            BorvMsgWidget *box =
                BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_name_overwrite),
                                          ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            if (box) {
                connect(box, &BorvMsgWidget::SigYesClicked, this, &ExportDestPage::SlotNext);
            }
            break;
        }
        default:
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_name_exist),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
            break;
    }
}

void ExportDestPage::SlotNext()
{
    if (BorvWizard *wizard = GetWizard()) {
        wizard->GoNext();
    }
}

void ExportDestPage::FillSubmitInfo(Json::Value &params) const
{
    const Json::Value share = GetSelectedShare();
    params["name"] = m_name->text().toStdString();
    params["srcCrvId"] = GetSrcCrvId();
    params["dstCrvId"] = m_dstServer->currentIndex() >= 0 ? m_dstServer->currentData().toInt() : 0;
    params["dstdir"] = VTRYJson::MemberOrNull(share, "value");
    params["freesize"] = VTRYJson::MemberOrNull(share, "freesize");
    params["isoverwrite"] = m_overwrite;
    params["srcArchId"] = GetSrcArchId();
    params["srcArchName"] = GetSrcArchName().toStdString();
}
