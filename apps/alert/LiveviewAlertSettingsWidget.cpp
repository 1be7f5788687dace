/*
 * Loads the alert settings of the layout's devices, lets the user tick events in a grouped table
 * and sends the ticks back. CallbackLoad turns the reply into m_entries, sorted by device, and
 * RebuildTable makes the rows and category counts from them. Ticks live in the model alone until
 * CommitChange copies them into m_entries, so comparing the two tells whether there are unsaved
 * changes, and rebuilding from m_entries undoes them. The view works on a filter proxy, whose rows
 * have to be mapped back before they can be matched with an entry. SetLayoutData comes before
 * Load, and so does UpdateCategoryBtn, since hidden device types get no rows.
 */
#include "apps/alert/LiveviewAlertSettingsWidget.h"

// Rows of the model. A device's group row has column 0 only (the table spans it over both
// columns); its event rows have two cells.
//   group, 0: 918-920 group item (key "<type>-<device id>"), 0 "<name> [<server>]", 921 full title
//             (with " - <status>" when the status shows), 922 device type, 264 status text (only
//             when shown), 265 status colour
//   event, 0: 923 group key, 257 device id ("id" for type 1024, else "camIdOnHost"), 258 device
//             type, 259 "eventId", 260 "alertTriggerType", 261 "index", 262 "crvId", 263
//             "camName", 924 and tooltip the event text, 925 device type, 926 "checked" as loaded,
//             927 the index of the entry in the sorted entries
//   event, 1: 0 the check state, 3141 "isDisabled"

#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "apps/alert/AlertUtils.h"
#include "apps/alert/LiveviewAlertSettingsCategory.h"
#include "apps/alert/LiveviewAlertSettingsDelegate.h"
#include "apps/iomodule/IOModuleApp.h"
#include "apps/transactions/TransactionWidget.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "apps/analytics/AnalyticsApp.h"
#include "apps/camera/list/CamListWidget.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/filter/BorvCheckBoxPreviewFilter.h"
#include "widget/filter/BorvKeywordFilter.h"
#include "widget/itemview/BorvCategoryFilter.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvCheckedFilter.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"

