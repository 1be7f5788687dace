/*
 * Edits the schedule grid of one notification event, for the source, device, item or rule chosen
 * above it. KindOf sorts the event into a kind, which decides the rows shown, the lists loaded and
 * the web API methods and parameters used. The rows form a chain: committing one loads the next,
 * until LoadSchedule fetches the grid or finds a needed row empty and hides it. m_devMap keeps the
 * device records of the current list, so the item row needs no request of its own. Apart from the
 * rule list, requests share m_reqId, and the window stays masked until a step calls EndLoad.
 */
#include "apps/notification/NotifySettingsEditSchedule.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifySettingsEditScheduleFile {

const char kScheduleApi[] = "BORV.Vantory.Notification.Schedule";
constexpr int kStatusMs = 5000;
constexpr int kCamPage = 50;
constexpr int kRulePage = 100;
// Bounds of what one list may bring in (pages asked, records read per reply).
constexpr int kMaxPages = 400;
// Applied to each reply and, for cameras and rules, also to what has been gathered over all pages.
constexpr int kMaxRecords = 20000;

QString Text(const Json::Value &data, const char *key)
{
    const std::string text = JsonIn(data, key, "");
    return QString::fromUtf8(text.data(), int(text.size()));
}

const Json::Value &Member(const Json::Value &data, const char *key)
{
    static const Json::Value kNull;
    const Json::Value *found = VTRYJson::FindMember(data, key);
    // Both branches are lvalues of the same type, so the function returns a reference to the
    // member itself and not to a temporary copy.
    return found ? *found : kNull;
}

// Callers can loop over the result without a check: a missing member, or one that is not an array,
// comes back as an empty array.
const Json::Value &Array(const Json::Value &data, const char *key)
{
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value &value = Member(data, key);
    return value.isArray() ? value : kEmpty;
}

// An application entry that raises events ("asEvent" true); vmd tells the camera-side motion
// detection apart.
bool IsEventApp(const Json::Value &app, bool vmd)
{
    if (!app.isObject() || !JsonIn(app, "asEvent", false)) {
        return false;
    }
    const Json::Value value = SetVMDValue(JsonIn(app, "idx", 0), Text(app, "vendor"));
    // Comparing with vmd lets one helper serve two opposite questions: the lists for camera event
    // 6 ask for true, those for event 13 for false.
    return IsApplicationVMD(value) == vmd;
}

bool HasEventApp(const Json::Value &record, bool vmd)
{
    for (const Json::Value &app : Array(record, "AppList")) {
        if (IsEventApp(app, vmd)) {
            return true;
        }
    }
    return false;
}

const QList<ScheduleInfo> &ScheduleTypes()
{
    // The lambda runs once, at the first call, so the string table is not read during static
    // initialisation. The values 1 and 0 are also the only ones LoadScheduleBack takes from the
    // server.
    static const QList<ScheduleInfo> kTypes = [] {
        ScheduleInfo allow;
        allow.value = 1;
        allow.color = SCHEDULE_COLOR_BLUE;
        allow.text = StrTable::LoadStr(StrTable::notification_schedule_allow);
        ScheduleInfo none;
        none.value = 0;
        none.color = SCHEDULE_COLOR_NONE;
        none.text = StrTable::LoadStr(StrTable::vtry_common_common_delete);
        return QList<ScheduleInfo>{allow, none};
    }();
    return kTypes;
}

}  // namespace NotifySettingsEditScheduleFile

// Without "multiDI" a device with inputs counts as having one: a "DINum" of 4 gives 1, and with
// the flag set it gives 4. Zero stays zero either way.
int GetDiCnt(const Json::Value &record)
{
    const int count = JsonIn(record, "DINum", 0);
    if (count > 0 && !JsonIn(record, "multiDI", false)) {
        return 1;
    }
    return count;
}

// Nothing is requested yet. Load does that later, because it looks up the server id through the
// window.
NotifySettingsEditSchedule::NotifySettingsEditSchedule(const NotifySettingsEvent &event)
    : m_event(event), m_srcList(GlobalStore::GetSrcList())
{
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
    InitSignal();
    RetranslateUi();
}

NotifySettingsEditSchedule::~NotifySettingsEditSchedule()
{
    Reset();
    // Reset aborts m_reqId only, so a rule page still on its way has to be stopped here before its
    // callback's target is gone.
    if (m_ruleReqId != 0) {
        AbortReq(m_ruleReqId);
    }
}

// The first match wins. Groups are tested before the event name, so an event in a camera group is
// a camera event whatever its name; an action rule event is recognised by name alone.
NotifySettingsEditSchedule::Kind NotifySettingsEditSchedule::KindOf(const NotifySettingsEvent &event)
{
    if (NotifyUtils::IsCamGroup(event.group)) {
        return KIND_CAMERA;
    }
    if (NotifyUtils::IsIomGroup(event.group)) {
        return KIND_IOMODULE;
    }
    if (NotifyUtils::IsAcsGroup(event.group)) {
        return KIND_ACCESS;
    }
    if (NotifyUtils::IsTransGroup(event.group)) {
        return KIND_TRANS;
    }
    if (NotifyUtils::IsSpeakerGroup(event.group)) {
        return KIND_SPEAKER;
    }
    if (NotifyUtils::IsActEvent(event.name)) {
        return KIND_ACTRULE;
    }
    return KIND_OTHER;
}

int NotifySettingsEditSchedule::Type() const
{
    // A name that is not a number gives 0, which matches none of the special types tested here (6,
    // 7, 10 to 13 and 56).
    return m_event.name.toInt();
}

int NotifySettingsEditSchedule::Group() const
{
    return m_event.group.toInt();
}

bool NotifySettingsEditSchedule::IsItemType() const
{
    const Kind kind = GetKind();
    const int type = Type();
    // These events need a second choice below the device. Camera event 6 also sends an item index,
    // but it is fixed at 0 and needs no row.
    return (kind == KIND_CAMERA && (type == 7 || type == 13)) || (kind == KIND_IOMODULE && type == 56);
}

