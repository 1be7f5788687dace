#include "apps/log/LogFilter.h"

#include <QIcon>
#include <QListWidgetItem>
#include <QStandardItemModel>

#include <algorithm>

#include "core/CommonUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/selector/BorvSrcComboBox.h"

namespace LogFilterFile {

constexpr int kFieldWidth = 271;
constexpr int kPanelOffset = 200;
constexpr int kSourceRows = 10;
constexpr int kFieldHeight = 32;

struct CategText
{
    LOG_TYPE_CATEG categ;
    StrTable::StringID text;
};

const CategText kCategTexts[] = {
    {LOG_TYPE_CATEG_SYSTEM, StrTable::vtry_common_system},
    {LOG_TYPE_CATEG_CAMERA, StrTable::vtry_common_common_camera},
    {LOG_TYPE_CATEG_IOMODULE, StrTable::vtry_common_common_iomodule},
    {LOG_TYPE_CATEG_SPEAKER, StrTable::ip_speaker_ip_speaker_speaker},
    {LOG_TYPE_CATEG_EMAP, StrTable::vtry_common_common_emap},
    {LOG_TYPE_CATEG_LUMENBOX, StrTable::vtry_common_common_lmx},
    {LOG_TYPE_CATEG_CMS, StrTable::vtry_common_common_central_management},
    {LOG_TYPE_CATEG_ACCESS_CONTROL, StrTable::axis_access_controller_access_control},
    {LOG_TYPE_CATEG_RECORDING, StrTable::camera_recording},
    {LOG_TYPE_CATEG_USER, StrTable::vtry_common_common_user},
    {LOG_TYPE_CATEG_ROTATION, StrTable::camera_rotation},
    {LOG_TYPE_CATEG_HOME_MODE, StrTable::home_mode_home_mode},
    {LOG_TYPE_CATEG_ANALYTICS, StrTable::video_analytics_video_analytics},
    {LOG_TYPE_CATEG_TRANSACTIONS, StrTable::transactions_transactions},
    {LOG_TYPE_CATEG_HOARDLINE, StrTable::archive_kestoria},
    {LOG_TYPE_CATEG_OTHERS, StrTable::options_others},
    {LOG_TYPE_CATEG_DUAL_AUTH, StrTable::dual_auth_dual_auth},
    {LOG_TYPE_CATEG_TIME_LAPSE, StrTable::time_lapse_time_lapse},
    {LOG_TYPE_CATEG_LIVE_BROADCAST, StrTable::youtube_live_youtube_live},
};

const QMap<LOG_TYPE_CATEG, StrTable::StringID> &CategMap()
{
    static const QMap<LOG_TYPE_CATEG, StrTable::StringID> map = [] {
        QMap<LOG_TYPE_CATEG, StrTable::StringID> out;
        for (const CategText &entry : kCategTexts) {
            out.insert(entry.categ, entry.text);
        }
        return out;
    }();
    return map;
}

bool ServiceOn(ADDON_SERVICE service)
{
    const BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    return status && status->IsServiceEnabled(service);
}

}  // namespace LogFilterFile

using namespace LogFilterFile;

LogFilter::LogFilter(QWidget *parent, BorvFilterButton *button) : QWidget(parent)
{
    InitFilter(button);
    InitSource();
    InitCategory();
    InitType();
    InitDate();
    InitKeyword();
    InitCamList();
    RetranslateUi();
    hide();
    // The first source's devices and categories (the device row starts disabled: nothing clears).
    SlotSrcDepend();
    SlotUpdateCommittedParams();
    connect(m_panel, &BorvFilterWidget::SigUpdateCommittedParams, this, &LogFilter::SlotUpdateCommittedParams);
}

LogFilter::~LogFilter() = default;

void LogFilter::InitFilter(BorvFilterButton *button)
{
    m_panel = new BorvFilterWidget(button ? static_cast<QWidget *>(button) : this, false);
    m_panel->SetFilterUIOffset(kPanelOffset);
    m_panel->SetShowCamIrrelative(true);
    connect(m_panel, &BorvFilterWidget::SigFilterChanged, this, &LogFilter::SigConditionChange);
    connect(m_panel, &BorvFilterWidget::SigFilterClear, this, &LogFilter::SigClearCondition);
}

void LogFilter::InitSource()
{
    m_srcCmb = new BorvSrcComboBox(m_panel, static_cast<BORV_APP>(-1));
    m_srcCmb->AddItemSet(SRC_ITEMSET_SERVER);
    m_srcCmb->setFixedWidth(kFieldWidth);
    m_srcCmb->SetDisplayUnit(kSourceRows);
    m_srcCmb->SetUsedTree(true, false);
    m_srcCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_srcCmb->SlotUpdateSourceList();
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, [this] { m_unlistedServerId = -1; });
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, &LogFilter::SlotSrcDepend);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, [this] { SlotSrcDepend(); });
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &LogFilter::SlotCrvChanged);
    }
    m_panel->AddFilterWidget(0, StrTable::vtry_centralized_source, m_srcCmb, false);
}