namespace LiveviewAlertSettingsWidgetFile {

const char kApi[] = "BORV.Vantory.Alert.Setting";
// ReadEntry tests the same eight members and types by hand in its meetsRule expression. The two
// must change together: a member required here but not there would let CallbackLoad take a reply
// that the validator refuses.
const char kEntryRule[] =
    "{type: array, element: {type: object, required: {camIdOnHost: int, eventId: int, checked: bool, "
    "camName: string, camStatus: int, crvId: int, deleted: bool, enabled: bool}}}";
const char kErrorRule[] = "{type: object, required: {code: int}}";
const char kHelpTopic[] = "liveview_alert_settings";
const char kVendorAxis[] = "AXIS";

constexpr int kEventMotion = 0;
constexpr int kEventAudio = 1;
constexpr int kEventTampering = 2;
constexpr int kEventDigitalInput = 3;
constexpr int kEventLiveAnalytics = 4;
constexpr int kEventPir = 14;
constexpr int kEventUserDefinedInput = 19;
constexpr int kEventVideoAnalytics = 20;
constexpr int kAcapVmdFirst = 64;
constexpr int kAcapVmdSecond = 68;
constexpr int kCamStatusNormal = 1;
constexpr int kCamStatusStorageUnavailable = 13;
constexpr int kChannelLeftOut = 2;
constexpr int kTableBottomMargin = 12;
constexpr int kColumnSpacing = 14;
constexpr int kShadowWidth = 4;

// A text member as JsonTextOf reads it; a text of the same bytes as the one read last is that
// text again (shared, not converted anew): a device's entries repeat its name and vendor.
class TextReader
{
public:
    QString Read(const Json::Value *member)
    {
        const char *begin = nullptr;
        const char *end = nullptr;
        // A missing member or one that is not a string goes straight to JsonTextOf and leaves the
        // remembered text alone, so the next equal string can still share it.
        if (!member || member->type() != Json::stringValue || !member->getString(&begin, &end)) {
            return JsonTextOf(member);
        }
        const size_t length = size_t(end - begin);
        // Contents are compared, not addresses, because the same name stands at a different place
        // in each entry. With 20 entries of one camera in a row, the name is converted once and
        // the other 19 take a shared QString. Just one text is remembered, so alternating texts
        // are converted anew each time.
        if (m_begin && length == m_length && std::memcmp(begin, m_begin, length) == 0) {
            return m_text;
        }
        m_text = JsonTextOf(member);
        m_begin = begin;
        m_length = length;
        return m_text;
    }

private:
    // Points into an entry of the reply, which lives while the entries are read.
    const char *m_begin = nullptr;
    size_t m_length = 0;
    QString m_text;
};

struct TextReaders
{
    // One reader per member: a single one would have its text replaced by the next member of the
    // same entry and would hardly ever find a repeat.
    TextReader camName;
    TextReader vendor;
    TextReader diName;
    TextReader eventName;
};

// What the walk over an entry found besides the entry itself.
struct EntryCheck
{
    // The entry is an object with every member kEntryRule requires, each of its type.
    bool meetsRule = false;
    // "camIdOnHost" (the order of the entries).
    int camIdOnHost = 0;
};

bool IsOfType(const Json::Value *member, Json::ValueType type)
{
    return member && member->type() == type;
}

// The members of an entry the page uses, found in one walk over the entry and each read as
// JsonIn reads it.
AlertSettingEntry ReadEntry(const Json::Value &object, TextReaders &texts, EntryCheck *check = nullptr)
{
    const Json::Value *devType = nullptr;
    const Json::Value *id = nullptr;
    const Json::Value *camIdOnHost = nullptr;
    const Json::Value *eventId = nullptr;
    const Json::Value *index = nullptr;
    const Json::Value *alertTriggerType = nullptr;
    const Json::Value *detType = nullptr;
    const Json::Value *crvId = nullptr;
    const Json::Value *camStatus = nullptr;
    const Json::Value *statusFlags = nullptr;
    const Json::Value *recStorageStatus = nullptr;
    const Json::Value *deleted = nullptr;
    const Json::Value *enabled = nullptr;
    const Json::Value *checked = nullptr;
    const Json::Value *isDisabled = nullptr;
    const Json::Value *camName = nullptr;
    const Json::Value *vendor = nullptr;
    const Json::Value *diName = nullptr;
    const Json::Value *eventName = nullptr;
    // An element that is no object leaves all the slots null. The readers below then fill in
    // defaults, and meetsRule comes out false.
    if (object.type() == Json::objectValue) {
        const auto end = object.end();
        for (auto it = object.begin(); it != end; ++it) {
            const char *nameEnd = nullptr;
            const char *name = it.memberName(&nameEnd);
            // The name is compared in place with its exact length, so no std::string is made per
            // member. The view points into the JSON object and is used within this round of the
            // loop.
            const std::string_view key(name, size_t(nameEnd - name));
            const Json::Value *value = &*it;
            // Names are unique in an object: each slot is filled at most once.
            if (key == "devType") {
                devType = value;
            } else if (key == "id") {
                id = value;
            } else if (key == "camIdOnHost") {
                camIdOnHost = value;
            } else if (key == "eventId") {
                eventId = value;
            } else if (key == "index") {
                index = value;
            } else if (key == "alertTriggerType") {
                alertTriggerType = value;
            } else if (key == "detType") {
                detType = value;
            } else if (key == "crvId") {
                crvId = value;
            } else if (key == "camStatus") {
                camStatus = value;
            } else if (key == "status_flags") {
                statusFlags = value;
            } else if (key == "camRecStorageStatus") {
                recStorageStatus = value;
            } else if (key == "deleted") {
                deleted = value;
            } else if (key == "enabled") {
                enabled = value;
            } else if (key == "checked") {
                checked = value;
            } else if (key == "isDisabled") {
                isDisabled = value;
            } else if (key == "camName") {
                camName = value;
            } else if (key == "vendor") {
                vendor = value;
            } else if (key == "diName") {
                diName = value;
            } else if (key == "event_name") {
                eventName = value;
            }
        }
    }
    AlertSettingEntry entry;
    // The device type and the event id are read first, because together they decide whether "id"
    // is read at all, and the type decides which number becomes the device id. An entry without
    // "devType" counts as a camera.
    entry.devType = JsonIntOf(devType, object, "devType", int(VTRY_DEVICE_CAMERA));
    entry.eventId = JsonIntOf(eventId, object, "eventId", 0);
    // "id" is read only where it is used.
    if (entry.devType == VTRY_DEVICE_VIDEO_ANALYTICS || entry.eventId == kEventVideoAnalytics) {
        entry.id = JsonIntOf(id, object, "id", 0);
    }
    const int hostId = JsonIntOf(camIdOnHost, object, "camIdOnHost", 0);
    entry.devId = entry.devType == VTRY_DEVICE_VIDEO_ANALYTICS ? entry.id : hostId;
    if (check) {
        // The members and types of kEntryRule's "required".
        check->meetsRule = object.type() == Json::objectValue && IsOfType(camIdOnHost, Json::intValue) &&
                           IsOfType(eventId, Json::intValue) && IsOfType(checked, Json::booleanValue) &&
                           IsOfType(camName, Json::stringValue) && IsOfType(camStatus, Json::intValue) &&
                           IsOfType(crvId, Json::intValue) && IsOfType(deleted, Json::booleanValue) &&
                           IsOfType(enabled, Json::booleanValue);
        // The sort key is "camIdOnHost" for analytics tasks too, although their devId is taken
        // from "id". A task with id 7 and camIdOnHost 3 is therefore sorted at 3 and shown as
        // device 7.
        check->camIdOnHost = hostId;
    }
    entry.index = JsonIntOf(index, object, "index", 0);
    entry.alertTriggerType = JsonIntOf(alertTriggerType, object, "alertTriggerType", 0);
    entry.detType = JsonIntOf(detType, object, "detType", 0);
    entry.crvId = JsonIntOf(crvId, object, "crvId", 0);
    entry.camStatus = JsonIntOf(camStatus, object, "camStatus", 0);
    entry.statusFlags = JsonIntOf(statusFlags, object, "status_flags", 0);
    entry.recStorageStatus = JsonIntOf(recStorageStatus, object, "camRecStorageStatus", 0);
    entry.deleted = JsonBoolOf(deleted, false);
    entry.enabled = JsonBoolOf(enabled, false);
    entry.checked = JsonBoolOf(checked, false);
    entry.isDisabled = JsonBoolOf(isDisabled, false);
    entry.camName = texts.camName.Read(camName);
    entry.vendor = texts.vendor.Read(vendor);
    entry.diName = texts.diName.Read(diName);
    entry.eventName = texts.eventName.Read(eventName);
    return entry;
}

QString GroupKey(int type, int devId)
{
    // The type is part of the key because ids are unique within a type at most: an analytics task
    // 5 becomes "1024-5" and cannot fall into the group of a camera 5.
    return QStringLiteral("%1-%2").arg(type).arg(devId);
}

CamConnStatusInfo ConnStatus(const AlertSettingEntry &entry, int status)
{
    // The status is a parameter of its own because InsertGroupRow may replace the entry's status
    // before asking, while SlotOpenAppByIndex passes it as loaded.
    return GetCamConnStatus(status, entry.statusFlags, entry.recStorageStatus, false, entry.deleted, entry.enabled);
}

// The texts of the string table an event text is made of, each made once per table rebuild: the
// same few texts stand in thousands of rows.
class EventTexts
{
public:
    QString Single(int eventId, int index)
    {
        // Packs both numbers into one hash key, the first in the upper 32 bits: event 4 with index
        // 2 gives 4 * 4294967296 + 2 = 17179869186. The casts to quint32 matter for negative
        // numbers, since an index of -1 widened directly would set the upper half as well and hide
        // the event id.
        const quint64 key = (quint64(quint32(eventId)) << 32) | quint32(index);
        auto found = m_single.constFind(key);
        if (found == m_single.constEnd()) {
            found = m_single.insert(key, GetAlertEvtStringSingle(unsigned(eventId), index));
        }
        return found.value();
    }
    QString Analytics(int detType, int index)
    {
        const quint64 key = (quint64(quint32(detType)) << 32) | quint32(index);
        auto found = m_analytics.constFind(key);
        if (found == m_analytics.constEnd()) {
            found = m_analytics.insert(key, GetAlertAnalyticsString(detType, index));
        }
        return found.value();
    }
    QString VideoAnalytics(int bits, int taskId)
    {
        // The task id belongs in the key, since it goes into the text: two tasks with the same
        // trigger bits must not share an entry.
        const quint64 key = (quint64(quint32(bits)) << 32) | quint32(taskId);
        auto found = m_videoAnalytics.constFind(key);
        if (found == m_videoAnalytics.constEnd()) {
            found = m_videoAnalytics.insert(key, GetAlertVideoAnalyticsString(bits, taskId));
        }
        return found.value();
    }
    const QString &AdvancedPrefix()
    {
        // A null string means "not made yet". The literal appended to the prefix keeps the stored
        // text from being null, so it is put together once per instance.
        if (m_advancedPrefix.isNull()) {
            m_advancedPrefix = StrTable::LoadStr(StrTable::event_detection_advanced_event) + QStringLiteral(" - ");
        }
        return m_advancedPrefix;
    }
    const QString &AppVmd()
    {
        if (m_appVmd.isNull()) {
            m_appVmd = StrTable::LoadStr(StrTable::event_detection_app_vmd);
        }
        return m_appVmd;
    }

private:
    QHash<quint64, QString> m_single;
    QHash<quint64, QString> m_analytics;
    QHash<quint64, QString> m_videoAnalytics;
    QString m_advancedPrefix;
    QString m_appVmd;
};

QString TextOf(const AlertSettingEntry &entry, EventTexts &texts)
{
    const int eventId = entry.eventId;
    // Tested before the id ranges, so an I/O module shows the name of its input whatever its event
    // id is, and a digital input of a camera shows its name as well.
    if (entry.devType == VTRY_DEVICE_IOMODULE || eventId == kEventDigitalInput) {
        return entry.diName;
    }
    // Ids below 0 or from kAlertAppEventFirst on have no text in the string table and show the
    // name the server sent. An event with id -1 named "Fence" reads as the prefix followed by
    // "Fence". The later cases can rely on an id inside the built-in range.
    if (eventId > kAlertAppEventFirst - 1 || eventId < 0) {
        if (entry.vendor == QLatin1String(kVendorAxis) && (eventId == kAcapVmdFirst || eventId == kAcapVmdSecond)) {
            return texts.AppVmd();
        }
        return texts.AdvancedPrefix() + entry.eventName;
    }
    if (eventId == kEventLiveAnalytics) {
        return texts.Analytics(entry.detType, entry.index);
    }
    if (eventId == kEventVideoAnalytics) {
        return texts.VideoAnalytics(entry.alertTriggerType, entry.id);
    }
    return texts.Single(eventId, entry.index);
}

bool IsNonRecMode()
{
    const MainDialogBase *dialog = MainDialogBase::GetInstance();
    // Without a main dialog the answer is false, so devices then show the status they were loaded
    // with.
    return dialog && dialog->IsNonRecMode();
}

int Live(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, key);
}