bool NotifySettingsEditSchedule::IsSourceShown() const
{
    // Valid only after Load has set m_serverId. Besides showing the row, the answer decides
    // whether LoadCamIomListBack filters devices by their owner.
    return CmsUtil::IsCmsHost() && m_serverId == 0;
}

int NotifySettingsEditSchedule::CurrentServerId() const
{
    // An empty box has an invalid QVariant as its current data, which toInt turns into 0.
    return m_srcCmb->currentData().toInt();
}

void NotifySettingsEditSchedule::InitUi()
{
    using namespace NotifySettingsEditScheduleFile;
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::EDIT_SCHE_WIN_MIN_SIZE));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 3, 0, 0);
    column->setSpacing(10);
    auto *rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(5);
    rows->setVerticalSpacing(4);
    rows->setColumnMinimumWidth(0, 150);
    rows->setColumnMinimumWidth(1, 250);
    rows->setColumnStretch(2, 1);
    // The arrays hold the addresses of the members, so the loop below can create the widgets and
    // set the pointers in one go. Both arrays must keep the same order, as the index is also the
    // grid row. Load later hides the rows an event does not use.
    BorvElideLabel **labels[] = {&m_srcLabel, &m_devLabel, &m_itemLabel, &m_ruleLabel};
    BorvComboBox **boxes[] = {&m_srcCmb, &m_devCmb, &m_itemCmb, &m_ruleCmb};
    for (int row = 0; row < 4; ++row) {
        *labels[row] = new BorvElideLabel(content);
        *boxes[row] = new BorvComboBox(content);
        rows->addWidget(*labels[row], row, 0);
        rows->addWidget(*boxes[row], row, 1);
    }
    column->addLayout(rows);
    m_legend = new BorvScheduleLegend(content, ScheduleTypes(), 3, false, 4, 4);
    m_picker = new BorvSchedulePicker(content, ScheduleTypes());
    // The grid starts from a schedule reset to 1, the allow value of ScheduleTypes, before any
    // reply has arrived.
    QList<QList<int>> all;
    BorvSchedulePicker::ResetSchedule(all, 1);
    m_picker->ImportSchedule(all);
    m_legend->Attach(m_picker);
    column->addWidget(m_legend);
    column->addWidget(m_picker);
    column->addStretch(1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
}

void NotifySettingsEditSchedule::InitSignal()
{
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &NotifySettingsEditSchedule::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &NotifySettingsEditSchedule::SlotClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &NotifySettingsEditSchedule::SlotClose);
    // One slot serves all four boxes and finds out from sender() which one changed.
    for (BorvComboBox *box : {m_srcCmb, m_devCmb, m_itemCmb, m_ruleCmb}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &NotifySettingsEditSchedule::SlotCmbIndexChanged);
    }
}

void NotifySettingsEditSchedule::RetranslateUi()
{
    const QString type = m_event.GetTypeTitle();
    SetTitle(StrTable::LoadStr(StrTable::notification_edit_schedule) + QStringLiteral(" - ") + type);
    m_srcLabel->setText(LoadStrColon(StrTable::vtry_common_source));
    // Only item events show this label: camera event 13 chooses an application, camera event 7 and
    // I/O module event 56 a digital input.
    m_itemLabel->setText(LoadStrColon(Type() == 13 ? StrTable::vtry_common_application
                                                   : StrTable::vtry_common_trigger_digital_input));
    m_ruleLabel->setText(LoadStrColon(StrTable::action_rule_action_rule));
    // The camera text is the starting value for kinds not named below; those without a device
    // never show it, because Load hides the row.
    StrTable::StringID device = StrTable::vtry_common_common_camera;
    switch (GetKind()) {
        case KIND_IOMODULE: device = StrTable::vtry_common_common_iomodule; break;
        case KIND_ACCESS:
            device = NotifyUtils::IsCtrlerType(m_event.name) ? StrTable::notification_controller
                                                             : StrTable::privilege_door;
            break;
        case KIND_TRANS: device = StrTable::transactions_transactions_device; break;
        case KIND_SPEAKER: device = StrTable::ip_speaker_ip_speaker; break;
        default: break;
    }
    m_devLabel->setText(LoadStrColon(device));
    for (BorvComboBox *box : {m_srcCmb, m_devCmb, m_itemCmb, m_ruleCmb}) {
        box->SetEmptyText(StrTable::LoadStr(StrTable::notification_msg_no_items));
    }
}

void NotifySettingsEditSchedule::Load()
{
    // Comes first because IsSourceShown and the requests started below read it.
    m_serverId = GetAppCrvId(this);
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    const Kind kind = GetKind();
    const bool devices = kind == KIND_CAMERA || kind == KIND_IOMODULE || kind == KIND_ACCESS ||
                         kind == KIND_TRANS || kind == KIND_SPEAKER;
    // Access events have a device row but no source row, so this list of kinds is shorter than the
    // one above.
    const bool source = (kind == KIND_CAMERA || kind == KIND_IOMODULE || kind == KIND_TRANS ||
                         kind == KIND_SPEAKER) &&
                        IsSourceShown();
    m_srcLabel->setVisible(source);
    m_srcCmb->setVisible(source);
    m_devLabel->setVisible(devices);
    m_devCmb->setVisible(devices);
    m_itemLabel->setVisible(IsItemType());
    m_itemCmb->setVisible(IsItemType());
    m_ruleLabel->setVisible(kind == KIND_ACTRULE);
    m_ruleCmb->setVisible(kind == KIND_ACTRULE);
    // Each kind enters the chain at its own first link. Camera, I/O module, transaction and
    // speaker events fill the source box even when it is hidden, because CurrentServerId reads the
    // choice from it.
    switch (kind) {
        case KIND_CAMERA:
        case KIND_IOMODULE:
        case KIND_TRANS:
        case KIND_SPEAKER: LoadServList(); break;
        case KIND_ACCESS: LoadAcsList(); break;
        case KIND_ACTRULE: LoadActList(); break;
        default: LoadSchedule(); break;
    }
}