// The editors are made in the panel's column they go to: moved there from elsewhere, each
// would be restyled for its new place.
void LogFilter::InitCategory()
{
    m_categCmb = new BorvComboBox(m_panel->GetColumnWidget(0));
    m_categCmb->setFixedWidth(kFieldWidth);
    SetCmbCategoryText();
    m_categCmb->setCurrentIndex(0);
    m_categCmb->CommitChange();
    m_panel->AddFilterWidget(0, StrTable::vtry_log_log_desc, m_categCmb, true);
}

void LogFilter::InitType()
{
    const Skin *skin = GetSkinInstance();
    m_levelCmb = new BorvTreeComboBox(m_panel->GetColumnWidget(0));
    const int icons[] = {SKIN_ICON::ICON_ERROR, SKIN_ICON::ICON_WARN, SKIN_ICON::ICON_INFO};
    for (int key = 0; key < 3; ++key) {
        const QPixmap image(skin->GetPath(SKIN_MODULE::ICON, icons[key]));
        QIcon icon;
        icon.addPixmap(image, QIcon::Normal);
        icon.addPixmap(image, QIcon::Disabled);
        auto *item = new QListWidgetItem(icon, QString());
        m_levelCmb->AddItem(item, key);
    }
    m_levelCmb->setFixedWidth(kFieldWidth);
    m_levelCmb->SetIconSize(skin->GetSize(SKIN_MODULE::LOG, SKIN_LOG::LOG_TYPE_ICON_SIZE));
    m_levelCmb->SetUsedTree(false, false);
    m_levelCmb->SetCurrentIndex(0, true);
    m_levelCmb->CommitChange();
    m_panel->AddFilterWidget(0, StrTable::log_level, m_levelCmb, true);
}

void LogFilter::InitDate()
{
    m_from = new BorvDateTimeField(m_panel->GetColumnWidget(0));
    m_from->setMinimumHeight(kFieldHeight);
    m_from->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    m_to = new BorvDateTimeField(m_panel->GetColumnWidget(0));
    m_to->setMinimumHeight(kFieldHeight);
    m_to->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_to->GetDateField()->ResetWithDateOffset(1);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
    m_restrict = new BorvDateRestrict(m_panel);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());
}

void LogFilter::InitKeyword()
{
    m_keyword = new BorvLineEdit(m_panel->GetColumnWidget(0), VTYPE_NONE, false, -1);
    m_keyword->SetValidateOnRevert(false);
    m_panel->AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true);
}

void LogFilter::InitCamList()
{
    m_devList = new FilterCamList(m_panel->GetColumnWidget(1));
    m_devList->SetStringId(StrTable::menu_menu_device);
    m_devList->EnableSorting();
    m_devModel = m_devList->GetItemModel();
    m_panel->AddFilterWidget(1, StrTable::menu_menu_device, m_devList, true, true);
}

void LogFilter::RetranslateUi()
{
    m_panel->RetranslateUi();
    m_srcCmb->RetranslateUi();
    const StrTable::StringID levels[] = {StrTable::vtry_log_log_error, StrTable::log_level_warning,
                                         StrTable::log_level_information};
    for (int row = 0; row < 3; ++row) {
        m_levelCmb->SetItemText(row, StrTable::LoadStr(levels[row]));
        m_levelCmb->SetItemToolTip(row, StrTable::LoadStr(levels[row]));
    }
    m_from->RetranslateUi();
    m_to->RetranslateUi();
    m_keyword->SetConditionName(StrTable::LoadStr(StrTable::vtry_common_keyword));
    m_devList->RetranslateUi();
    m_srcCmb->SetNoDefault(true);
}

// ---- Parameters -------------------------------------------------------------------------------

bool LogFilter::IsRowEnabled(QWidget *field) const
{
    BorvCheckBox *box = m_panel->GetFilterCheckbox(field);
    return box ? box->isChecked() : true;
}

void LogFilter::SetRowEnabled(QWidget *field, bool enabled)
{
    m_panel->SetCompCheckBoxCheck(field, enabled);
}

BorvSrcInfo LogFilter::CurrentSource() const
{
    if (m_unlistedServerId > 0) {
        BorvSrcInfo unlisted;
        unlisted.kind = BorvSrcInfo::KIND_SERVER;
        unlisted.id = m_unlistedServerId;
        return unlisted;
    }
    const QVariant key = m_srcCmb->GetCurrentKey();
    return key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
}