bool IsDigitalInput(int eventId)
{
    // Several inputs of one device share such an event id and differ by index alone, which is why
    // BuildSaveParam also saves the indexes for these two.
    return eventId == kEventDigitalInput || eventId == kEventUserDefinedInput;
}

// One device of the save parameter while its rows are walked.
// One device of the save parameter while its rows are walked; its flag texts are written into
// the record when it is finished.
struct SaveRecord
{
    // Tells a started record from an empty one. The id cannot do that, since a row may carry the
    // id 0.
    bool open = false;
    int id = 0;
    int type = 0;
    Json::Value value;
    std::string checkEvents;
    std::string uncheckEvents;
};

void Finish(SaveRecord &record, Json::Value &camList, Json::Value &ivaList)
{
    // Closes the device collected so far and leaves the record empty for the next. A record that
    // was never started, as at the first row, adds nothing, and neither does a device with id 0.
    // Analytics tasks carry trigger bits instead of flag texts and go into a list of their own.
    if (record.open && record.id != 0) {
        if (record.type != VTRY_DEVICE_VIDEO_ANALYTICS) {
            record.value["checkEvents"] = record.checkEvents;
            record.value["uncheckEvents"] = record.uncheckEvents;
        }
        (record.type == VTRY_DEVICE_VIDEO_ANALYTICS ? ivaList : camList).append(record.value);
    }
    record = SaveRecord();
}

// Positions outside the flag text (event ids below 0 or of 80 and more) set nothing.
void SetFlag(std::string &flags, int eventId)
{
    if (eventId >= 0 && eventId < int(flags.size())) {
        // The event id is the position in the text: event 3 turns "00000..." into "00010...".
        flags[size_t(eventId)] = '1';
    }
}

}  // namespace LiveviewAlertSettingsWidgetFile

LiveviewAlertSettingsWidget::LiveviewAlertSettingsWidget(QWidget *parent)
    : QWidget(parent),
      m_keywordFilter(new BorvKeywordFilter(QString())),
      m_previewFilter(new BorvCheckBoxPreviewFilter),
      m_categoryFilter(new BorvCategoryFilter),
      m_checkedFilter(new BorvCheckedFilter)
{
    m_loadCallback = QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewAlertSettingsWidget>(
        this, &LiveviewAlertSettingsWidget::CallbackLoad));
    m_saveCallback = QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewAlertSettingsWidget>(
        this, &LiveviewAlertSettingsWidget::CallbackSave));
    // RetranslateUi writes into the model, the buttons, the hint and the category column, so
    // InitUi has to have made them first.
    InitUi();
    RetranslateUi();
}

LiveviewAlertSettingsWidget::~LiveviewAlertSettingsWidget() = default;

// ---- Building the page ----

QWidget *LiveviewAlertSettingsWidget::InitLeftColumn()
{
    auto *column = new QWidget(this);
    auto *stack = new QStackedLayout(column);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // The shadow strip lies over the bar's right edge and lets the mouse through.
    m_categoryOverlay = new QWidget(column);
    m_categoryOverlay->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
    m_categoryOverlay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_categoryOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *overlayRow = new QHBoxLayout(m_categoryOverlay);
    overlayRow->setContentsMargins(0, 0, 0, 0);
    overlayRow->setSpacing(0);
    overlayRow->addStretch();
    auto *shadow = new QWidget(m_categoryOverlay);
    shadow->setFixedWidth(LiveviewAlertSettingsWidgetFile::kShadowWidth);
    shadow->setStyleSheet(QStringLiteral("QWidget{background: transparent url(") +
                          GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_LEFT) +
                          QStringLiteral("); background-repeat: repeat-y; background-position: right;}"));
    overlayRow->addWidget(shadow);

    m_category = new LiveviewAlertSettingsCategory(column);
    connect(m_category, &LiveviewAlertSettingsCategory::SigCategSelected, this,
            &LiveviewAlertSettingsWidget::SlotCategClicked, Qt::DirectConnection);
    // The first widget added becomes the current one, and StackAll keeps the current widget raised
    // above the others. Added the other way round, the category column would cover the shadow.
    stack->addWidget(m_categoryOverlay);
    stack->addWidget(m_category);
    return column;
}

QWidget *LiveviewAlertSettingsWidget::InitTable()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(1, m_model, false);
    m_filterModel = new BorvGroupFilterModel(this);
    // Two models in a row: m_model holds all the rows, and the proxy shows those that pass the
    // filters. Row numbers coming from the table are proxy rows, while EntryIndexOfRow, the dirty
    // check and saving use rows of m_model.
    m_filterModel->setSourceModel(m_model);
    // Whatever changes the filters ends up here, so the switch between the table and the empty
    // hint, as well as the button states, need no call of their own after a filter change.
    connect(m_filterModel, &BorvGroupFilterModel::SigFilterInvalidated, this,
            &LiveviewAlertSettingsWidget::SlotCheckToShowEmptyStyle);

    auto *container = new QWidget(this);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, LiveviewAlertSettingsWidgetFile::kTableBottomMargin);
    layout->setSpacing(0);
    m_table = CreateGridBorvTable(container, false);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_filterModel);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(0, QHeaderView::Stretch);
    m_header->setMinimumSectionSize(LiveviewAlertSettingsWidgetFile::Live(SKIN_LIVEVIEW::ALERT_SETTING_MIN_HEADER_SECTION_WIDTH));
    m_table->SetMouseResizable(true);
    m_table->SetColumnStretch(0, LiveviewAlertSettingsWidgetFile::Live(SKIN_LIVEVIEW::ALERT_SETTING_MIN_COL_WIDTH_EVENT));
    m_table->SetColumnWidth(1, LiveviewAlertSettingsWidgetFile::Live(SKIN_LIVEVIEW::DEF_HEADER_SECT_SZ));
    m_table->SetUnsetCursorOnEmpty(false);
    m_table->SetSpanGroupRowEnabled(true);
    m_delegate = new LiveviewAlertSettingsDelegate(m_table, container);
    m_table->setItemDelegate(m_delegate);
    // The header and the delegate get both mode signals, so that the check-all box and the check
    // boxes of the rows change mode together.
    connect(this, &LiveviewAlertSettingsWidget::SigToEditMode, m_header, &BorvCheckBoxHeaderView::SlotToEditMode);
    connect(this, &LiveviewAlertSettingsWidget::SigToPreviewMode, m_header,
            &BorvCheckBoxHeaderView::SlotToPreviewMode);
    connect(this, &LiveviewAlertSettingsWidget::SigToEditMode, m_delegate,
            &LiveviewAlertSettingsDelegate::SlotToEditMode);
    connect(this, &LiveviewAlertSettingsWidget::SigToPreviewMode, m_delegate,
            &LiveviewAlertSettingsDelegate::SlotToPreviewMode);
    layout->addWidget(m_table);

    connect(m_table, &QAbstractItemView::doubleClicked, this, &LiveviewAlertSettingsWidget::SlotOpenAppByIndex);
    connect(m_table, &BorvTable::SigSelected, this, &LiveviewAlertSettingsWidget::SlotUpdateBtnState);
    // Queued: the click is handled before the group folds or unfolds.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel, &BorvGroupFilterModel::SlotSetGroupExpand,
            Qt::QueuedConnection);
    return container;
}

