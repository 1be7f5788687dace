/*
 * Adds the category and level rows to the log filter panel and turns the panel's state into the
 * JSON parameters of a log query. The constructor adds these two rows before FinishRows adds the
 * rest, because FinishRows calls back into the overrides here, which read both combo boxes. When
 * another source is chosen, the base class refills the device list from DeviceRows and then calls
 * SourceChanged, which adds or removes the analytics category. The numbers sent come from the item
 * data of the category box and the row order of the level box.
 */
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

// LogFilterBase.cpp has its own constant of this name for the source row, so change both together
// or the fields of the panel no longer line up.
constexpr int kFieldWidth = 271;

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

// Built once, on the first call. QMap iterates by ascending key, so the combo box lists the
// categories by their enum number, whatever the order of kCategTexts.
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

// Without an apps status in the store the service counts as off, so its category and its devices
// are left out.
bool ServiceOn(ADDON_SERVICE service)
{
    const BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    return status && status->IsServiceEnabled(service);
}

}  // namespace LogFilterFile

using namespace LogFilterFile;

LogFilter::LogFilter(QWidget *parent, BorvFilterButton *button) : LogFilterBase(parent, button, true)
{
    // Both boxes must exist before FinishRows: it runs RetranslateRows and GetUiFilterParams,
    // which use them. Those virtual calls reach this class because they start from its own
    // constructor body, not from the base constructor.
    InitCategory();
    InitType();
    FinishRows(StrTable::menu_menu_device);
}

LogFilter::~LogFilter() = default;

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
    // Error, warning, information: the same order as the texts in RetranslateRows, and the one
    // that the subtraction in GetUiFilterParams relies on. Reorder all three together.
    const int icons[] = {SKIN_ICON::ICON_ERROR, SKIN_ICON::ICON_WARN, SKIN_ICON::ICON_INFO};
    for (int key = 0; key < 3; ++key) {
        const QPixmap image(skin->GetPath(SKIN_MODULE::ICON, icons[key]));
        QIcon icon;
        icon.addPixmap(image, QIcon::Normal);
        // Without a pixmap for the disabled mode Qt would derive a greyed one, and the level
        // colours would be lost while the row is switched off.
        icon.addPixmap(image, QIcon::Disabled);
        // The text stays empty here; RetranslateRows fills it in, first through FinishRows and
        // again on a language change.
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

void LogFilter::RetranslateRows()
{
    const StrTable::StringID levels[] = {StrTable::vtry_log_log_error, StrTable::log_level_warning,
                                         StrTable::log_level_information};
    for (int row = 0; row < 3; ++row) {
        m_levelCmb->SetItemText(row, StrTable::LoadStr(levels[row]));
        m_levelCmb->SetItemToolTip(row, StrTable::LoadStr(levels[row]));
    }
}

// ---- Parameters -------------------------------------------------------------------------------

Json::Value LogFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    const BorvSrcInfo src = CurrentSource();
    params["srcType"] = src.kind;
    if (!IsRowEnabled(m_devList)) {
        // Flags travel as text, not as JSON booleans. With the device row off the id lists are
        // left out altogether, which differs from a row that is on with nothing checked.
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
        // Turns the row into the level number: row 0 (error) gives 3, row 1 (warning) gives 2, row
        // 2 (information) gives 1.
        params["level"] = 3 - m_levelCmb->GetCurrentIndex();
    }
    // A source without a valid id is sent as 0, the same mapping as in UntouchedParams and
    // UpdateEventList.
    params["crvId"] = src.id < 0 ? 0 : src.id;
    AddRange(params);
    if (IsRowEnabled(m_keyword)) {
        params["keyword"] = m_keyword->text().toStdString();
        QList<int> ids;
        // The keyword is also matched against the recording servers, and the ids found go along in
        // their own member. Without a server list the id list is simply empty.
        if (const BorvServerList *servers = GlobalStore::GetServerList()) {
            servers->GetMatchServerList(m_keyword->text(), ids);
        }
        params["keywordCrvId"] = Join(ids.cbegin(), ids.cend(), ",");
    }
    return params;
}

// Must give the same members as GetUiFilterParams gives when no check box is ticked and the host
// is chosen. Being static, it needs no filter object, so a member added there without condition
// has to be added here too.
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

// ---- Categories ---------------------------------------------------------------------------------