void NotifySettingsEditSchedule::AbortPending()
{
    // Leaves m_ruleReqId alone. Zeroing the id keeps a later call from aborting a request that is
    // already gone.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

// A path that stops without sending another request has to come through here, or the window stays
// masked with its status showing.
void NotifySettingsEditSchedule::EndLoad()
{
    SlotUnmask();
    SlotClearStatus();
}

void NotifySettingsEditSchedule::ShowGrid(bool shown)
{
    m_legend->setVisible(shown);
    m_picker->setVisible(shown);
}

void NotifySettingsEditSchedule::FinishList(BorvComboBox *combo)
{
    // Shared end of the list loads: a box without entries is disabled, but the chain still goes on
    // below.
    combo->setEnabled(combo->count() > 0);
    {
        // Blocked so that an index change caused by Reset does not enter SlotCmbIndexChanged; the
        // commit below then runs once.
        const QSignalBlocker blocker(combo);
        combo->Reset();
    }
    // Called for an empty box too, so the chain still reaches LoadSchedule, which hides the grid
    // and ends the loading state.
    SlotCmbCommitChange(combo);
}

// ---- Choice rows ----------------------------------------------------------------------------

void NotifySettingsEditSchedule::SlotCmbCommitChange(BorvComboBox *pCmb)
{
    // Lets only the window's own four boxes through; a null pointer also stops here, since InitUi
    // has set all four members.
    if (pCmb != m_srcCmb && pCmb != m_devCmb && pCmb != m_itemCmb && pCmb != m_ruleCmb) {
        return;
    }
    pCmb->CommitChange();
    // The grid is reset before the next list or schedule is requested, so edits made for the
    // previous choice do not carry over to the new one.
    m_picker->Reset();
    // A new source makes the device list out of date. Its kind decides who reloads it, with
    // cameras and I/O modules sharing the default branch.
    if (pCmb == m_srcCmb) {
        switch (GetKind()) {
            case KIND_TRANS: LoadTransList(); break;
            case KIND_SPEAKER: LoadSpeakerList(); break;
            default: LoadCamIomList(); break;
        }
    } else if (pCmb == m_devCmb) {
        // Items are read from the chosen device's record. Without a device there is nothing to
        // read, and LoadSchedule deals with the incomplete choice.
        if (IsItemType() && m_devCmb->count() > 0) {
            LoadEventItemList();
        } else {
            LoadSchedule();
        }
    } else {
        LoadSchedule();
    }
}

void NotifySettingsEditSchedule::SlotCmbIndexChanged()
{
    // sender() is valid only while a slot runs because of a signal, so this slot must not be
    // called directly.
    auto *box = qobject_cast<BorvComboBox *>(sender());
    // Nothing has to be loaded when the box has been emptied or when its entry is the committed
    // one again.
    if (!box || box->count() == 0 || !box->IsDirty()) {
        return;
    }
    // Choosing another entry replaces the grid, so the question below is asked only when there are
    // edits to lose.
    if (!m_picker->IsDirty()) {
        SlotCmbCommitChange(box);
        return;
    }
    BorvMsgWidget *msg = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    // The box is captured because sender() no longer names it by the time the answer arrives.
    // Until then it shows the new entry, although the committed one is still the old.
    connect(msg, &BorvMsgWidget::SigYesClicked, this, [this, box] { SlotConfirmCmbChange(box); });
    connect(msg, &BorvMsgWidget::SigNoClicked, this, [this, box] { SlotCmbRevert(box); });
}

void NotifySettingsEditSchedule::SlotConfirmCmbChange(BorvComboBox *pCmb)
{
    SlotCmbCommitChange(pCmb);
}

void NotifySettingsEditSchedule::SlotCmbRevert(BorvComboBox *pCmb)
{
    if (!pCmb) {
        return;
    }
    // Going back to the committed entry must not be handled as a new choice by
    // SlotCmbIndexChanged.
    const QSignalBlocker blocker(pCmb);
    pCmb->Revert();
}

void NotifySettingsEditSchedule::LoadServList()
{
    {
        // The block ends before FinishList and covers only the filling, where the first item added
        // would become current and emit the index signal.
        const QSignalBlocker blocker(m_srcCmb);
        m_srcCmb->clear();
        const BorvSrcInfo &local = m_srcList->GetLocalSrc();
        m_srcCmb->addItem(local.name, local.id);
        // The entries come from the store and need no request. The local source is first, followed
        // by the map's servers in ascending key order.
        const QMap<int, BorvSrcInfo> &servers = m_srcList->GetRecSrcMap();
        for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
            m_srcCmb->addItem(it.value().name, it.key());
        }
    }
    FinishList(m_srcCmb);
}

void NotifySettingsEditSchedule::LoadCamIomList()
{
    // A reply for the previous source would otherwise add its devices to the list of the new one.
    AbortPending();
    // The item row is cleared along with the device row, because its entries belong to a device of
    // the previous source. Both stay disabled until FinishList finds entries for them.
    for (BorvComboBox *box : {m_devCmb, m_itemCmb}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->Reset();
        box->setEnabled(false);
    }
    m_devMap.clear();
    const int serverId = CurrentServerId();
    // Cameras come in pages and I/O modules in a single reply, but both replies end in
    // LoadCamIomListBack.
    if (GetKind() == KIND_CAMERA) {
        RequestCamPage(serverId, 0);
        return;
    }
    Json::Value params(Json::objectValue);
    params["ownerCrvId"] = serverId;
    // The flag goes out as the text "false", not as a JSON boolean.
    params["blIncludeRecCnt"] = "false";
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.IOModule"), QStringLiteral("Enum"), 1, m_serverId, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                             this, &NotifySettingsEditSchedule::LoadCamIomListBack)));
}