void LiveviewAlertSettingsWidget::InitUi()
{
    const int margin = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    auto *root = new QHBoxLayout(this);
    root->setSpacing(0);
    root->setContentsMargins(margin, margin, margin, margin);
    QWidget *left = InitLeftColumn();
    QWidget *tableContainer = InitTable();

    m_emptyHint = new BorvHintPanel(this);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack = new QStackedLayout;
    m_stack->setSpacing(0);
    m_stack->setContentsMargins(margin, margin, margin, margin);
    // The order is used as numbers later: index 0 is the table and index 1 the hint, in
    // SlotCheckToShowEmptyStyle and in Reset.
    m_stack->addWidget(tableContainer);
    m_stack->addWidget(m_emptyHint);

    auto *bar = new BorvButtonBar(this);
    m_editBtn = new BorvButton(bar);
    m_saveBtn = new BorvButton(bar);
    m_previewBtn = new BorvButton(bar);
    m_previewBtn->setCheckable(true);
    bar->AddButton(m_editBtn);
    bar->AddButton(m_saveBtn);
    bar->AddButton(m_previewBtn);
    // Beside the buttons: the saved settings are confirmed there for a few seconds.
    m_status = new BorvStatusWidget(bar);
    bar->AddButton(m_status);
    m_filterBox = new BorvFilterTextBar(bar, false, VTYPE_NONE);
    bar->AddRightButton(m_filterBox);
    connect(m_editBtn, &QAbstractButton::clicked, this, &LiveviewAlertSettingsWidget::SlotOpenApp);
    connect(m_saveBtn, &QAbstractButton::clicked, this, &LiveviewAlertSettingsWidget::SlotSave);
    // Connected to toggled, not clicked, so that SelectCategory can end the preview with
    // setChecked(false) and the filter and mode follow.
    connect(m_previewBtn, &QAbstractButton::toggled, this, &LiveviewAlertSettingsWidget::SlotTogglePreviewMode);
    connect(m_filterBox, &QLineEdit::textChanged, this, &LiveviewAlertSettingsWidget::SlotSetFilterKeyword);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->setContentsMargins(margin, margin, margin, margin);
    right->addWidget(bar);
    right->addLayout(m_stack);

    root->addWidget(left);
    root->addSpacing(LiveviewAlertSettingsWidgetFile::kColumnSpacing);
    root->addLayout(right, 1);

    m_filterBox->InitFilterWidget(false);
    // Has to come last: it touches the preview button, the category column and the filter model,
    // and the filter change may call back into slots that use the stack, the table and the
    // buttons.
    SelectCategory(kCategEnabled);
}

void LiveviewAlertSettingsWidget::RetranslateUi()
{
    // Renews the fixed texts of the page. The texts of the rows are stored in the model as they
    // were made, so these stay in the old language until the next RebuildTable.
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::liveview_alert_events), Qt::EditRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_alert), Qt::EditRole);
    m_emptyHint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_saveBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::camera_camera_preview));
    m_filterBox->RetranslateUi();
    m_category->RetranslateUi();
    m_categoryOverlay->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
}

void LiveviewAlertSettingsWidget::UpdateCategoryBtn()
{
    m_category->UpdateBtnVisible();
}

QString LiveviewAlertSettingsWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LIVEVIEW, QString::fromLatin1(LiveviewAlertSettingsWidgetFile::kHelpTopic));
}

// ---- Loading ----

void LiveviewAlertSettingsWidget::SetLayoutData(const Json::Value &layout)
{
    // Kept until the next Load and not sent by itself, so the rows still belong to the earlier
    // layout until then.
    m_layoutData = layout;
}

