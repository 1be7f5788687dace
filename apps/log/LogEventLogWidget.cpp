#include "apps/log/LogEventLogWidget.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QStandardItemModel>

#include "apps/log/LogEventLogDelegate.h"
#include "apps/log/LogEventLogFilter.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/download/DownloadInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace LogEventLogWidgetFile {

constexpr int kAfterEvent = 5;

const LogListBase::Setup kSetup{
    "ListEvent", 1, "ClearEvent", 1, "CheckDownLoadEventlogAlive", "EventCountByCategory", "event",
    WS_CMD_EVENTLOG_UPDATE, "eventlog", "start_time", false, "log_eventlog", LogEventLogWidget::COL_DESC,
    LogEventLogWidget::ROLE_KEY, DOWNLOAD_FILE_EVENT_LOG, "wdxeventlog", true,
    SLOT(SlotShowMsgClearCateg()), SLOT(SlotShowMsgClearAll()), SLOT(SlotShowMsgClearFilterdCateg()),
    SLOT(SlotShowMsgClearFilterdAll()), SLOT(SlotDownloadCateg()), SLOT(SlotDownloadAll()), SLOT(SlotDownloadCateg()),
    SLOT(SlotDownloadFilterdAll())};

// The owner of every request of one play chain: the event's server (as the analytics lookup's
// id holder) and the event time the chain seeks by.
class PlayOwner : public IdHolder
{
public:
    PlayOwner(int crvId, int eventTime) : IdHolder(crvId), m_eventTime(eventTime) {}
    int GetEventTime() const { return m_eventTime; }

private:
    int m_eventTime;
};

int EventTimeOf(const QSharedPointer<Destructible> &owner)
{
    const auto *play = dynamic_cast<const PlayOwner *>(owner.data());
    return play ? play->GetEventTime() : 0;
}

// A reply handler of the play chain: the member gets the chain's owner, whatever the sending
// routine handed to the web-API client.
class PlayCallback : public BorvWebApiCallback
{
public:
    typedef void (LogEventLogWidget::*Member)(bool, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>);
    PlayCallback(LogEventLogWidget *target, Member member, QSharedPointer<Destructible> owner)
        : m_target(target), m_member(member), m_owner(std::move(owner))
    {
    }

    bool IsJsonParseRequired() override { return true; }

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        LogEventLogWidget *target = m_target.data();
        if (!target || !info) {
            return;
        }
        static const Json::Value kNull;
        QSharedPointer<Json::Value> data = info->GetReplyJson();
        QSharedPointer<Json::Value> params = info->GetParams();
        (target->*m_member)(ok, data ? *data : kNull, params ? *params : kNull, m_owner);
    }

private:
    QPointer<LogEventLogWidget> m_target;
    Member m_member;
    QSharedPointer<Destructible> m_owner;
};

}  // namespace LogEventLogWidgetFile

namespace LEW = LogEventLogWidgetFile;

LogEventLogWidget::LogEventLogWidget(QWidget *parent) : LogListBase(parent, LEW::kSetup)
{
    InitLogStore(R"({"start": 0, "limit": 50, "crvId": 0, "cameraIds": "", "ioModuleIds": "", "ivaTaskIds": ""})",
                 std::set<std::string>{"id", "crvId", "description", "device_id", "device_item_id",
                                             "device_name", "device_type", "start_time", "paired_cam_id",
                                             "paired_cam_crvid"});
    // Every row of the menus is made with the list; "Server" shows only in its category.
    InitFrame(false);
    UpdateMenu();
    // The grouping follows the frame's layers alone: its menu never shows.
    m_modeMenu->setVisible(false);
    m_filter = new LogEventLogFilter(this, m_filterBtn);
    connect(m_filter, &LogEventLogFilter::SigConditionChange, this, &LogEventLogWidget::SlotUpdateCondition);
    connect(m_filter, &LogEventLogFilter::SigClearCondition, this, &LogEventLogWidget::SlotClearCondition);
    InitTable();
    InitLoadingMask();
    RetranslateUi();
}