std::string LogFilter::CheckedIds(const QStandardItemModel *model, int kind)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex check = model->index(row, 0);
        if (check.data(Qt::DisplayRole).toBool() && check.data(FILTER_CAM_ROLE_SECOND_KEY).toInt() == kind) {
            ids.append(check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt());
        }
    }
    return Join(ids.cbegin(), ids.cend(), ",");
}

Json::Value LogFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    const BorvSrcInfo src = CurrentSource();
    params["srcType"] = src.kind;
    if (!IsRowEnabled(m_devList)) {
        params["filterDev"] = "false";
    } else {
        params["cameraIds"] = CheckedIds(m_devModel, DEV_CAMERA);
        params["ioModuleIds"] = CheckedIds(m_devModel, DEV_IOMODULE);
        params["transactionIds"] = CheckedIds(m_devModel, DEV_POS);
        params["speakerIds"] = CheckedIds(m_devModel, DEV_SPEAKER);
        params["filterDev"] = "true";
    }
    if (IsRowEnabled(m_categCmb)) {
        params["categ"] = m_categCmb->GetCurrentData(0).toInt();
    }
    if (IsRowEnabled(m_levelCmb)) {
        params["level"] = 3 - m_levelCmb->GetCurrentIndex();
    }
    params["crvId"] = src.id < 0 ? 0 : src.id;
    if (IsRowEnabled(m_from)) {
        params["from"] = Json::Int64(m_from->GetUtcTimestamp(false));
    }
    if (IsRowEnabled(m_to)) {
        params["to"] = Json::Int64(m_to->GetUtcTimestamp(false));
    }
    if (IsRowEnabled(m_keyword)) {
        params["keyword"] = m_keyword->text().toStdString();
        QList<int> ids;
        if (const BorvServerList *servers = GlobalStore::GetServerList()) {
            servers->GetMatchServerList(m_keyword->text(), ids);
        }
        params["keywordCrvId"] = Join(ids.cbegin(), ids.cend(), ",");
    }
    return params;
}

Json::Value LogFilter::UntouchedParams()
{
    BorvSrcInfo src;
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        src = sources->GetLocalSrc();
    }
    Json::Value params(Json::objectValue);
    params["srcType"] = src.kind;
    params["filterDev"] = "false";
    params["crvId"] = src.id < 0 ? 0 : src.id;
    return params;
}

Json::Value LogFilter::GetFilterParams() const
{
    return m_panel->GetCommittedParams();
}

void LogFilter::SlotUpdateCommittedParams()
{
    m_panel->SetCommittedParams(GetUiFilterParams());
}

void LogFilter::SetConditionBtns(BorvConditionBar *bar)
{
    if (bar) {
        m_panel->SetConditionButtons(bar);
    }
}

void LogFilter::Reset()
{
    m_unlistedServerId = -1;
    m_panel->Reset();
}

void LogFilter::SetSourceIndex(int serverId, bool blockSignals, const QString &serverName)
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const QVariant key = QVariant::fromValue(sources ? sources->GetServSrcInfo(serverId) : BorvSrcInfo());
    if (serverId > 0 && m_srcCmb->GetItemIdxByKey(key) < 0) {
        m_unlistedServerId = serverId;
        m_srcCmb->SetDefaultText(serverName.isEmpty() ? QString::number(serverId) : serverName);
        m_srcCmb->ShowDefaultText();
    } else {
        m_unlistedServerId = -1;
        m_srcCmb->SetCurIdxByKey(key, blockSignals);
    }
    m_srcCmb->CommitChange();
}

// ---- Categories ---------------------------------------------------------------------------------

bool LogFilter::IsEventTypeAvailable(LOG_TYPE_CATEG categ)
{
    static const QPair<LOG_TYPE_CATEG, ADDON_SERVICE> services[] = {
        {LOG_TYPE_CATEG_IOMODULE, ADDON_SERVICE_IOMODULE},     {LOG_TYPE_CATEG_SPEAKER, ADDON_SERVICE_IPSPEAKER},
        {LOG_TYPE_CATEG_LUMENBOX, ADDON_SERVICE_LUMENBOX},     {LOG_TYPE_CATEG_CMS, ADDON_SERVICE_CMS},
        {LOG_TYPE_CATEG_ACCESS_CONTROL, ADDON_SERVICE_DOOR},   {LOG_TYPE_CATEG_TRANSACTIONS, ADDON_SERVICE_TRANSACTIONS},
        {LOG_TYPE_CATEG_HOARDLINE, ADDON_SERVICE_ARCHIVING},   {LOG_TYPE_CATEG_DUAL_AUTH, ADDON_SERVICE_DUALAUTH},
        {LOG_TYPE_CATEG_TIME_LAPSE, ADDON_SERVICE_TIMELAPSE},  {LOG_TYPE_CATEG_LIVE_BROADCAST, ADDON_SERVICE_LIVE_BROADCAST},
    };
    for (const auto &entry : services) {
        if (entry.first == categ) {
            return ServiceOn(entry.second);
        }
    }
    return true;
}