// Turns the channels of a layout into the device list of the load request. The result holds
// "camList" as an array in all cases, empty when the layout has no "Channels" array. Channels of a
// type the switch does not know are left out.
Json::Value LiveviewAlertSettingsWidget::BuildLoadParam(const Json::Value &layout)
{
    using namespace LiveviewAlertSettingsWidgetFile;
    Json::Value camList(Json::arrayValue);
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (!channels.isArray()) {
        Json::Value param(Json::objectValue);
        param["camList"] = camList;
        return param;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (const Json::Value &channel : channels) {
        // A channel without a status reads as 0 and is kept.
        if (!channel.isObject() || JsonIn(channel, "status", 0) == kChannelLeftOut) {
            continue;
        }
        const int itemType = JsonIn(channel, "itemType", int(LAYOUT_ITEM_UNSET));
        Json::Value element(Json::objectValue);
        switch (itemType) {
            case LAYOUT_ITEM_CAMERA:
                element["id"] = JsonIn(channel, "idOnHost", 0);
                element["itemType"] = int(LAYOUT_ITEM_CAMERA);
                break;
            case LAYOUT_ITEM_EMAP: {
                // One map channel can become several elements. If traversing is on, the ids of the
                // map's tree are collected, and the map itself is added in any case, with the set
                // removing the duplicate: map 5 with a tree of 9, 7 and 5 gives 5, 7, 9. QSet has
                // no fixed order, so the ids are sorted to keep the request the same from call to
                // call.
                const int emapId = JsonIn(channel, "id", 0);
                QSet<int> ids;
                const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
                if (info && info->IsEmapTraverse() && sources) {
                    sources->GetEmapTreeIdSet(emapId, ids);
                }
                ids.insert(emapId);
                QList<int> sorted = ids.values();
                std::sort(sorted.begin(), sorted.end());
                for (int id : sorted) {
                    Json::Value map(Json::objectValue);
                    map["itemType"] = int(LAYOUT_ITEM_EMAP);
                    map["id"] = id;
                    if (channel.isMember("location")) {
                        map["location"] = channel["location"];
                    }
                    camList.append(map);
                }
                // Goes on with the next channel, past the code below the switch: the maps are
                // already in the list, and the still empty element must not follow them.
                continue;
            }
            case LAYOUT_ITEM_DOOR:
                element["id"] = JsonIn(channel, "id", 0);
                element["itemType"] = itemType;
                break;
            case LAYOUT_ITEM_POS:
            case LAYOUT_ITEM_IVA_TASK:
                element["id"] = JsonIn(channel, "itemId", 0);
                element["itemType"] = itemType;
                break;
            case LAYOUT_ITEM_IPSPEAKER: {
                const bool paired =
                    sources && sources->GetIpSpeakerInfo(-1, JsonIn(channel, "itemId", 0), 0).pairedCamEnabled;
                if (paired) {
                    element["id"] = JsonIn(channel, "idOnHost", 0);
                }
                element["itemType"] = int(LAYOUT_ITEM_CAMERA);
                break;
            }
            case LAYOUT_ITEM_IPSPEAKER_GRP: {
                const bool paired =
                    sources && sources->GetIpSpeakerGrpInfo(JsonIn(channel, "itemId", 0)).pairedCamId != 0;
                if (paired) {
                    element["id"] = JsonIn(channel, "idOnHost", 0);
                }
                element["itemType"] = int(LAYOUT_ITEM_CAMERA);
                break;
            }
            default:
                continue;
        }
        if (channel.isMember("location")) {
            element["location"] = channel["location"];
        }
        camList.append(element);
    }
    Json::Value param(Json::objectValue);
    param["camList"] = camList;
    return param;
}

void LiveviewAlertSettingsWidget::Load()
{
    // The mask stays until CallbackLoad emits SigUnmask, which it does on success and failure
    // alike.
    emit SigMask(true);
    // The check-all mark belongs to the rows being replaced, so it is taken back before the new
    // ones arrive.
    m_model->setHeaderData(1, Qt::Horizontal, false, BORV_ROLE_CHECK_ALL);
    const Json::Value param = BuildLoadParam(m_layoutData);
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Get setting param: %s", VTRYJson::Write(param).c_str());
    SendWebApi(QString::fromLatin1(LiveviewAlertSettingsWidgetFile::kApi), QStringLiteral("GetCamSetting"), 1, 0,
               param, m_loadCallback);
}

void LiveviewAlertSettingsWidget::CallbackLoad(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    using namespace LiveviewAlertSettingsWidgetFile;
    // After a failed request, or a reply that does not pass the rule, m_entries and the rows keep
    // their former content; the empty state is checked and the mask removed all the same.
    if (success) {
        // The entries are read in one walk that also checks them against the entry rule; only
        // the members the page uses are kept, no copy of the reply. A reply the walk finds
        // outside the rule goes to the validator, which has the last word (a null reply passes
        // it) and says why it refuses one.
        std::vector<AlertSettingEntry> entries;
        // Sorting these small pairs avoids moving whole entries around. Each holds the camIdOnHost
        // and the position in entries: ids 5, 2, 5 give (5,0), (2,1), (5,2), which sort to (2,1),
        // (5,0), (5,2).
        std::vector<std::pair<int, size_t>> order;
        bool meetsRule = data.isArray();
        if (data.isArray()) {
            entries.reserve(data.size());
            order.reserve(data.size());
            TextReaders texts;
            for (const Json::Value &element : data) {
                EntryCheck check;
                entries.push_back(ReadEntry(element, texts, &check));
                meetsRule = meetsRule && check.meetsRule;
                // order.size() is taken before the pair is added, so it is the position of the
                // entry just pushed. Both vectors have to grow in step for that to hold.
                order.emplace_back(check.camIdOnHost, order.size());
            }
            // An array with gaps (one made in code, never a parsed one) has null elements the
            // walk did not see.
            meetsRule = meetsRule && order.size() == size_t(data.size());
        }
        if (meetsRule || VTRYJson::Validate(kEntryRule, data) == 0) {
            // Sorted by device id, the server's order kept among equal ids.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            m_entries.clear();
            m_entries.reserve(order.size());
            for (const auto &key : order) {
                // Moving out is allowed because each position occurs once in order, and entries is
                // not read again afterwards.
                m_entries.push_back(std::move(entries[key.second]));
            }
            RebuildTable();
            // Sent after the rebuild, so a receiver that looks at the page finds the new rows. It
            // gets the reply as it came, in the server's order and not in the sorted one.
            emit SigAlertSettingsLoad(data);
        }
    }
    SlotCheckToShowEmptyStyle();
    emit SigUnmask();
}

// ---- The table ----

void LiveviewAlertSettingsWidget::RebuildTable()
{
    using namespace LiveviewAlertSettingsWidgetFile;
    // Spares the repaints in between and must be paired with the call at the end, as the table
    // would otherwise stay frozen. There is no early return in the function for that reason.
    m_table->setUpdatesEnabled(false);
    // Detached while rows go in: the grouped proxy (and the check-all header behind it) would
    // otherwise look at the whole list again for every inserted row. Attaching it again filters
    // the rows once.
    m_filterModel->setSourceModel(nullptr);
    m_model->removeRows(0, m_model->rowCount());
    // The counts are built up by adding during the loop, so they have to start at 0; without this
    // a second load would double them.
    m_category->ClearCount();
    // A device is a run of neighbouring entries with the same type and id, so the sorting in
    // CallbackLoad matters here. Take camera 3 with one event off and one on, then camera 4 with
    // one event off: the rows become group, event, event, group, event. When camera 4 starts, the
    // finished camera 3 raises devicesOn to 1, and camera 4 adds nothing after the loop.
    bool havePrevious = false;
    int previousId = 0;
    int previousType = 0;
    bool deviceOn = false;
    int devicesOn = 0;
    int row = 0;
    // A device's rows share one group key, made when its group row is.
    QString groupKey;
    EventTexts texts;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const AlertSettingEntry &entry = m_entries[size_t(i)];
        const int type = entry.devType;
        const int devId = entry.devId;
        // Entries of a hidden type get no row and no count but stay in m_entries. Row numbers and
        // entry numbers drift apart from there on, even with the group rows taken off, which is
        // why each event row stores the index i.
        if (!m_category->IsTypeBtnVisible(type)) {
            continue;
        }
        if (!havePrevious || devId != previousId || type != previousType) {
            groupKey = GroupKey(type, devId);
            InsertGroupRow(row++, entry, groupKey);
            if (deviceOn) {
                ++devicesOn;
            }
            deviceOn = false;
            m_category->IncrementTypeCount(type);
            havePrevious = true;
            previousId = devId;
            previousType = type;
        }
        InsertEventRow(row++, entry, i, groupKey, TextOf(entry, texts));
        deviceOn = deviceOn || entry.checked;
    }
    // The loop counts a device when the next one starts, so the last one is still open here.
    if (deviceOn) {
        ++devicesOn;
    }
    m_category->SetEnabledCount(devicesOn);
    m_filterModel->setSourceModel(m_model);
    // Attached again, the model's columns are new sections of the header: they take the
    // table's resize modes and widths again (else the event column keeps a default width and
    // cuts its texts while the alert column stretches).
    m_table->SetMouseResizable(true);
    m_table->ResizeColumns();
    m_table->setUpdatesEnabled(true);
}