void NotifySettingsEditSchedule::RequestCamPage(int serverId, int start)
{
    Json::Value params(Json::objectValue);
    // The callback reads this value back from its parameters, so all pages of one list ask for the
    // same owner.
    params["ownerCrvId"] = serverId;
    params["camStm"] = 1;
    params["blIncludeRecCnt"] = "false";
    params["blIncludeAuInfo"] = "false";
    params["blIncludeCamList"] = "false";
    params["blIncludeDeletedCam"] = "false";
    params["start"] = start;
    params["limit"] = NotifySettingsEditScheduleFile::kCamPage;
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 7, m_serverId, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                             this, &NotifySettingsEditSchedule::LoadCamIomListBack)));
}

// Names the record field a device needs in order to be listed; an empty name means no filter.
// Camera event 7, for example, gives "DINum" and leaves out cameras without inputs. Camera event 6
// has no field here and is filtered by its applications in LoadCamIomListBack.
QString NotifySettingsEditSchedule::GetFilterDevString() const
{
    const int type = Type();
    if (GetKind() == KIND_CAMERA) {
        switch (type) {
            case 7: return QStringLiteral("DINum");
            case 10: return QStringLiteral("ADCap");
            case 11: return QStringLiteral("TDCap");
            case 12: return QStringLiteral("PDCap");
            case 13: return QStringLiteral("application");
            default: return QString();
        }
    }
    if (GetKind() == KIND_IOMODULE && type == 56) {
        return QStringLiteral("DINum");
    }
    return QString();
}

bool NotifySettingsEditSchedule::IsDevFilteredOut(const QString &key, const Json::Value &record)
{
    using namespace NotifySettingsEditScheduleFile;
    // True means that the device is dropped, so without a filter field each record stays.
    if (key.isEmpty()) {
        return false;
    }
    if (key == QLatin1String("application")) {
        // The flag alone is not enough: at least one entry of "AppList" must also have "asEvent"
        // set.
        if (!JsonIn(record, "application", false)) {
            return true;
        }
        for (const Json::Value &app : Array(record, "AppList")) {
            if (app.isObject() && JsonIn(app, "asEvent", false)) {
                return false;
            }
        }
        return true;
    }
    // This field has two conditions: the camera must pass the extra test here and still have a
    // nonzero value below.
    if (key == QLatin1String("PDCap") && !IsCamPDIndependant(record)) {
        return true;
    }
    const std::string name = key.toStdString();
    // A missing field reads as 0, so such a device is dropped just like one that reports 0.
    return JsonIn(record, name.c_str(), 0) == 0;
}

void NotifySettingsEditSchedule::LoadCamIomListBack(bool success, const Json::Value &data,
                                                    const Json::Value &params, QSharedPointer<Destructible>)
{
    using namespace NotifySettingsEditScheduleFile;
    // Cleared first because the next page, or the schedule request at the end of the chain, stores
    // a new id in it.
    m_reqId = 0;
    // The chain stops here, so the mask has to come off here as well.
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Device list for the schedule editor failed");
        EndLoad();
        return;
    }
    const bool camera = GetKind() == KIND_CAMERA;
    const Json::Value &records = Array(data, camera ? "cameras" : "modules");
    // The two replies spell the owner field differently as well as the list itself.
    const char *ownerKey = camera ? "ownerCrvId" : "owner_crv_id";
    const QString key = GetFilterDevString();
    const int type = Type();
    const int serverId = CurrentServerId();
    const bool source = IsSourceShown();
    {
        const QSignalBlocker blocker(m_devCmb);
        int read = 0;
        for (const Json::Value &record : records) {
            // The first test limits the records read from this reply, the second the devices
            // gathered over all pages.
            if (++read > kMaxRecords || m_devMap.size() >= kMaxRecords) {
                break;
            }
            if (IsDevFilteredOut(key, record)) {
                continue;
            }
            const int id = JsonIn(record, "id", 0);
            const int owner = JsonIn(record, ownerKey, -1);
            // The owner matters only while a source can be chosen. A record without one reads as
            // -1 and so does not match source 0, for example.
            if (source && owner != serverId) {
                continue;
            }
            bool listed = true;
            // Both events look at the camera's applications but want opposite kinds, so a camera
            // with both kinds appears in both lists.
            if (camera && type == 6) {
                listed = HasEventApp(record, true);
            } else if (camera && type == 13) {
                listed = HasEventApp(record, false);
            }
            if (listed) {
                m_devCmb->addItem(Text(record, "name"), id);
            }
            // Kept under the id that is also the item's data, which is how LoadEventItemList finds
            // the record. Cameras left out of the box by the application test are stored too, and
            // so count towards the limit on gathered records.
            m_devMap.insert(id, record);
        }
    }
    if (camera) {
        // Next page while pages come full and the server counts more.
        const int start = JsonIn(params, "start", 0);
        const int received = int(records.size());
        // A missing total reads as -1, and then a full page alone is reason enough to ask for
        // another.
        const int total = JsonIn(data, "total", -1);
        const int next = start + received;
        // With 120 cameras, the pages start at 0, 50 and 100; the third brings 20, is not full and
        // ends the list. The bound below allows 19950 as the last start.
        const bool more = received >= kCamPage && (total < 0 || next < total);
        if (more && next / kCamPage < kMaxPages && m_devMap.size() < kMaxRecords) {
            // The owner comes from the answered request, and the box is only the fallback.
            // Returning here leaves the mask up, and the device row is committed after the last
            // page.
            RequestCamPage(JsonIn(params, "ownerCrvId", serverId), next);
            return;
        }
    }
    FinishList(m_devCmb);
}