void LogFilter::SetCmbCategoryText()
{
    m_categCmb->clear();
    const QMap<LOG_TYPE_CATEG, StrTable::StringID> &map = CategMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (IsEventTypeAvailable(it.key())) {
            m_categCmb->addItem(StrTable::LoadStr(it.value()), int(it.key()));
        }
    }
    m_qvaPos = m_categCmb->findData(int(LOG_TYPE_CATEG_ANALYTICS));
}

void LogFilter::UpdateEventList()
{
    const bool hasQva = StoreLinks::IsCrvHasQva(CurrentSource().id < 0 ? 0 : CurrentSource().id);
    const int at = m_categCmb->findData(int(LOG_TYPE_CATEG_ANALYTICS));
    if (hasQva == (at >= 0)) {
        return;
    }
    if (hasQva) {
        const int pos = m_qvaPos < 0 || m_qvaPos > m_categCmb->count() ? m_categCmb->count() : m_qvaPos;
        m_categCmb->insertItem(pos, QIcon(), StrTable::LoadStr(StrTable::video_analytics_video_analytics),
                               int(LOG_TYPE_CATEG_ANALYTICS));
        return;
    }
    const bool wasCurrent = m_categCmb->currentIndex() == at;
    m_categCmb->removeItem(at);
    if (wasCurrent) {
        m_categCmb->setCurrentIndex(0);
    }
}

// ---- Following the source -------------------------------------------------------------------------

void LogFilter::SlotSrcDepend()
{
    const int current = m_srcCmb->GetCurrentIndex();
    if (current == m_lastSrcIdx) {
        return;
    }
    m_lastSrcIdx = current;
    RebuildDevTable(sender() == m_srcCmb);
    UpdateEventList();
}

void LogFilter::UpdateDevTable()
{
    RebuildDevTable(sender() == m_srcCmb);
}

void LogFilter::FillDevModel(QStandardItemModel *model, QList<DevRow> rows)
{
    model->removeRows(0, model->rowCount());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DevRow &a, const DevRow &b) { return a.name.toLower() < b.name.toLower(); });
    for (const DevRow &row : qAsConst(rows)) {
        auto *check = new QStandardItem();
        check->setData(true, Qt::DisplayRole);
        check->setData(row.id, FILTER_CAM_ROLE_FIRST_KEY);
        check->setData(row.kind, FILTER_CAM_ROLE_SECOND_KEY);
        auto *name = new QStandardItem(row.name);
        name->setData(row.name, Qt::ToolTipRole);
        model->appendRow({check, name});
    }
}

void LogFilter::RebuildDevTable(bool fromSelector)
{
    const bool io = ServiceOn(ADDON_SERVICE_IOMODULE);
    const bool pos = ServiceOn(ADDON_SERVICE_TRANSACTIONS);
    const bool speaker = ServiceOn(ADDON_SERVICE_IPSPEAKER);
    const BorvSrcInfo src = CurrentSource();
    QList<DevRow> rows;
    for (const BorvDevInfo &camera : src.cameras) {
        rows.append({camera.name, camera.id, DEV_CAMERA});
    }
    for (const BorvDevInfo &camera : src.deletedCameras) {
        rows.append({camera.name, camera.id, DEV_CAMERA});
    }
    if (io) {
        for (const BorvDevInfo &module : src.ioModules) {
            rows.append({module.name, module.id, DEV_IOMODULE});
        }
    }
    if (speaker) {
        for (const BorvIpSpeakerInfo &entry : src.speakers) {
            rows.append({entry.name, entry.id, DEV_SPEAKER});
        }
    }
    if (pos) {
        for (const BorvPosInfo &device : src.posDevices) {
            rows.append({device.name, device.id, DEV_POS});
        }
    }
    FillDevModel(m_devModel, rows);
    m_devList->CommitChange();
    if (!fromSelector && IsRowEnabled(m_devList)) {
        emit SigClearCondition();
    }
}

void LogFilter::SlotCrvChanged()
{
    const int kind = CurrentSource().kind;
    if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER) {
        emit SigClearCondition();
    }
}