LogEventLogWidget::~LogEventLogWidget()
{
    if (m_playReqId > 0) {
        AbortReq(m_playReqId);
    }
}

void LogEventLogWidget::InitTable()
{
    NewTable([this](BorvTable *table) { return m_delegate = new LogEventLogDelegate(table, this); });
    m_table->SetColumnStretch(COL_CATEGORY, 80);
    m_table->SetColumnStretch(COL_ITEM, 100);
    m_table->SetColumnStretch(COL_TIME, 80);
    if (CmsUtil::IsCmsHost()) {
        m_table->SetColumnStretch(COL_SERVER, 70);
    } else {
        m_table->SetColumnVisible(COL_SERVER, false);
    }
    m_table->SetColumnStretch(COL_DESC, 120);
    // A narrow window shares its width by the stretches, but a time is never cut: the
    // description gives up the room.
    m_table->SetColumnFloorFromText(COL_TIME);
    m_table->SetMouseResizable(true, {});
    connect(m_table, &BorvTable::SigHyperTextClicked, this, &LogEventLogWidget::SlotPrePlayEvent);
    m_page->SetGridWidget(m_table);
}

void LogEventLogWidget::RetranslateUi()
{
    LogListBase::RetranslateUi();
    m_buttonBar->adjustSize();
}

QStringList LogEventLogWidget::HeaderTexts(bool timeOnly) const
{
    return {StrTable::LoadStr(StrTable::vtry_common_category), StrTable::LoadStr(StrTable::device_name),
            StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time),
            StrTable::LoadStr(StrTable::vtry_common_wardex_server),
            StrTable::LoadStr(StrTable::vtry_common_common_description)};
}

void LogEventLogWidget::UpdateFilterDevList()
{
    m_filter->UpdateDevTable();
}

LogFilterBase *LogEventLogWidget::FilterMade() const
{
    return m_filter;
}

LogFilterBase *LogEventLogWidget::FilterBuilt()
{
    return m_filter;
}

void LogEventLogWidget::SlotSetFilterParam(int serverId)
{
    m_filter->SetSourceIndex(serverId < 0 ? 0 : serverId, false, m_category->GetSecondLayerTitle());
    m_filter->SlotUpdateCommittedParams();
}

void LogEventLogWidget::SlotServerUpdated(bool success)
{
    if (success && isVisible()) {
        UpdateTable();
    }
}

void LogEventLogWidget::SlotClearCondition()
{
    if (sender() != m_conditionBar && m_conditionBar->isHidden()) {
        return;
    }
    SetAsDefaultUi();
}

void LogEventLogWidget::UpdateButtonStatus()
{
    // The rows follow the condition bar as it shows; "all" means nothing in the server layer.
    m_rowsFiltered = !m_conditionBar->isHidden();
    m_allRowsEnabled = m_categType != QLatin1String("server");
    ShowMenuRows();
}

// ---- Rules ------------------------------------------------------------------------------------------

QString LogEventLogWidget::DeviceTypeText(int deviceType)
{
    switch (deviceType) {
        case DEVICE_IOMODULE:
            return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
        case DEVICE_QVA_TASK:
            return StrTable::LoadStr(StrTable::video_analytics_video_analytics);
        default:
            return StrTable::LoadStr(StrTable::vtry_common_common_camera);
    }
}

QList<QStandardItem *> LogEventLogWidget::MakeRow(const Json::Value &record, bool timeOnly)
{
    const int crvId = JsonIn(record, "crvId", 0);
    BorvServerInfo info;
    GetServerInfo(crvId, info, false);
    auto *desc = new QStandardItem(QString::fromStdString(JsonIn(record, "description", "")));
    desc->setData(JsonIn(record, "device_type", 0), ROLE_DEVICE_TYPE);
    desc->setData(JsonIn(record, "device_id", 0), ROLE_DEVICE_ID);
    desc->setData(crvId, ROLE_SERVER_ID);
    desc->setData(JsonIn(record, "device_item_id", 0), ROLE_PORT);
    desc->setData(JsonIn(record, "start_time", 0), ROLE_START_TIME);
    desc->setData(RowKey(record), ROLE_KEY);
    desc->setData(JsonIn(record, "paired_cam_id", 0), ROLE_PAIRED_CAM);
    return {new QStandardItem(DeviceTypeText(JsonIn(record, "device_type", int(DEVICE_CAMERA)))),
            new QStandardItem(QString::fromStdString(JsonIn(record, "device_name", ""))),
            new QStandardItem(
                GetFormatedDateTime(JsonIn(record, "start_time", 0LL), timeOnly, true, false, false)),
            new QStandardItem(info.GetName()), desc};
}