void NotifySettingsEditSchedule::LoadAcsList()
{
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    {
        const QSignalBlocker blocker(m_devCmb);
        m_devCmb->clear();
        m_devCmb->Reset();
        m_devCmb->setEnabled(false);
    }
    // The records go together with the entries of the box, so no old id can lead to a record of a
    // previous list.
    m_devMap.clear();
    AbortPending();
    // Controller events use "Enum", which answers with the list under "data"; door events use
    // "ListDoor", whose reply is the array itself. LoadAcsListBack makes the same test to read the
    // reply, so the two must change together.
    const bool ctrler = NotifyUtils::IsCtrlerType(m_event.name);
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.AxisAcsCtrler"),
                         ctrler ? QStringLiteral("Enum") : QStringLiteral("ListDoor"), 1, m_serverId, Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                             this, &NotifySettingsEditSchedule::LoadAcsListBack)));
}

void NotifySettingsEditSchedule::LoadAcsListBack(bool success, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible>)
{
    using namespace NotifySettingsEditScheduleFile;
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Door list for the schedule editor failed");
        EndLoad();
        return;
    }
    // A door reply that is not an array reads as an empty list. Static, because list only refers
    // to it.
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value &list = NotifyUtils::IsCtrlerType(m_event.name) ? Array(data, "data")
                              : data.isArray()                         ? data
                                                                       : kEmpty;
    {
        const QSignalBlocker blocker(m_devCmb);
        int read = 0;
        for (const Json::Value &entry : list) {
            if (++read > kMaxRecords) {
                break;
            }
            const int id = JsonIn(entry, "id", 0);
            m_devCmb->addItem(Text(entry, "name"), id);
            m_devMap.insert(id, entry);
        }
    }
    // Access events have no item row, so this leads straight to LoadSchedule.
    FinishList(m_devCmb);
}

void NotifySettingsEditSchedule::LoadTransList()
{
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    {
        const QSignalBlocker blocker(m_devCmb);
        m_devCmb->clear();
        m_devCmb->Reset();
        m_devCmb->setEnabled(false);
    }
    // Stops the request of the previous source before its reply can be added to the new list.
    AbortPending();
    // The chosen source counts only on a CMS host whose window belongs to server 0; otherwise the
    // filter is 0. Source 3 chosen on such a host gives 3, while a window on server 5 gives 0.
    const int id = m_serverId != 0 ? 0 : CmsUtil::IsCmsHost() ? CurrentServerId() : 0;
    Json::Value ids(Json::arrayValue);
    ids.append(id);
    Json::Value params(Json::objectValue);
    // The list of ids goes out as JSON text inside a string, not as a JSON array.
    params["filterCrvIds"] = VTRYJson::Write(ids);
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("Enum"), 1, m_serverId,
                         params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                             this, &NotifySettingsEditSchedule::TransListCallback)));
}

void NotifySettingsEditSchedule::TransListCallback(bool success, const Json::Value &data, const Json::Value &,
                                                   QSharedPointer<Destructible>)
{
    using namespace NotifySettingsEditScheduleFile;
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Trans enum webapi error.");
        EndLoad();
        return;
    }
    // Entries past the array would be empty records without a name, which are never listed: read
    // no further than the array, whatever "total" says.
    const Json::Value &list = Array(data, "data");
    // A total of 80 with 50 entries reads 50, and a total of 10 with 50 entries reads 10. A
    // missing total reads as 0 and lists nothing.
    const int total = qMin(qMin(JsonIn(data, "total", 0), int(list.size())), kMaxRecords);
    {
        const QSignalBlocker blocker(m_devCmb);
        for (int i = 0; i < total; ++i) {
            const Json::Value &entry = list[Json::ArrayIndex(i)];
            m_devCmb->addItem(Text(entry, "name"), JsonIn(entry, "id", 0));
        }
    }
    FinishList(m_devCmb);
}

void NotifySettingsEditSchedule::LoadSpeakerList()
{
    {
        const QSignalBlocker blocker(m_devCmb);
        m_devCmb->clear();
        // The item data differs between the branches: idOnRec when the window belongs to a server,
        // id when it does not. It later goes to m_serverId as "ipSpeakerId", so the two must not
        // be swapped.
        if (m_serverId != 0) {
            for (const BorvIpSpeakerInfo &speaker : m_srcList->GetServSrcInfo(m_serverId).speakers) {
                if (speaker.ownerCrvId == m_serverId) {
                    m_devCmb->addItem(speaker.name, speaker.idOnRec);
                }
            }
        } else {
            const int serverId = CurrentServerId();
            for (const BorvIpSpeakerInfo &speaker : m_srcList->GetAllIpSpeakerInfo()) {
                if (speaker.ownerCrvId == serverId) {
                    m_devCmb->addItem(speaker.name, speaker.id);
                }
            }
        }
    }
    // The speakers come from the store, so the chain moves on at once without waiting for a reply.
    FinishList(m_devCmb);
}

void NotifySettingsEditSchedule::LoadActList()
{
    {
        const QSignalBlocker blocker(m_ruleCmb);
        m_ruleCmb->clear();
    }
    // Collects over all pages whether the server has rules at all, so it is reset once here and
    // not per page.
    m_ruleSeen = false;
    RequestRulePage(0);
}

void NotifySettingsEditSchedule::RequestRulePage(int start)
{
    Json::Value params(Json::objectValue);
    params["start"] = start;
    params["limit"] = NotifySettingsEditScheduleFile::kRulePage;
    // Kept apart from m_reqId, so AbortPending does not touch a rule page.
    m_ruleReqId = SendWebApi(QStringLiteral("BORV.Vantory.ActionRule"), QStringLiteral("List"), 1, m_serverId,
                             params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                                 this, &NotifySettingsEditSchedule::LoadActRuleCallBack)));
}