void LiveviewAlertSettingsWidget::InsertGroupRow(int row, const AlertSettingEntry &entry, const QString &groupKey)
{
    using namespace LiveviewAlertSettingsWidgetFile;
    const int type = entry.devType;
    QStandardItem *group = MakeGroupItem(groupKey, true);
    BorvServerInfo server;
    GetServerInfo(entry.crvId, server, false);
    // In this mode the storage status replaces the loaded one for all devices, so the group title
    // shows it even for a camera whose own status is normal. The entry itself is not changed.
    const int status = IsNonRecMode() ? kCamStatusStorageUnavailable : entry.camStatus;
    const CamConnStatusInfo info = ConnStatus(entry, status);
    group->setData(info.color, ALERT_SETTING_ROLE_STATUS_COLOR);
    const QString display = entry.camName + QStringLiteral(" [") + server.GetName() + QStringLiteral("]");
    // A non-zero recording storage status is shown even when the connection status is normal. The
    // status text role is set in this branch alone: the delegate takes its absence as "nothing to
    // add" and draws the plain title.
    if (status != kCamStatusNormal || entry.recStorageStatus != 0) {
        group->setData(info.text, ALERT_SETTING_ROLE_STATUS_TEXT);
        group->setData(display + QStringLiteral(" - ") + info.text, ALERT_SETTING_ROLE_GROUP_TITLE);
    } else {
        group->setData(display, ALERT_SETTING_ROLE_GROUP_TITLE);
    }
    group->setData(display, Qt::DisplayRole);
    group->setData(type, ALERT_SETTING_ROLE_GROUP_TYPE);
    m_model->insertRow(row, QList<QStandardItem *>{group});
}

QString LiveviewAlertSettingsWidget::EventText(const Json::Value &entry)
{
    using namespace LiveviewAlertSettingsWidgetFile;
    // Runs a single entry through the same two functions as the table, so both give the same text.
    // The caches are local and empty, which makes this the slow way for a whole list.
    TextReaders readers;
    EventTexts texts;
    return TextOf(ReadEntry(entry, readers), texts);
}

void LiveviewAlertSettingsWidget::InsertEventRow(int row, const AlertSettingEntry &entry, int entryIndex,
                                                 const QString &groupKey, const QString &text)
{
    // The roles are set while the items are outside the model: no change is signalled.
    auto *event = new QStandardItem;
    const bool checked = entry.checked;
    event->setData(groupKey, GROUP_ROLE_MEMBER_OF);
    event->setData(entry.devId, ALERT_SETTING_ROLE_DEV_ID);
    event->setData(entry.devType, ALERT_SETTING_ROLE_DEV_TYPE);
    event->setData(entry.eventId, ALERT_SETTING_ROLE_EVENT_ID);
    event->setData(entry.alertTriggerType, ALERT_SETTING_ROLE_TRIGGER_TYPE);
    event->setData(entry.index, ALERT_SETTING_ROLE_INDEX);
    event->setData(entry.crvId, ALERT_SETTING_ROLE_CRV_ID);
    event->setData(entry.camName, ALERT_SETTING_ROLE_CAM_NAME);
    event->setData(text, ALERT_SETTING_ROLE_EVENT_TEXT);
    event->setData(text, Qt::ToolTipRole);
    event->setData(entry.devType, ALERT_SETTING_ROLE_ITEM_TYPE);
    event->setData(checked, ALERT_SETTING_ROLE_LOADED_CHECKED);
    // Ties the row to its entry for the dirty check, commit and opening. It holds until m_entries
    // is replaced, and CallbackLoad and Reset, which do that, rebuild the rows at once.
    event->setData(entryIndex, ALERT_SETTING_ROLE_ENTRY_INDEX);
    auto *check = new QStandardItem;
    // The check state lives in the display role of column 1, so IsDirty, CommitChange and
    // BuildSaveParam can read it with a plain data() call. Stored under another role, it would
    // read as false there.
    check->setData(checked, Qt::DisplayRole);
    check->setData(entry.isDisabled, ALERT_SETTING_ROLE_EVENT_DISABLED);
    m_model->insertRow(row, QList<QStandardItem *>{event, check});
}

int LiveviewAlertSettingsWidget::EntryIndexOfRow(int row) const
{
    const QModelIndex cell = m_model->index(row, 0);
    // Group rows have no entry and answer -1, as does a row out of range. Callers have to test for
    // that before indexing m_entries, and must pass a row of m_model, not of the proxy.
    if (!cell.isValid() || IsGroupItem(cell)) {
        return -1;
    }
    bool ok = false;
    const int index = cell.data(ALERT_SETTING_ROLE_ENTRY_INDEX).toInt(&ok);
    return ok && index >= 0 && index < int(m_entries.size()) ? index : -1;
}

// ---- Categories and filters ----

void LiveviewAlertSettingsWidget::SelectCategory(int type)
{
    // Ends a running preview first: if the button was checked, this calls SlotTogglePreviewMode,
    // which takes the preview filter out before the category filters change.
    m_previewBtn->setChecked(false);
    m_category->SetCategType(type);
    if (type == kCategEnabled) {
        // At most one of the checked filter and the category filter is in the proxy after this:
        // the first for "Enabled", neither for "All Alerts", the second for a device type. The
        // keyword filter is handed the same one, or an empty pointer, so a new category kind has
        // to set both places.
        m_keywordFilter->SetDependenceFilter(m_checkedFilter, false, true);
        m_filterModel->RemoveFilter(m_categoryFilter);
        m_filterModel->InsertFilter(m_checkedFilter);
    } else if (type == kCategAll) {
        m_keywordFilter->SetDependenceFilter(QSharedPointer<BorvGroupCustomFilter>(), false, false);
        m_filterModel->RemoveFilter(m_categoryFilter);
        m_filterModel->RemoveFilter(m_checkedFilter);
    } else {
        // The type is set before the filter goes into the proxy, so that rows are not filtered by
        // the type chosen before.
        m_categoryFilter->SetCategoty(type);
        m_keywordFilter->SetDependenceFilter(m_categoryFilter, true, true);
        m_filterModel->InsertFilter(m_categoryFilter);
        m_filterModel->RemoveFilter(m_checkedFilter);
    }
}

void LiveviewAlertSettingsWidget::SlotCategClicked(VTRY_DEVICE_TYPE DevType)
{
    const int type = DevType;
    // With unsaved ticks nothing changes until the user says yes. On "no" neither the check mark
    // nor the filters have moved, because the category column leaves switching to this slot.
    if (!IsDirty()) {
        SelectCategory(type);
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this, type]() {
            // The ticks are thrown away before the switch, so the new category starts from the
            // loaded state and the user is not asked again at the next click.
            Revert();
            SelectCategory(type);
        });
    }
}

void LiveviewAlertSettingsWidget::SlotSetFilterKeyword(const QString &strKeyword)
{
    m_keywordFilter->SetKeyword(strKeyword);
    m_filterModel->InsertFilter(m_keywordFilter);
}