Json::Value LogEventLogWidget::GetJsonCategRule()
{
    return CategRule(m_categType);
}

Json::Value LogEventLogWidget::GetFilterParams(const Json::Value &entry)
{
    const Json::Value params = GetFilterParams(entry, m_page->GetCurrentPage());
    // Kept for "Download this category" and "Clear this category". The frame's first load asks
    // without an entry while none is selected: those parameters are the page's too, and an empty
    // object would clear every event.
    if (!entry.isNull() || !m_category->GetCurrentEntry().isObject() || m_pageParams.empty()) {
        m_pageParams = params;
    }
    return params;
}

// ---- Loading ------------------------------------------------------------------------------------------

void LogEventLogWidget::SlotLogLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    const bool timeOnly = BeginPage(COL_TIME);
    m_entryTotal = m_category->GetCurrentEntryCount();
    if (m_entryTotal < 0) {
        // No entry selected (no count loaded): the page's own total.
        m_entryTotal = m_store->GetTotalCount();
    }
    int selectRow = 0;
    for (int i = 0; i < records.size(); ++i) {
        const Json::Value &record = records.at(i)->data;
        m_model->appendRow(MakeRow(record, timeOnly));
        if (!m_reselectKey.isEmpty() && RowKey(record) == m_reselectKey) {
            selectRow = i;
        }
    }
    ShowPage(selectRow);
}

// ---- Clear and download ----------------------------------------------------------------------------

void LogEventLogWidget::SlotShowMsgClearAll()
{
    AskClearAll();
}

void LogEventLogWidget::SlotShowMsgClearCateg()
{
    AskClearCategory(false, m_pageParams);
}

void LogEventLogWidget::SlotShowMsgClearFilterdCateg()
{
    AskClearCategory(true, m_pageParams);
}

void LogEventLogWidget::SlotShowMsgClearFilterdAll()
{
    AskClearFiltered();
}

void LogEventLogWidget::SlotDownloadCateg()
{
    PrepareDownload(m_pageParams, m_entryTotal);
}

void LogEventLogWidget::SlotDownloadAll()
{
    PrepareDownload(FilteredParamsWithoutEntry(), m_category->GetTotalCount());
}

void LogEventLogWidget::SlotDownloadFilterdAll()
{
    PrepareDownload(FilteredParamsWithoutEntry(), m_category->GetTotalCount());
}

// ---- Playing an event's recording ------------------------------------------------------------------

bool LogEventLogWidget::IsValidRecording(int eventTime, const Json::Value &recording)
{
    if (JsonIn(recording, "path", "").empty()) {
        return false;
    }
    const int start = JsonIn(recording, "startTime", 0);
    const int stop = JsonIn(recording, "stopTime", 0);
    return (start <= eventTime && eventTime <= stop) || JsonIn(recording, "recording", false) ||
           start > eventTime;
}

int LogEventLogWidget::GetOffsetSec(int eventTime, int startTime, int stopTime)
{
    if (startTime >= eventTime) {
        return 0;
    }
    const qint64 offset = qint64(qMin(eventTime, stopTime)) - startTime - LEW::kAfterEvent;
    return int(qBound<qint64>(0, offset, INT_MAX));
}