void NotifySettingsEditSchedule::LoadActRuleCallBack(bool success, const Json::Value &data,
                                                     const Json::Value &params, QSharedPointer<Destructible>)
{
    using namespace NotifySettingsEditScheduleFile;
    m_ruleReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Action rule list for the schedule editor failed");
        {
            // Rules from earlier pages are dropped too, so a partial list is not offered as if it
            // were whole.
            const QSignalBlocker blocker(m_ruleCmb);
            m_ruleCmb->clear();
        }
        m_ruleCmb->setEnabled(false);
        EndLoad();
        return;
    }
    const Json::Value &rules = Array(data, "actRule");
    {
        const QSignalBlocker blocker(m_ruleCmb);
        int read = 0;
        for (const Json::Value &rule : rules) {
            // The reply and the box are limited separately, since a page may hold many rules that
            // are never added.
            if (++read > kMaxRecords || m_ruleCmb->count() >= kMaxRecords) {
                break;
            }
            // Set before the filter, so a rule that sends no notification counts as well.
            m_ruleSeen = true;
            if (NotifyUtils::IsRuleSendNotify(JsonIn(rule, "actId", 0))) {
                m_ruleCmb->addItem(Text(rule, "name"), QVariant(qlonglong(JsonIn(rule, "ruleId", 0LL))));
            }
        }
    }
    const int start = JsonIn(params, "start", 0);
    const int received = int(rules.size());
    const int total = JsonIn(data, "total", -1);
    const int next = start + received;
    // With 250 rules and pages of 100, the third page brings 50 and ends the list. Without a
    // total, full pages alone keep it going, and 39900 is the last start allowed.
    if (received >= kRulePage && (total < 0 || next < total) && next / kRulePage < kMaxPages) {
        RequestRulePage(next);
        return;
    }
    // Depends on rules having been seen, not on the number of entries: with only non-notifying
    // rules the box is enabled but empty.
    m_ruleCmb->setEnabled(m_ruleSeen);
    {
        const QSignalBlocker blocker(m_ruleCmb);
        m_ruleCmb->Reset();
    }
    // Leads to LoadSchedule, which hides the grid if no rule was added and otherwise requests the
    // first schedule.
    SlotCmbCommitChange(m_ruleCmb);
}

void NotifySettingsEditSchedule::LoadEventItemList()
{
    using namespace NotifySettingsEditScheduleFile;
    const int deviceId = m_devCmb->currentData().toInt();
    // An id that is not in the map gives a null value, which Array reads as having no entries. The
    // copy has to live to the end of the function, because the lists below are references into it.
    const Json::Value record = m_devMap.value(deviceId);
    {
        const QSignalBlocker blocker(m_itemCmb);
        m_itemCmb->clear();
        const int type = Type();
        if (GetKind() == KIND_CAMERA && type == 7) {
            // The inputs of the camera record the device row was filtered on (its "DINum" counts
            // them); the source list's ports only for a record that lists none.
            const Json::Value &ports = Array(record, "io_list");
            if (!ports.empty()) {
                for (const Json::Value &port : ports) {
                    if (JsonIn(port, "io_type", 0) == 3) {
                        // Stored one higher than the port's index: idx 0 becomes 1. LoadParams
                        // sends this value as "DIIdx".
                        m_itemCmb->addItem(Text(port, "name"), JsonIn(port, "idx", 0) + 1);
                    }
                }
            } else {
                const BorvDevInfo camera = m_srcList->GetCamInfo(CurrentServerId(), deviceId, 0, 0);
                for (const IOPortDevInfo &port : camera.ioPorts) {
                    if (port.ioType == 3) {
                        m_itemCmb->addItem(port.name, port.idx + 1);
                    }
                }
            }
        } else if (GetKind() == KIND_CAMERA && type == 13) {
            for (const Json::Value &app : Array(record, "AppList")) {
                // Applications rejected here belong to event 6, which has no item row.
                if (IsEventApp(app, false)) {
                    // Unlike the inputs, an application keeps its index unchanged, and both load
                    // and save send it that way.
                    m_itemCmb->addItem(Text(app, "application"), JsonIn(app, "idx", -1));
                }
            }
        } else {
            // The count comes from the server, so it is capped before it sets the length of the
            // loop.
            const int count = qMin(GetDiCnt(record), 1024);
            const Json::Value &inputs = Array(record, "io_list");
            static const Json::Value kNull;
            for (int i = 0; i < count; ++i) {
                // The count can be larger than the list of inputs. The third input without an
                // entry or a name becomes "IO_2" with the item data 3.
                const Json::Value &input = i < int(inputs.size()) ? inputs[Json::ArrayIndex(i)] : kNull;
                QString name = Text(input, "name");
                if (name.isEmpty()) {
                    name = QStringLiteral("IO_") + QString::number(i);
                }
                m_itemCmb->addItem(name, i + 1);
            }
        }
    }
    FinishList(m_itemCmb);
}

// ---- Schedule load and save -------------------------------------------------------------------

QString NotifySettingsEditSchedule::LoadMethod() const
{
    const int type = Type();
    switch (GetKind()) {
        case KIND_CAMERA:
            // Events 13 and 6 are looked up by item index, event 7 by input and the rest by camera
            // alone. LoadParams splits the types the same way, and a method must get the
            // parameters that go with it.
            if (type == 13 || type == 6) {
                return QStringLiteral("GetCameraNotifyScheduleByIdx");
            }
            return type == 7 ? QStringLiteral("GetCameraDISchedule") : QStringLiteral("GetCameraSchedule");
        case KIND_IOMODULE:
            return type == 56 ? QStringLiteral("GetIOModuleDISchedule") : QStringLiteral("GetIOModuleSchedule");
        case KIND_ACCESS:
            return NotifyUtils::IsCtrlerType(m_event.name) ? QStringLiteral("GetAccessControlControllerSchedule")
                                                           : QStringLiteral("GetAccessControlDoorSchedule");
        case KIND_TRANS: return QStringLiteral("GetTransDevSchedule");
        case KIND_SPEAKER: return QStringLiteral("GetIPSpeakerSchedule");
        case KIND_ACTRULE: return QStringLiteral("GetActionRuleSchedule");
        // The remaining events are requested by group, so the reply may describe more than this
        // event.
        default: return QStringLiteral("GetSystemDependentSchedule");
    }
}