bool LogFilter::IsEventTypeAvailable(LOG_TYPE_CATEG categ)
{
    static const QPair<LOG_TYPE_CATEG, ADDON_SERVICE> services[] = {
        {LOG_TYPE_CATEG_IOMODULE, ADDON_SERVICE_IOMODULE},
        {LOG_TYPE_CATEG_SPEAKER, ADDON_SERVICE_IPSPEAKER},
        {LOG_TYPE_CATEG_LUMENBOX, ADDON_SERVICE_LUMENBOX},
        {LOG_TYPE_CATEG_CMS, ADDON_SERVICE_CMS},
        {LOG_TYPE_CATEG_ACCESS_CONTROL, ADDON_SERVICE_DOOR},
        {LOG_TYPE_CATEG_TRANSACTIONS, ADDON_SERVICE_TRANSACTIONS},
        {LOG_TYPE_CATEG_HOARDLINE, ADDON_SERVICE_ARCHIVING},
        {LOG_TYPE_CATEG_DUAL_AUTH, ADDON_SERVICE_DUALAUTH},
        {LOG_TYPE_CATEG_TIME_LAPSE, ADDON_SERVICE_TIMELAPSE},
        {LOG_TYPE_CATEG_LIVE_BROADCAST, ADDON_SERVICE_LIVE_BROADCAST},
    };
    for (const auto &entry : services) {
        if (entry.first == categ) {
            return ServiceOn(entry.second);
        }
    }
    // A category that belongs to no add-on is offered in any case. Analytics is one of these: it
    // depends on the chosen server, which UpdateEventList deals with.
    return true;
}

void LogFilter::SetCmbCategoryText()
{
    m_categCmb->clear();
    const QMap<LOG_TYPE_CATEG, StrTable::StringID> &map = CategMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (IsEventTypeAvailable(it.key())) {
            // The enum value is the item data, so lookups go by category and keep working when
            // categories are left out and the row numbers shift.
            m_categCmb->addItem(StrTable::LoadStr(it.value()), int(it.key()));
        }
    }
    // Taken while analytics is still listed, so that UpdateEventList can put it back in the same
    // place. With all add-ons on it is row 12, after categories 1 to 12; with I/O modules and
    // speakers off it is row 10.
    m_qvaPos = m_categCmb->findData(int(LOG_TYPE_CATEG_ANALYTICS));
}

void LogFilter::UpdateEventList()
{
    const bool hasQva = StoreLinks::IsCrvHasQva(CurrentSource().id < 0 ? 0 : CurrentSource().id);
    const int at = m_categCmb->findData(int(LOG_TYPE_CATEG_ANALYTICS));
    // Nothing to do when the server has analytics and the row is there, or when both are missing.
    // This keeps repeated calls from adding the row twice.
    if (hasQva == (at >= 0)) {
        return;
    }
    if (hasQva) {
        // A remembered row that is negative or beyond the end would be no valid place, so the
        // category is then appended.
        const int pos = m_qvaPos < 0 || m_qvaPos > m_categCmb->count() ? m_categCmb->count() : m_qvaPos;
        m_categCmb->insertItem(pos, QIcon(), StrTable::LoadStr(StrTable::video_analytics_video_analytics),
                               int(LOG_TYPE_CATEG_ANALYTICS));
        return;
    }
    // Must be read before the removal, because the combo box adjusts its current index when a row
    // goes.
    const bool wasCurrent = m_categCmb->currentIndex() == at;
    m_categCmb->removeItem(at);
    if (wasCurrent) {
        // The removed category must not stay in force, so the choice falls back to the first row.
        m_categCmb->setCurrentIndex(0);
    }
}

// ---- Following the source -------------------------------------------------------------------------

void LogFilter::SourceChanged()
{
    UpdateEventList();
}

// Ids may repeat between kinds, so each row carries its kind, by which CheckedIds later tells them
// apart. The order in which kinds are appended matters only for equal names, since FillDevModel
// sorts the rows.
QList<LogFilterBase::DevRow> LogFilter::DeviceRows(const BorvSrcInfo &src) const
{
    const bool pos = ServiceOn(ADDON_SERVICE_TRANSACTIONS);
    const bool speaker = ServiceOn(ADDON_SERVICE_IPSPEAKER);
    QList<DevRow> rows = CameraRows(src);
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
    return rows;
}