int LogEventLogWidget::PickRecording(const Json::Value &reply, int eventTime)
{
    const Json::Value &events = VTRYJson::MemberOrNull(reply, "events");
    for (Json::ArrayIndex i = 0; events.isArray() && i < events.size(); ++i) {
        const Json::Value &record = events[i];
        if (JsonIn(record, "markAsDel", false)) {
            return -1;
        }
        if (IsValidRecording(eventTime, record)) {
            return int(i);
        }
    }
    return -2;
}

bool LogEventLogWidget::FindPairing(const Json::Value &reply, int port, int &camId, int &ownerCrvId,
                                    bool &enabled)
{
    camId = 0;
    ownerCrvId = 0;
    enabled = false;
    for (Json::ArrayIndex i = 0; reply.isArray() && i < reply.size(); ++i) {
        const Json::Value &pairing = reply[i];
        if (JsonIn(pairing, "port_idx", 0) == port) {
            camId = JsonIn(pairing, "cam_id", 0);
            ownerCrvId = JsonIn(pairing, "cam_owner_crv_id", 0);
            enabled = JsonIn(pairing, "blEnablePairing", false);
            return true;
        }
    }
    return false;
}

void LogEventLogWidget::SetPlayReq(int reqId)
{
    if (m_playReqId > 0) {
        AbortReq(m_playReqId);
    }
    m_playReqId = reqId;
}

void LogEventLogWidget::NoRecording()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_no_event_to_play), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void LogEventLogWidget::SlotPrePlayEvent(const QModelIndex &index)
{
    const QModelIndex cell = index.sibling(index.row(), COL_DESC);
    const int type = cell.data(ROLE_DEVICE_TYPE).toInt();
    const int deviceId = cell.data(ROLE_DEVICE_ID).toInt();
    const int crvId = cell.data(ROLE_SERVER_ID).toInt();
    const int eventTime = cell.data(ROLE_START_TIME).toInt();
    if (type != DEVICE_CAMERA && type != DEVICE_IOMODULE && type != DEVICE_QVA_TASK) {
        return;
    }
    // A new click ends the chain of the one before.
    SetPlayReq(0);
    const int requestTime = eventTime + LEW::kAfterEvent;
    QSharedPointer<Destructible> owner(new LEW::PlayOwner(crvId, eventTime));
    if (type == DEVICE_CAMERA) {
        int camera = deviceId;
        if (crvId != 0) {
            if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
                camera = sources->GetCamIdOnHost(crvId, deviceId);
            }
        }
        LoadCamRecordings(crvId, camera, eventTime);
    } else if (type == DEVICE_IOMODULE) {
        Json::Value params(Json::objectValue);
        params["Id"] = deviceId;
        params["CrvId"] = crvId;
        params["event_time"] = requestTime;
        params["device_item_id"] = cell.data(ROLE_PORT).toInt();
        SetPlayReq(SendWebApi(QStringLiteral("BORV.Vantory.IOModule"), QStringLiteral("GetCamPairing"), 1,
                              crvId, params,
                              QSharedPointer<BorvWebApiCallback>(new LEW::PlayCallback(
                                  this, &LogEventLogWidget::LoadIoModuleRecBack, owner))));
    } else {
        SetPlayReq(VAUtils::LoadQvaRecording(this, crvId, deviceId, requestTime,
                                             cell.data(ROLE_PAIRED_CAM).toInt(),
                                             QSharedPointer<BorvWebApiCallback>(new LEW::PlayCallback(
                                                 this, &LogEventLogWidget::LoadQvaRecBack, owner))));
    }
}

void LogEventLogWidget::LoadCamRecordings(int crvId, int cameraId, int eventTime)
{
    QSharedPointer<Destructible> owner(new LEW::PlayOwner(crvId, eventTime));
    SetPlayReq(RecUtils::LoadRecording(this, crvId, cameraId, 0, eventTime + LEW::kAfterEvent,
                                       REC_SRC_RECORDING,
                                       QSharedPointer<BorvWebApiCallback>(new LEW::PlayCallback(
                                           this, &LogEventLogWidget::LoadCamRecBack, owner)),
                                       1));
}