Json::Value NotifySettingsEditSchedule::LoadParams() const
{
    Json::Value params(Json::objectValue);
    const int type = Type();
    // An empty box would give 0 here. LoadSchedule calls this only after checking that the rows
    // the event needs have entries.
    const int device = m_devCmb->currentData().toInt();
    const int item = m_itemCmb->currentData().toInt();
    switch (GetKind()) {
        case KIND_CAMERA:
            params["cameraId"] = device;
            if (type == 13 || type == 6) {
                // Event 6 has no item row to read from, so its index is always 0.
                params["itemIdx"] = type == 6 ? 0 : item;
                params["eventType"] = type;
            } else if (type == 7) {
                params["DIIdx"] = item;
            }
            break;
        case KIND_IOMODULE:
            params["iomoduleId"] = device;
            if (type == 56) {
                params["DIIdx"] = item;
            }
            break;
        case KIND_ACCESS:
            params[NotifyUtils::IsCtrlerType(m_event.name) ? "controllerId" : "doorId"] = device;
            break;
        case KIND_TRANS: params["transDevId"] = device; break;
        case KIND_SPEAKER: params["ipSpeakerId"] = device; break;
        case KIND_ACTRULE: params["actRuleId"] = int(m_ruleCmb->currentData().toLongLong()); break;
        // Asks for the event's whole group; LoadScheduleBack then picks this event's entry by its
        // type.
        default: params["eventGroupTypes"] = Group(); break;
    }
    return params;
}

void NotifySettingsEditSchedule::LoadSchedule()
{
    using namespace NotifySettingsEditScheduleFile;
    const Kind kind = GetKind();
    // The choice is complete when each row the event uses has an entry: the device for device
    // kinds, the item for item events and the rule for rule events. Other events need no choice at
    // all.
    bool complete = true;
    if (kind == KIND_CAMERA || kind == KIND_IOMODULE || kind == KIND_ACCESS || kind == KIND_TRANS ||
        kind == KIND_SPEAKER) {
        complete = m_devCmb->count() > 0;
    }
    if (IsItemType() && m_itemCmb->count() == 0) {
        complete = false;
    }
    if (kind == KIND_ACTRULE && m_ruleCmb->count() == 0) {
        complete = false;
    }
    // No request follows, so this is where the loading state ends. The hidden grid shows that
    // there is no schedule to edit.
    if (!complete) {
        ShowGrid(false);
        EndLoad();
        return;
    }
    ShowGrid(true);
    // After a quick change of choice, the reply for the earlier one must not fill the grid.
    AbortPending();
    m_reqId = SendWebApi(QString::fromLatin1(kScheduleApi), LoadMethod(), 1, m_serverId, LoadParams(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                             this, &NotifySettingsEditSchedule::LoadScheduleBack)));
}

void NotifySettingsEditSchedule::LoadScheduleBack(bool success, const Json::Value &data, const Json::Value &,
                                                  QSharedPointer<Destructible>)
{
    using namespace NotifySettingsEditScheduleFile;
    m_reqId = 0;
    // The chain ends here, so the mask comes off for a failure as well as a success.
    EndLoad();
    if (!success) {
        const QString host = GlobalStore::GetServerList()->GetLocalhost().GetName();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed).replace(
                                            QStringLiteral("{0}"), host),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const QString type = m_event.name;
    for (const Json::Value &entry : Array(data, "list")) {
        // Compared as text, so the name "7" matches type 7 but "07" would not. A missing type
        // reads as -1, and only the first matching entry is used.
        if (QString::number(JsonIn(entry, "eventType", -1)) != type) {
            continue;
        }
        // Starts from the grid's present content, so days or slots missing from the reply keep
        // their values.
        QList<QList<int>> schedule = m_picker->Export();
        const Json::Value &days = Array(entry, "schedule");
        // Both lengths limit the loop: a reply with five days changes the first five rows, and
        // surplus days are ignored.
        for (int day = 0; day < schedule.size() && day < int(days.size()); ++day) {
            const Json::Value &daySlots = days[Json::ArrayIndex(day)];
            if (!daySlots.isArray()) {
                continue;
            }
            for (int half = 0; half < schedule[day].size() && half < int(daySlots.size()); ++half) {
                const Json::Value &value = daySlots[Json::ArrayIndex(half)];
                // Only the two values of this schedule; anything else keeps the slot.
                if (value.isInt() && (value.asInt() == 0 || value.asInt() == 1)) {
                    schedule[day][half] = value.asInt();
                }
            }
        }
        // Imported as a whole after the merge. CommitChange relies on the same call to make the
        // grid count as unchanged.
        m_picker->ImportSchedule(schedule);
        break;
    }
    ShowGrid(true);
}

void NotifySettingsEditSchedule::GetJsonSchedule(Json::Value &params) const
{
    Json::Value days(Json::arrayValue);
    for (const QList<int> &day : m_picker->Export()) {
        Json::Value daySlots(Json::arrayValue);
        for (int value : day) {
            // The save wants another shape than the load returns: a slot arrives as the bare
            // number 1 but goes out as an object whose "schedule" is the text "1".
            Json::Value half(Json::objectValue);
            half["schedule"] = QString::number(value).toStdString();
            daySlots.append(half);
        }
        days.append(daySlots);
    }
    params["schedule"] = days;
}