void LiveviewAlertSettingsWidget::SlotTogglePreviewMode(bool blChecked)
{
    if (blChecked) {
        emit SigToPreviewMode();
        m_filterModel->InsertFilter(m_previewFilter);
    } else {
        emit SigToEditMode();
        m_filterModel->RemoveFilter(m_previewFilter);
    }
    // The check boxes look different in the two modes although no data has changed, so the model
    // gives the view no reason to repaint them.
    m_table->viewport()->update();
}

void LiveviewAlertSettingsWidget::SlotUpdateBtnState()
{
    const int selected = m_table->GetSelectedRow();
    m_editBtn->setEnabled(selected >= 0 && m_filterModel->index(selected, 0).isValid());
    // Taken from the category's device count and not from the visible rows. If a keyword matches
    // none of 5 devices, the hint shows but the filter field stays enabled, so the keyword can
    // still be removed.
    const bool any = m_category->GetCurCategCount() != 0;
    m_saveBtn->setEnabled(any);
    m_previewBtn->setEnabled(any);
    m_filterBox->setEnabled(any);
    if (!any) {
        // Clearing a non-empty field emits textChanged, which can lead through the filter back
        // into this slot. It ends there, because clearing an empty field emits nothing.
        m_filterBox->clear();
    }
}

void LiveviewAlertSettingsWidget::SlotCheckToShowEmptyStyle()
{
    // Counts proxy rows, so the hint appears both for an empty list and when the filters hide all
    // the rows.
    m_stack->setCurrentIndex(m_filterModel->rowCount() == 0 ? 1 : 0);
    SlotUpdateBtnState();
}

// ---- Dirty check, commit, revert and reset ----

bool LiveviewAlertSettingsWidget::IsDirty()
{
    // Walks the source model, so ticks in rows that a filter hides count as well. The comparison
    // is with the entry's state, so ticking a box twice leaves the page unchanged.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int entry = EntryIndexOfRow(row);
        if (entry >= 0 && m_model->index(row, 1).data().toBool() != m_entries[size_t(entry)].checked) {
            return true;
        }
    }
    return false;
}

bool LiveviewAlertSettingsWidget::IsDefault()
{
    return true;
}

void LiveviewAlertSettingsWidget::CommitChange()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int entry = EntryIndexOfRow(row);
        if (entry >= 0) {
            // From here on the ticked state is the new base for IsDirty and Revert, so this may
            // run only once the server has taken the settings, as CallbackSave does. The signal is
            // emitted after the loop, when the entries and the rows agree.
            m_entries[size_t(entry)].checked = m_model->index(row, 1).data().toBool();
        }
    }
    emit SigAlertSettingsChanged(GetSaveParam());
}

void LiveviewAlertSettingsWidget::Revert()
{
    // The ticks exist in the model alone, so building the rows again from m_entries is the whole
    // undo. No request is sent.
    RebuildTable();
    SlotCheckToShowEmptyStyle();
}

void LiveviewAlertSettingsWidget::Reset()
{
    // The entries go first, so that the rebuild leaves no rows and sets all the counts to 0.
    m_entries.clear();
    RebuildTable();
    m_filterBox->clear();
    m_filterModel->ClearFilterGroup();
    m_stack->setCurrentIndex(0);
    // Comes after ClearFilterGroup, because it puts the checked filter into the proxy, and the
    // clearing would take that out again.
    SelectCategory(kCategEnabled);
}

// ---- Saving ----

Json::Value LiveviewAlertSettingsWidget::GetSaveParam() const
{
    return BuildSaveParam(m_model);
}

Json::Value LiveviewAlertSettingsWidget::BuildSaveParam(const QStandardItemModel *model)
{
    using namespace LiveviewAlertSettingsWidgetFile;
    // Folds neighbouring rows of one device into one record. All event rows are included, changed
    // or not and hidden by a filter or not. It reads nothing but the model, so any model with the
    // same roles gives the same result.
    Json::Value camList(Json::arrayValue);
    Json::Value ivaList(Json::arrayValue);
    SaveRecord record;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        if (IsGroupItem(cell)) {
            continue;
        }
        const int type = cell.data(ALERT_SETTING_ROLE_DEV_TYPE).toInt();
        const int devId = cell.data(ALERT_SETTING_ROLE_DEV_ID).toInt();
        const bool checked = model->index(row, 1).data().toBool();
        // A new device starts when the id or the type differs from the open record. The open flag
        // is needed for the first row: a device with id 0 and type 0 would otherwise match the
        // empty record and get no flag texts.
        if (!record.open || devId != record.id || type != record.type) {
            Finish(record, camList, ivaList);
            record.open = true;
            record.id = devId;
            record.type = type;
            record.value = Json::Value(Json::objectValue);
            if (type == VTRY_DEVICE_VIDEO_ANALYTICS) {
                record.value["checkedTriggerType"] = 0;
                record.value["uncheckedTriggerType"] = 0;
            } else {
                record.value["diIdxAryChecked"] = Json::Value(Json::arrayValue);
                record.value["diIdxAryUnchecked"] = Json::Value(Json::arrayValue);
                // Two texts instead of one, so that "off" differs from "no such event". With event
                // 0 ticked and event 1 not, checkEvents starts "100" and uncheckEvents starts
                // "010", while event 2, which has no row, is 0 in both.
                record.checkEvents.assign(size_t(kAlertFlagLength), '0');
                record.uncheckEvents.assign(size_t(kAlertFlagLength), '0');
            }
        }
        record.value["id"] = devId;
        record.value["crvId"] = cell.data(ALERT_SETTING_ROLE_CRV_ID).toInt();
        record.value["devType"] = type;
        if (type == VTRY_DEVICE_VIDEO_ANALYTICS) {
            const char *key = checked ? "checkedTriggerType" : "uncheckedTriggerType";
            // The trigger types of a task are collected as bits: ticked rows with 1 and 4 and an
            // unticked one with 2 give checkedTriggerType 5 and uncheckedTriggerType 2.
            record.value[key] = JsonIn(record.value, key, 0) | cell.data(ALERT_SETTING_ROLE_TRIGGER_TYPE).toInt();
            continue;
        }
        const int eventId = cell.data(ALERT_SETTING_ROLE_EVENT_ID).toInt();
        SetFlag(checked ? record.checkEvents : record.uncheckEvents, eventId);
        // All the inputs of a device set the same flag position, so the flag alone cannot tell
        // them apart. With event 3, input 0 ticked and input 1 not, both flag texts have a 1 at
        // position 3, and the index lists are [0] and [1].
        if (IsDigitalInput(eventId)) {
            record.value[checked ? "diIdxAryChecked" : "diIdxAryUnchecked"].append(
                cell.data(ALERT_SETTING_ROLE_INDEX).toInt());
        }
    }
    // The loop closes a device when the next one begins, so the last device would be missing
    // without this call.
    Finish(record, camList, ivaList);
    Json::Value param(Json::objectValue);
    param["camList"] = camList;
    param["ivaList"] = ivaList;
    return param;
}