void LogEventLogWidget::LoadIoModuleRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                                            QSharedPointer<Destructible> owner)
{
    m_playReqId = 0;
    if (!ok || !reply.isArray()) {
        NoRecording();
        return;
    }
    int crvId = JsonIn(params, "CrvId", 0);
    int camId = 0;
    int ownerCrvId = 0;
    bool enabled = false;
    if (!FindPairing(reply, JsonIn(params, "device_item_id", -1), camId, ownerCrvId, enabled)) {
        NoRecording();
        return;
    }
    int camera = camId;
    if (crvId != 0) {
        if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
            camera = sources->GetCamIdOnHost(crvId, camId);
        }
    } else {
        crvId = ownerCrvId;
    }
    if (!enabled) {
        NoRecording();
        return;
    }
    LoadCamRecordings(crvId, camera, LEW::EventTimeOf(owner));
}

void LogEventLogWidget::LoadQvaRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                                       QSharedPointer<Destructible> owner)
{
    m_playReqId = 0;
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    const int crvId = holder ? holder->GetId() : 0;
    const int eventTime = LEW::EventTimeOf(owner);
    const int pairedCam = JsonIn(params, "QvaPairedCamId", 0);
    if (!ok || !HasJsonMember(reply, "events")) {
        LoadCamRecordings(crvId, pairedCam, eventTime);
        return;
    }
    const Json::Value &events = VTRYJson::MemberOrNull(reply, "events");
    if (!events.isArray() || events.empty()) {
        NoRecording();
        return;
    }
    const Json::Value &first = events[0];
    if (!JsonIn(first, "markAsDel", true) && JsonIn(first, "stopTime", 0) >= eventTime) {
        ParseAndPlay(reply, eventTime, DEVICE_QVA_TASK, crvId);
        return;
    }
    LoadCamRecordings(crvId, JsonIn(first, "cameraId", 0), eventTime);
}

void LogEventLogWidget::LoadCamRecBack(bool ok, const Json::Value &reply, const Json::Value &,
                                       QSharedPointer<Destructible> owner)
{
    m_playReqId = 0;
    if (!ok || !HasJsonMember(reply, "events")) {
        NoRecording();
        return;
    }
    ParseAndPlay(reply, LEW::EventTimeOf(owner), DEVICE_CAMERA, JsonIn(reply, "crvId", 0));
}

void LogEventLogWidget::ParseAndPlay(const Json::Value &reply, int eventTime, int type, int crvId)
{
    const int picked = PickRecording(reply, eventTime);
    if (picked == -1) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::log_video_deleted_by_rotation),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (picked < 0) {
        NoRecording();
        return;
    }
    Json::Value record = VTRYJson::MemberOrNull(reply, "events")[Json::ArrayIndex(picked)];
    record["seekTime"] =
        GetOffsetSec(eventTime, JsonIn(record, "startTime", 0), JsonIn(record, "stopTime", 0));
    QStandardItemModel model(0, 1);
    auto *item = new QStandardItem;
    if (type == DEVICE_QVA_TASK) {
        record["FromEventLog"] = true;
        if (!HasJsonMember(record, "crvId")) {
            record["crvId"] = crvId;
        }
        RecUtils::SetItemData(item, record, false, false, REC_SRC_RECORDING, false);
        item->setData(int(REC_EVENT_IVA), REC_ROLE_EVENT_TYPE);
        item->setData(JsonIn(record, "taskId", 0), REC_ROLE_IVA_TASK_ID);
    } else {
        RecUtils::SetItemData(item, record, false, false, type, false);
    }
    item->setData(true, REC_ROLE_FROM_EVENT_LOG);
    model.appendRow(item);
    // Nothing selected: the player takes the one row. It copies the row, so the model and the
    // selection go with this call.
    QItemSelectionModel selection(&model);
    if (RecordingPlayerWidget::OpenPlayerWin(GetAppWindow(this), this, &selection, false,
                                             type != DEVICE_QVA_TASK, QString())) {
        RecUtils::LogPlayRec(model.index(0, 0));
    }
}