// There is one method for each kind, whereas loading also distinguishes event types. SaveParams
// makes up for this by always sending "eventType".
QString NotifySettingsEditSchedule::SaveMethod() const
{
    switch (GetKind()) {
        case KIND_CAMERA: return QStringLiteral("SetCameraSchedule");
        case KIND_IOMODULE: return QStringLiteral("SetIOModuleSchedule");
        case KIND_ACCESS: return QStringLiteral("SetAccessControlSchedule");
        case KIND_TRANS: return QStringLiteral("SetTransDevSchedule");
        case KIND_SPEAKER: return QStringLiteral("SetIPSpeakerSchedule");
        case KIND_ACTRULE: return QStringLiteral("SetActionRuleSchedule");
        default: return QStringLiteral("SetSystemDependentSchedule");
    }
}

int NotifySettingsEditSchedule::SaveVersion() const
{
    // Only the camera save uses version 2; loading uses version 1 for all kinds.
    return GetKind() == KIND_CAMERA ? 2 : 1;
}

Json::Value NotifySettingsEditSchedule::SaveParams() const
{
    Json::Value params(Json::objectValue);
    const int type = Type();
    params["eventType"] = type;
    // Adds the whole grid and not just the changed slots, so the server receives the full schedule
    // each time.
    GetJsonSchedule(params);
    const int device = m_devCmb->currentData().toInt();
    const int item = m_itemCmb->currentData().toInt();
    switch (GetKind()) {
        case KIND_CAMERA:
            params["cameraId"] = device;
            if (type == 6) {
                // Matches the fixed index that LoadParams uses for this event.
                params["itemIdx"] = 0;
            } else if (type == 7) {
                // The save names the input by its place in the list, the load by its index + 1.
                params["itemIdx"] = qMax(m_itemCmb->currentIndex(), 0);
            } else if (type == 13) {
                params["itemIdx"] = item;
            }
            break;
        case KIND_IOMODULE:
            params["iomoduleId"] = device;
            if (type == 56) {
                // Here load and save agree: both send the item data, which is the input's position
                // plus one.
                params["DIIdx"] = item;
            }
            break;
        case KIND_ACCESS:
            params[NotifyUtils::IsCtrlerType(m_event.name) ? "controllerId" : "doorId"] = device;
            break;
        case KIND_TRANS: params["transDevId"] = device; break;
        case KIND_SPEAKER: params["ipSpeakerId"] = device; break;
        case KIND_ACTRULE: params["actRuleId"] = int(m_ruleCmb->currentData().toLongLong()); break;
        // The remaining events are saved by "eventType" alone, although they were loaded by group.
        default: break;
    }
    return params;
}

void NotifySettingsEditSchedule::SlotSave()
{
    using namespace NotifySettingsEditScheduleFile;
    // This test and the ones below come before the mask, so their early returns leave the window
    // usable.
    if (!m_picker->IsDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    const Kind kind = GetKind();
    if ((kind == KIND_CAMERA || kind == KIND_IOMODULE) && m_devCmb->count() == 0) {
        return;
    }
    // An empty box reads as 0, so the limit of 1 covers a missing device as well as an entry
    // without a usable id.
    if ((kind == KIND_TRANS || kind == KIND_SPEAKER) && m_devCmb->currentData().toInt() < 1) {
        return;
    }
    // A door, controller or rule event without a device or rule has no schedule to write to.
    if ((kind == KIND_ACCESS && m_devCmb->count() == 0) || (kind == KIND_ACTRULE && m_ruleCmb->count() == 0)) {
        return;
    }
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    // A list or schedule still loading under the shared id would otherwise answer later and change
    // the window during the save.
    AbortPending();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification schedule save, event type [%s]",
             qPrintable(m_event.name));
    m_reqId = SendWebApi(QString::fromLatin1(kScheduleApi), SaveMethod(), SaveVersion(), m_serverId, SaveParams(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditSchedule>(
                             this, &NotifySettingsEditSchedule::SaveScheduleBack)));
}

void NotifySettingsEditSchedule::SaveScheduleBack(bool success, const Json::Value &, const Json::Value &,
                                                  QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // Clears the saving status first, so that the success message below is not removed with it.
    EndLoad();
    if (success) {
        SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                        NotifySettingsEditScheduleFile::kStatusMs);
        // After a failure this is not reached, so the grid stays dirty and the save can be tried
        // again.
        CommitChange();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

// ---- Revertable and closing -------------------------------------------------------------------

bool NotifySettingsEditSchedule::IsDirty()
{
    // Only the grid counts as a change. The boxes merely choose which schedule is shown, and
    // SlotCmbIndexChanged looks after them.
    return m_picker->IsDirty();
}

void NotifySettingsEditSchedule::CommitChange()
{
    // Importing the grid's own content makes it the new baseline without changing a slot.
    m_picker->ImportSchedule(m_picker->ExportSchedule());
}

void NotifySettingsEditSchedule::Reset()
{
    AbortPending();
    // The rule box is not in this list, and a running rule request is not aborted here either; the
    // destructor handles that request.
    for (BorvComboBox *box : {m_srcCmb, m_devCmb, m_itemCmb}) {
        // Emptying a box changes its index, and unblocked that signal would enter
        // SlotCmbIndexChanged in the middle of the reset.
        const QSignalBlocker blocker(box);
        box->clear();
        box->Reset();
    }
    m_devMap.clear();
    m_devCmb->setEnabled(false);
    m_itemCmb->setEnabled(false);
    m_legend->Reset();
    m_picker->Reset();
}

void NotifySettingsEditSchedule::SlotClose()
{
    // Only edits in the grid hold up closing; a different choice in the boxes is dropped without a
    // question.
    if (!m_picker->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &NotifySettingsEditSchedule::SlotConfirmClose);
}

void NotifySettingsEditSchedule::SlotConfirmClose()
{
    // Closes directly, because the grid is still dirty and SlotClose would ask again.
    close();
}