void LiveviewAlertSettingsWidget::SlotSave()
{
    // Returns before the mask is set: no request goes out, so CallbackSave would not come to
    // remove it.
    if (!IsDirty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    emit SigMask(true);
    SendWebApi(QString::fromLatin1(LiveviewAlertSettingsWidgetFile::kApi), QStringLiteral("SaveCamSetting"), 1, 0,
               GetSaveParam(), m_saveCallback);
}

void LiveviewAlertSettingsWidget::CallbackSave(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    // Removed first, on success and failure alike, so that no message box opens over a masked
    // page. After a failure the ticks stay in the table and still differ from m_entries, so the
    // user can save again.
    emit SigUnmask();
    if (success) {
        CommitChange();
        // The count of enabled devices and the loaded-state role are made along with the rows, so
        // both would keep their old values without a rebuild.
        RebuildTable();
        SlotCheckToShowEmptyStyle();
        m_status->ShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    // A failed reply arrives whole ({"success": false, "error": {"code": ...}}); a bare error
    // object is taken as it is.
    const Json::Value &error =
        data.isObject() && data.isMember("error") ? VTRYJson::MemberOrNull(data, "error") : data;
    // An error without an integer "code" has no text to show, so it is logged with the whole reply
    // instead.
    if (VTRYJson::Validate(LiveviewAlertSettingsWidgetFile::kErrorRule, error) == 0) {
        BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(JsonIn(error, "code", 0)))), ICON_TYPE_NONE,
            MSG_BTNS_OK);
        return;
    }
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_ERROR, "The returned value is not valid: %s",
             VTRYJson::Write(data).c_str());
}

// ---- Opening the event's app ----

void LiveviewAlertSettingsWidget::SlotOpenApp()
{
    const int row = m_table->GetSelectedRow();
    // The selected row is a proxy row, so the index is made from the proxy. With no selection an
    // invalid index goes on, which SlotOpenAppByIndex ignores.
    SlotOpenAppByIndex(row >= 0 ? m_filterModel->index(row, 0) : QModelIndex());
}

void LiveviewAlertSettingsWidget::OpenIOModuleApp(const QString &name)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    auto *app = windows ? qobject_cast<IOModuleApp *>(
                              windows->GetAppOrCreateOne(FindScreen(this), APP_IO_MODULE, 0, GetBaseWindow(this)))
                        : nullptr;
    // Null when there is no window manager or when the window it returns is of another class;
    // nothing opens then.
    if (!app) {
        return;
    }
    app->ManualSelect(StrTable::LoadStr(StrTable::vtry_common_categ_all_dates), name);
    app->Show(nullptr);
}

void LiveviewAlertSettingsWidget::OpenCameraList(int serverId, int devId, const QString &vendor, bool byMedia)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return;
    }
    CamListWidget *list = nullptr;
    if (byMedia) {
        list = qobject_cast<CamListWidget *>(windows->GetAppOrCreateOne(FindScreen(this), APP_CAMERA, 0, GetBaseWindow(this)));
    } else {
        // Takes the first camera window already open and creates one if there is none. The other
        // branch leaves that choice to GetAppOrCreateOne.
        const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_CAMERA, 0);
        list = open.isEmpty() ? qobject_cast<CamListWidget *>(
                                    windows->CreateApp(FindScreen(this), APP_CAMERA, 0, GetBaseWindow(this)))
                              : qobject_cast<CamListWidget *>(open.first());
    }
    if (!list) {
        return;
    }
    list->SetSkipNonRecFilter(true);
    if (byMedia) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        const BorvDevInfo camera = sources ? sources->GetCamInfo(-1, devId, 0, 0) : BorvDevInfo();
        sMediaInfo media;
        media.serverId = camera.crvId;
        // The id has to fit the server set in the line before: a camera with crvId 0 is chosen by
        // its own id, any other by its idOnRec. A camera with crvId 3, id 12 and idOnRec 4 is
        // looked for as camera 4 on server 3.
        media.cameraId = camera.crvId == 0 ? camera.id : camera.idOnRec;
        media.vendor = camera.vendor;
        list->ManualSelect(media);
    } else {
        list->ManualSelect(serverId, devId, vendor);
    }
    list->Show(nullptr);
}

void LiveviewAlertSettingsWidget::SlotOpenAppByIndex(const QModelIndex &Index)
{
    using namespace LiveviewAlertSettingsWidgetFile;
    // Double clicks and the edit button both end here, so the button's state is tested again for
    // the double click. Column 1 is left out because clicks there belong to the check box.
    if (!Index.isValid() || Index.column() == 1 || IsGroupItem(Index.sibling(Index.row(), 0)) ||
        !m_editBtn->isEnabled()) {
        return;
    }
    const QModelIndex cell = Index.sibling(Index.row(), 0);
    const int serverId = cell.data(ALERT_SETTING_ROLE_CRV_ID).toInt();
    const int devId = cell.data(ALERT_SETTING_ROLE_DEV_ID).toInt();
    const int eventId = cell.data(ALERT_SETTING_ROLE_EVENT_ID).toInt();
    const int type = cell.data(ALERT_SETTING_ROLE_DEV_TYPE).toInt();
    // Handled before the status test, so a task opens whatever the loaded status of its entry is.
    if (type == VTRY_DEVICE_VIDEO_ANALYTICS) {
        VideoAnalyticsAppWidget::OpenAtTask(this, devId);
        return;
    }
    // The row's own entry: another device of another type may share its id.
    const QModelIndex source = m_filterModel->mapToSource(cell);
    const int entryIndex = EntryIndexOfRow(source.row());
    const AlertSettingEntry *entry = entryIndex >= 0 ? &m_entries[size_t(entryIndex)] : nullptr;
    const CamConnStatusInfo status = entry ? ConnStatus(*entry, entry->camStatus) : CamConnStatusInfo();
    // Tests the status as loaded, not the one InsertGroupRow puts in its place, so a device shown
    // with a storage problem in that mode can still be opened. Without an entry, the message is
    // filled from a default status.
    if (!entry || entry->camStatus != kCamStatusNormal) {
        BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::liveview_alert_dev_conn_status).replace(QStringLiteral("{0}"), status.text),
            ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Copies, because the entry pointer leads into m_entries and would dangle if a load replaced
    // the entries while a window opens.
    const QString name = entry->camName;
    const QString vendor = entry->vendor;
    // The order of the tests matters. An I/O module can carry event id 3, which the third test
    // would send to the camera list, so its type is tested first. A transaction device gets its
    // own app only if its event id is none of the camera events, and what remains opens the camera
    // list through the media lookup.
    if (type == VTRY_DEVICE_IOMODULE) {
        OpenIOModuleApp(name);
    } else if (eventId == kEventLiveAnalytics) {
        AnalyticsApp::OpenAnalyticsApp(GetBaseWindow(this), devId, name);
    } else if (eventId == kEventMotion || eventId == kEventAudio || eventId == kEventTampering ||
               eventId == kEventDigitalInput || eventId == kEventPir || IsAppEventId(eventId)) {
        OpenCameraList(serverId, devId, vendor, false);
    } else if (type == VTRY_DEVICE_TRANSACTION) {
        TransactionWidget::OpenAtDevice(this, devId);
    } else {
        OpenCameraList(serverId, devId, vendor, true);
    }
}
