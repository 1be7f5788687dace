/*
 * Shows and edits one event of an action rule, from a source through server, device and event down
 * to the item and trigger type. Each choice decides what the later ones may offer, so a change in
 * one combo runs a chain of update methods from that point down. Camera, door and access
 * controller lists may still have to be loaded by the page manager; the chain then stops or waits
 * until the manager's signal resumes it. Import fills the same rows with signals blocked and
 * commits them, and Export reads them back into a rule entry.
 */
#include "apps/actionrule/EventFieldSet.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/ActRuleMultiSelectField.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvDevInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/WebApiUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvExtDevCmdWin.h"
#include "widget/button/BorvIconButton.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/window/WindowLookups.h"

// The event page's journal lines go under its own name.
#define EVT_LOG(level, ...)                                                                                 \
    do {                                                                                                    \
        if (const JournalSender::Hold evt_journal_{})                                                       \
            evt_journal_->JournalPrintf(LOG_CATEG_ACTRULE, (level), "ActRuleEventPage", __LINE__, __func__, \
                                        __VA_ARGS__);                                                       \
    } while (0)

namespace EventFieldSetFile {
// Minimum widths of the five grid columns: label, gap, field, gap, tip icon. The loop in InitUi
// reads exactly five entries, so the array and that loop must change together.
const int kColumnWidths[] = {191, 3, 426, 3, 40};
const int kTipSize = 24;
const int kLinkButtonSize = 20;
const int kUrlHeight = 100;
const int kCaptionHeight = 28;
// Also the range of event numbers for the external source: its items carry 1 to 10 as their
// values.
const int kExternalEvents = 10;
const int kIntercomDeviceType = 128;
// A token is a short server-made text; anything longer is refused as a reply.
const int kMaxTokenBytes = 1024;
// %1 takes the encoded method and %2 the encoded token; BuildWebhookUrl puts the scheme, host and
// root path in front.
const char kIncomingPath[] = "/webapi/entry.cgi?api=BORV.Vantory.Webhook&method=%1&version=1&token=%2";
const char kIncomingMethod[] = "\"Incoming\"";

QString S(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

void RemoveEvent(EventFieldSet::Items &list, int event)
{
    // Runs from the end, so that removing an entry does not shift the ones still to be visited.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list[i].second == event) {
            list.removeAt(i);
        }
    }
}

bool IsOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace EventFieldSetFile

EventFieldSet::EventFieldSet(QWidget *parent, ActRulePageMgr *manager, int number)
    : BorvFieldSet(parent), m_idx(number), m_mgr(manager)
{
    setFocusPolicy(Qt::ClickFocus);
    SetIdx(number);
    InitUi();
    // Filled before InitSignal connects anything, so these first items do not start the update
    // chain. The device and event lists are still empty after construction; ResetContent, Import
    // or a later change of choice fills them.
    InitContent();
    InitSignal();
    InitFldset(this, m_content, true);
}

EventFieldSet::~EventFieldSet() = default;

void EventFieldSet::SetIdx(int idx)
{
    m_idx = idx;
    SetTitle(EventFieldSetFile::S(StrTable::action_rule_event) + QLatin1Char(' ') + QString::number(idx));
}

// ---- construction --------------------------------------------------------------------------------

void EventFieldSet::InitUi()
{
    using namespace EventFieldSetFile;
    // Built in the panel's body, where it is shown: a content moved there after its rows were
    // made would have its whole tree styled a second time.
    m_content = new QWidget(GetBodyWidget());
    // The height is fixed to the size hint, so the content only grows or shrinks with its visible
    // rows when AdjustSize is called.
    m_content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    for (int column = 0; column < 5; ++column) {
        m_grid->setColumnMinimumWidth(column, kColumnWidths[column]);
    }
    m_grid->setColumnStretch(4, 1);

    // Builds a row label with the colon form of the string; the rows are placed in the grid
    // further down, once all widgets exist.
    auto label = [this](StrTable::StringID id) { return new BorvElideLabel(LoadStrColon(id), m_content); };
    m_lblSource = label(StrTable::action_rule_event_source);
    m_cmbSource = new BorvComboBox(m_content);
    m_lblServer = label(StrTable::vtry_centralized_label_server);
    m_cmbServer = new BorvComboBox(m_content);
    m_cmbServer->SetInvalidIndex(-1, false);
    m_lblDevice = label(StrTable::menu_menu_device);
    m_cmbDevice = new BorvComboBox(m_content);
    m_cmbDevice->SetEmptyText(S(StrTable::action_rule_no_avaliable_device));
    m_cmbDevice->SetInvalidIndex(-1, false);
    m_camField = new ActRuleMultiSelectField(m_content);
    m_lblEvent = label(StrTable::action_rule_event);
    m_cmbEvent = new BorvComboBox(m_content);
    m_laTip = new BorvInfoIcon(m_content);
    m_laTip->setFixedSize(kTipSize, kTipSize);
    m_laTip->setFocusPolicy(Qt::NoFocus);
    m_laTip->setToolTip(QStringLiteral("<a>%1</a>").arg(S(StrTable::action_rule_la_event_src_tip)));
    m_lblDI = label(StrTable::action_rule_digital_input);
    m_cmbDI = new BorvComboBox(m_content);
    m_lblApp = label(StrTable::vtry_common_application);
    m_cmbApp = new BorvComboBox(m_content);
    m_lblIntercom = label(StrTable::action_rule_intercom_event);
    m_cmbIntercom = new BorvComboBox(m_content);
    m_lblAcsRule = label(StrTable::axis_access_controller_access_rule_lowercase);
    m_cmbAcsRule = new BorvComboBox(m_content);
    m_cmbAcsRule->SetInvalidIndex(-1, false);
    m_lblTrigType = label(StrTable::action_rule_trigger_type);
    m_cmbTrigType = new BorvComboBox(m_content);

    // The webhook area.
    m_linkArea = new QWidget(m_content);
    m_linkArea->setObjectName(QStringLiteral("LinkArea"));
    // A fixed look of this one widget, set once at construction.
    m_linkArea->setStyleSheet(QStringLiteral("QWidget#LinkArea{background : #E3E6E8;}"));
    m_linkArea->setAttribute(Qt::WA_StyledBackground, true);
    auto *area = new QVBoxLayout(m_linkArea);
    area->setContentsMargins(10, 0, 10, 0);
    area->setSpacing(1);
    area->addSpacing(4);
    auto *caption = new QHBoxLayout;
    m_lblUrl = new QLabel(QStringLiteral("<b>* %1</b>").arg(S(StrTable::action_rule_webhook_url)), m_linkArea);
    m_lblUrl->setFixedHeight(kCaptionHeight);
    m_lblUrl->setWordWrap(false);
    caption->addWidget(m_lblUrl);
    caption->addStretch(1);
    m_btnRefresh = new BorvIconButton(m_linkArea);
    m_btnRefresh->setObjectName(QStringLiteral("BtnRefreshXs"));
    m_btnCopy = new BorvIconButton(m_linkArea);
    m_btnCopy->setObjectName(QStringLiteral("BtnCpyXs"));
    for (BorvIconButton *button : {m_btnRefresh, m_btnCopy}) {
        button->setFixedSize(kLinkButtonSize, kLinkButtonSize);
        button->setFocusPolicy(Qt::NoFocus);
        caption->addWidget(button, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    area->addLayout(caption);
    m_urlField = new BorvTextEdit(m_linkArea, TEXT_VTYPE_NONE, false, 0);
    m_urlField->setReadOnly(true);
    m_urlField->setFixedHeight(kUrlHeight);
    area->addWidget(m_urlField);
    area->addStretch(1);
    area->addSpacing(10);

    // The command row.
    // The row itself is shown and hidden with its button, so that the grid's height follows it.
    auto *command = new QWidget(m_content);
    m_commandRow = command;
    auto *commandRow = new QHBoxLayout(command);
    commandRow->setContentsMargins(0, 0, 0, 0);
    m_btnGetCommand = new BorvButton(command);
    m_btnGetCommand->setText(S(StrTable::notification_get_command));
    m_cmdTip = new BorvInfoIcon(command);
    m_cmdTip->setFixedSize(kTipSize, kTipSize);
    m_cmdTip->setFocusPolicy(Qt::NoFocus);
    m_cmdTip->setToolTip(QStringLiteral("<a>%1</a>").arg(S(StrTable::action_rule_ext_cmd_tip)));
    commandRow->addWidget(m_btnGetCommand);
    commandRow->addWidget(m_cmdTip);
    commandRow->addStretch(1);

    // Counts grid rows as they are handed out. Labels go to column 0 and fields to column 2, which
    // leaves columns 1 and 3 as gaps.
    int row = 0;
    auto addRow = [this, &row](QWidget *lbl, QWidget *field) {
        m_grid->addWidget(lbl, row, 0);
        m_grid->addWidget(field, row, 2);
        ++row;
    };
    addRow(m_lblSource, m_cmbSource);
    addRow(m_lblServer, m_cmbServer);
    // The device combo and the camera field share one cell. UpdateCmbDevice shows at most one of
    // them, the camera field for the camera source and the combo for the others, so they never
    // overlap.
    m_grid->addWidget(m_lblDevice, row, 0);
    m_grid->addWidget(m_cmbDevice, row, 2);
    m_grid->addWidget(m_camField, row, 2);
    ++row;
    // Placed before addRow moves the counter on, so the tip sits in the same row as the event
    // combo.
    m_grid->addWidget(m_laTip, row, 4, Qt::AlignLeft);
    addRow(m_lblEvent, m_cmbEvent);
    addRow(m_lblDI, m_cmbDI);
    addRow(m_lblApp, m_cmbApp);
    addRow(m_lblIntercom, m_cmbIntercom);
    addRow(m_lblAcsRule, m_cmbAcsRule);
    addRow(m_lblTrigType, m_cmbTrigType);
    // Spans all five columns, because the webhook area has its own caption and needs no label
    // column.
    m_grid->addWidget(m_linkArea, row++, 0, 1, 5);
    m_grid->addWidget(command, row++, 2);

    // Outside a CMS host editing its own rules the server row stays hidden, and Export then writes
    // 0 as the server.
    if (!IsCmsHostEditing()) {
        SetRowVisible(m_lblServer, m_cmbServer, false);
    }
    m_commandRow->hide();
    SetRowVisible(m_lblDI, m_cmbDI, false);
    SetRowVisible(m_lblApp, m_cmbApp, false);
    SetRowVisible(m_lblIntercom, m_cmbIntercom, false);
    SetRowVisible(m_lblAcsRule, m_cmbAcsRule, false);
    m_linkArea->hide();
    m_laTip->hide();
}

void EventFieldSet::InitContent()
{
    using namespace EventFieldSetFile;
    Items sources;
    // Camera is always the first source. ResetContent selects index 0 and relies on this.
    sources << qMakePair(S(StrTable::vtry_common_common_camera), int(ACTRULE_EVT_SRC_CAMERA));
    auto enabled = [this](ADDON_SERVICE service) { return m_mgr && m_mgr->IsAppCrvServiceEnabled(service); };
    if (enabled(ADDON_SERVICE_IOMODULE)) {
        sources << qMakePair(S(StrTable::vtry_common_common_iomodule), int(ACTRULE_EVT_SRC_IOMODULE));
    }
    sources << qMakePair(S(StrTable::action_rule_external_device), int(ACTRULE_EVT_SRC_EXTERNAL));
    if (enabled(ADDON_SERVICE_DOOR)) {
        sources << qMakePair(S(StrTable::action_rule_access_controller), int(ACTRULE_EVT_SRC_ACS_CTRLER));
        sources << qMakePair(S(StrTable::axis_access_controller_door), int(ACTRULE_EVT_SRC_DOOR));
    }
    if (enabled(ADDON_SERVICE_TRANSACTIONS)) {
        sources << qMakePair(S(StrTable::transactions_transactions_device), int(ACTRULE_EVT_SRC_POS));
    }
    // The server source offers just the two home mode events, 20 and 21, and is left out while the
    // rule has a home mode action. UpdateSourceFromActChanged keeps this true when the actions
    // change later.
    if (!(m_mgr && m_mgr->HasHomeModeAct())) {
        sources << qMakePair(S(StrTable::common_displayname), int(ACTRULE_EVT_SRC_SERVER));
    }
    if (enabled(ADDON_SERVICE_IPSPEAKER)) {
        sources << qMakePair(S(StrTable::ip_speaker_ip_speaker_speaker), int(ACTRULE_EVT_SRC_SPEAKER));
    }
    sources << qMakePair(S(StrTable::action_rule_webhook), int(ACTRULE_EVT_SRC_WEBHOOK));
    if (m_mgr && m_mgr->IsSupportQva()) {
        sources << qMakePair(S(StrTable::notification_grp_neuravue), int(ACTRULE_EVT_SRC_QVA));
    }
    ActRuleUtils::UpdateCmbItem(m_cmbSource, sources);
    // These values are the trigger types used everywhere below: 0 is one time and 1 is constant.
    ActRuleUtils::UpdateCmbItem(m_cmbTrigType, {qMakePair(S(StrTable::action_rule_one_time), 0),
                                                qMakePair(S(StrTable::action_rule_constant), 1)});
    // A server without a name yet (the host before its record arrived) keeps its place under
    // the fallback name: the first entry must stay the host.
    BorvServerList *servers = GlobalStore::GetServerList();
    // Without a server list the combo still gets one entry with id 0, so GetServerId stays
    // meaningful.
    Items list = servers ? servers->GetServNameIdList(true) : Items{qMakePair(QString(), 0)};
    for (auto &server : list) {
        if (server.first.isEmpty()) {
            server.first = servers ? servers->GetServName(server.second, true, true) : QString();
        }
        // The last resort is the id itself: a server 7 with no name from either lookup is listed
        // as "7".
        if (server.first.isEmpty()) {
            server.first = QString::number(server.second);
        }
    }
    ActRuleUtils::UpdateCmbItem(m_cmbServer, list);
}

void EventFieldSet::InitSignal()
{
    // currentIndexChanged may be overloaded, so the int form has to be picked explicitly for the
    // connects below.
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_cmbSource, changed, this, &EventFieldSet::SlotUpdateSourceDepend);
    connect(m_cmbServer, changed, this, &EventFieldSet::SlotUpdateServerDepend);
    connect(m_cmbDevice, changed, this, &EventFieldSet::SlotUpdateDeviceDepend);
    // The camera field reports when its menu closes, so ticking several cameras runs the chain
    // once and not once for each tick.
    connect(m_camField, &BorvMultiSelectField::SigFloatMenuHide, this, &EventFieldSet::SlotUpdateDeviceDepend);
    connect(m_cmbEvent, changed, this, &EventFieldSet::SlotUpdateEventDepend);
    // Connected after the chain's own slots. Qt runs slots in the order of connection, so whoever
    // listens to SigEventChanged sees the dependent rows already updated.
    for (BorvComboBox *combo : {m_cmbSource, m_cmbServer, m_cmbDevice, m_cmbEvent, m_cmbDI, m_cmbIntercom}) {
        connect(combo, changed, this, &EventFieldSet::SigEventChanged);
    }
    connect(m_camField, &BorvMultiSelectField::SigFloatMenuHide, this, &EventFieldSet::SigEventChanged);
    connect(m_btnGetCommand, &QAbstractButton::clicked, this, &EventFieldSet::SlotShowExtCmdWin);
    connect(m_btnRefresh, &QAbstractButton::clicked, this, &EventFieldSet::SlotRefreshWebhookUrl);
    connect(m_btnCopy, &QAbstractButton::clicked, this, &EventFieldSet::SlotCopyWebhookUrl);
    if (m_mgr) {
        // The manager reports to every field set that is connected, so the slot has to find out
        // for itself whether this one was waiting.
        connect(m_mgr, &ActRulePageMgr::SigEnumRecAcsCtrlerDoorDone, this,
                &EventFieldSet::SlotEnumRecAcsCtrlerDoorDone);
    }
}

// ---- small helpers -------------------------------------------------------------------------------

void EventFieldSet::SetRowVisible(QWidget *label, QWidget *field, bool visible)
{
    label->setVisible(visible);
    field->setVisible(visible);
}

// Gives 0 both when nothing is chosen and when the chosen item's value is 0. Callers that must
// tell the two apart look at the index, as GetSource does.
int EventFieldSet::ChosenData(const BorvComboBox *combo) const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

bool EventFieldSet::IsCmsHostEditing() const
{
    // True only on a CMS host whose rule belongs to the host itself (id 0). Just then can the user
    // choose the server; a rule of another server is tied to that server.
    return CmsUtil::IsCmsHost() && (m_mgr ? m_mgr->GetAppCrvId() : 0) == 0;
}

int EventFieldSet::GetSource() const
{
    // Gives -1 for no choice, so that an empty source is not taken for a source whose value is 0.
    return m_cmbSource->currentIndex() < 0 ? -1 : m_cmbSource->currentData().toInt();
}

int EventFieldSet::GetServerId() const
{
    return ChosenData(m_cmbServer);
}

int EventFieldSet::GetEventId() const
{
    return ChosenData(m_cmbEvent);
}

QString EventFieldSet::GetDeviceLabelText() const
{
    return m_lblDevice->GetCompleteText();
}

// The camera source gives as many ids as are ticked, possibly none. The other sources give exactly
// one entry, which is 0 when no device is chosen, so an empty list can only mean that no camera is
// ticked.
QList<int> EventFieldSet::GetDeviceIdList() const
{
    if (GetSource() == ACTRULE_EVT_SRC_CAMERA) {
        return m_camField->GetSelectedModes();
    }
    return {ChosenData(m_cmbDevice)};
}

void EventFieldSet::AdjustSize()
{
    // The content goes first: the panel's own size is worked out from it and would otherwise use
    // the old height.
    m_content->adjustSize();
    adjustSize();
}

// ---- the vocabulary ------------------------------------------------------------------------------

EventFieldSet::Items EventFieldSet::SourceEvents(int source, bool group, bool peopleCounting, bool motion)
{
    using namespace EventFieldSetFile;
    Items list;
    auto add = [&list](StrTable::StringID id, int value) { list << qMakePair(S(id), value); };
    switch (source) {
        case ACTRULE_EVT_SRC_CAMERA:
            add(StrTable::notification_type_5, 5);
            add(StrTable::notification_type_6, 30);
            add(StrTable::action_rule_evt_di_active, 6);
            add(StrTable::action_rule_evt_di_inactive, 18);
            add(StrTable::notification_type_11, 7);
            add(StrTable::notification_type_10, 8);
            add(StrTable::notification_type_12, 16);
            add(StrTable::action_rule_evt_lv_analytics, 15);
            add(StrTable::notification_type_13, 17);
            add(StrTable::action_rule_connection_lost, 3);
            add(StrTable::action_rule_evt_conn_normal, 4);
            add(StrTable::log_ui_desc_msg_cam_enabled, 1);
            add(StrTable::log_ui_desc_msg_cam_disabled, 2);
            add(StrTable::action_rule_intercom_event, 29);
            break;
        case ACTRULE_EVT_SRC_EXTERNAL:
            // The values are the external event numbers themselves. Export stores them as the item
            // and not as the event id.
            for (int n = 1; n <= kExternalEvents; ++n) {
                list << qMakePair(S(StrTable::vtry_common_external_event) + QLatin1Char(' ') + QString::number(n), n);
            }
            break;
        case ACTRULE_EVT_SRC_DOOR:
            add(StrTable::notification_type_48, 9);
            add(StrTable::action_rule_access_denied, 10);
            add(StrTable::notification_type_50, 11);
            add(StrTable::notification_type_11, 12);
            break;
        case ACTRULE_EVT_SRC_ACS_CTRLER:
            add(StrTable::notification_type_52, 13);
            add(StrTable::action_rule_evt_case_open, 14);
            break;
        case ACTRULE_EVT_SRC_SERVER:
            add(StrTable::home_mode_enter_home_mode, 20);
            add(StrTable::home_mode_leave_home_mode, 21);
            break;
        case ACTRULE_EVT_SRC_IOMODULE:
            add(StrTable::action_rule_evt_di_active, 6);
            add(StrTable::action_rule_evt_di_inactive, 18);
            add(StrTable::action_rule_connection_lost, 3);
            add(StrTable::action_rule_evt_conn_normal, 4);
            break;
        case ACTRULE_EVT_SRC_POS:
            add(StrTable::notification_type_67, 23);
            // User-defined events follow directly after 23, so n from 1 to 5 gives the values 24
            // to 28.
            for (int n = 1; n <= 5; ++n) {
                list << qMakePair(S(StrTable::action_rule_evt_user_define) + QString::number(n), 23 + n);
            }
            break;
        case ACTRULE_EVT_SRC_SPEAKER:
            add(StrTable::action_rule_evt_speaker_enabled, 1);
            add(StrTable::action_rule_evt_speaker_disabled, 2);
            add(StrTable::action_rule_connection_lost, 3);
            add(StrTable::action_rule_evt_conn_normal, 4);
            break;
        case ACTRULE_EVT_SRC_QVA:
            // A group of tasks has a single event, 33. The task events below, including 31 for one
            // people counting task, do not apply to it.
            if (group) {
                add(StrTable::video_analytics_people_reach_limit, 33);
                break;
            }
            add(StrTable::notification_type_85, 22);
            if (peopleCounting) {
                add(StrTable::video_analytics_people_reach_limit, 31);
            } else if (motion) {
                add(StrTable::notification_type_11, 32);
            }
            add(StrTable::action_rule_evt_task_enabled, 1);
            add(StrTable::action_rule_evt_task_disabled, 2);
            break;
        default:
            break;
    }
    return list;
}

int EventFieldSet::FixedTrigType(int event, bool *unknown)
{
    using EventFieldSetFile::IsOneOf;
    if (unknown) {
        *unknown = false;
    }
    if (IsOneOf(event, {1, 2, 3, 4, 6, 18})) {
        return -1;
    }
    if (IsOneOf(event, {5, 7, 8, 15, 16, 17, 22, 31, 33})) {
        return 1;
    }
    // 29 is a known event that simply is one time, so it must not be flagged.
    if (event != 29 && unknown) {
        *unknown = true;
    }
    return 0;
}

// Sources for which a stored trigger type is taken over on import; for the others the value in the
// rule entry is ignored.
bool EventFieldSet::IsSupportCmbTrigType(int source)
{
    return EventFieldSetFile::IsOneOf(source, {ACTRULE_EVT_SRC_CAMERA, ACTRULE_EVT_SRC_IOMODULE,
                                               ACTRULE_EVT_SRC_SPEAKER, ACTRULE_EVT_SRC_QVA});
}

bool EventFieldSet::IsShowCmbDI(int source, int event)
{
    // The event number alone is not enough: 6 is also the sixth external event, which has no
    // digital input.
    return (event == 6 || event == 18) && (source == ACTRULE_EVT_SRC_CAMERA || source == ACTRULE_EVT_SRC_IOMODULE);
}

bool EventFieldSet::IsShowCmbIntercom(int source, int event)
{
    return event == 29 && source == ACTRULE_EVT_SRC_CAMERA;
}

QString EventFieldSet::BuildWebhookUrl(const QString &base, const QString &token)
{
    using namespace EventFieldSetFile;
    // Percent-encoded values: a token's "+", "/", "&" or "=" and the method's quotes reach the
    // server as they are.
    const QString method = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kIncomingMethod)));
    // A token "a+b=" becomes "a%2Bb%3D", and the quoted method becomes "%22Incoming%22".
    const QString value = QString::fromLatin1(QUrl::toPercentEncoding(token));
    // Both values go in with one call, which replaces the markers in a single pass. The percent
    // signs that the encoding produced are therefore not read as further markers.
    return base + QString::fromLatin1(kIncomingPath).arg(method, value);
}

// ---- the chain -----------------------------------------------------------------------------------

void EventFieldSet::SlotUpdateSourceDepend()
{
    // True means the door or controller list has to be loaded first. The second phase is then left
    // to SlotEnumRecAcsCtrlerDoorDone, because events and items depend on a device that is not
    // known yet.
    if (UpdateCmbDevice()) {
        // Set before the request, so that a report arriving while the call is still running is
        // recognised as this field set's own.
        m_doorWait = true;
        if (m_mgr) {
            m_mgr->EnumRecAcsCtrlerDoor(GetServerId());
        }
        AdjustSize();
        return;
    }
    SlotUpdateSourceDependPhase2();
}

void EventFieldSet::SlotUpdateServerDepend()
{
    // Comes first, because it may put the combo back to its first server, and the lists must be
    // loaded for the server that is finally chosen.
    CheckCmbServerValid(false);
    SlotUpdateSourceDepend();
}

// The order matters. The event list needs the device, the item rows and the tip need the event,
// and the trigger type needs both. Server visibility comes before the webhook step, since
// RequestToken reads from that row whether to pass the chosen server.
void EventFieldSet::SlotUpdateSourceDependPhase2()
{
    UpdateCmbServerVisible();
    UpdateCmbEvent();
    UpdateCmbAcapApp();
    UpdateCmbDIContent();
    UpdateCmbDIVisble();
    UpdateCmbIntercomContent();
    UpdateCmbIntercomVisble();
    UpdateCmbAcsRule();
    UpdateLaTipVisble();
    UpdateCmbTrigType();
    UpdateBtnGetCommand();
    UpdateWebhookUrlField();
    AdjustSize();
}

// The device has changed but source and server have not, so the server row, the command row and
// the webhook area are left alone.
void EventFieldSet::SlotUpdateDeviceDepend()
{
    UpdateCmbEvent();
    UpdateCmbAcapApp();
    UpdateCmbDIContent();
    UpdateCmbDIVisble();
    UpdateCmbIntercomContent();
    UpdateCmbIntercomVisble();
    UpdateCmbAcsRule();
    UpdateLaTipVisble();
    UpdateCmbTrigType();
    AdjustSize();
}

// The digital input and intercom lists depend on the device and not on the event, so just their
// visibility is updated here. The application and access rule lists are filled when their event is
// chosen, so their full update runs.
void EventFieldSet::SlotUpdateEventDepend()
{
    UpdateCmbDIVisble();
    UpdateCmbAcapApp();
    UpdateLaTipVisble();
    UpdateCmbTrigType();
    UpdateCmbIntercomVisble();
    UpdateCmbAcsRule();
    AdjustSize();
}

// Connected by UpdateCmbDevice when the server's cameras were not loaded yet. Runs the chain again
// now that they are.
void EventFieldSet::SlotEnumRecCamCapDone()
{
    if (m_mgr && m_mgr->IsCrvCamLoaded(GetServerId())) {
        SlotUpdateServerDepend();
    }
    emit SigUpdateCmbCamCapDone();
    if (m_mgr) {
        // Good for one report only. If it stayed connected, a later report would refill the camera
        // field and drop what the user had ticked.
        disconnect(m_mgr, &ActRulePageMgr::SigEnumRecCamCapDone, this, &EventFieldSet::SlotEnumRecCamCapDone);
    }
}

void EventFieldSet::SlotEnumRecAcsCtrlerDoorDone()
{
    // An import that was waiting for this report is finished first: the rule's stored choices are
    // put back instead of the first device being chosen.
    if (m_importPending) {
        m_importPending = false;
        m_doorWait = false;
        {
            BorvSignalBlocker device(m_cmbDevice);
            BorvSignalBlocker event(m_cmbEvent);
            // The result is ignored on purpose of the flow: if the capabilities are still missing,
            // the list stays empty and no second request is sent, so a failing server cannot cause
            // an endless round of requests.
            UpdateCmbDevice();
            // No entry is passed. Only the door and access controller sources wait here, and these
            // have neither a selectable trigger type nor a webhook token to restore.
            RestoreFromDevice(m_pendingDevId, m_pendingCamList, m_pendingEvtId, m_pendingItem, nullptr);
        }
        // Import skipped its commit while waiting, so it is made up for here; without it the
        // imported rule would count as changed.
        CommitChange();
        ValidateSelection();
        AdjustSize();
        return;
    }
    // The report reaches every panel; one that did not ask keeps its choices.
    if (!m_doorWait) {
        return;
    }
    m_doorWait = false;
    {
        BorvSignalBlocker device(m_cmbDevice);
        UpdateCmbDevice();
        // Setting index 0 on an empty combo would select nothing, so an empty list is left as it
        // is.
        if (m_cmbDevice->count() > 0) {
            m_cmbDevice->setCurrentIndex(0);
        }
    }
    SlotUpdateSourceDependPhase2();
}

// Refills the device list for the chosen source and server and shows the fitting field. Returns
// true only when the caller must request the door and controller lists and wait. Missing camera
// data returns false, because that path makes its own request and resumes through
// SlotEnumRecCamCapDone.
bool EventFieldSet::UpdateCmbDevice()
{
    using namespace EventFieldSetFile;
    BorvSignalBlocker deviceBlock(m_cmbDevice);
    BorvSignalBlocker camBlock(m_camField);
    const int source = GetSource();
    const int server = GetServerId();
    bool needDoors = false;
    if (source == ACTRULE_EVT_SRC_CAMERA) {
        if (m_mgr && !m_mgr->IsCrvCamLoaded(server)) {
            // The unique connection matters because this branch can run several times before the
            // report arrives; the slot would otherwise run once for each pass.
            connect(m_mgr, &ActRulePageMgr::SigEnumRecCamCapDone, this, &EventFieldSet::SlotEnumRecCamCapDone,
                    Qt::UniqueConnection);
            m_mgr->EnumRecCamCap(server);
            return false;
        }
        const Items cams = m_mgr ? m_mgr->GetCamNameIdList(server, ACTRULE_PAGE_EVENT) : Items{};
        m_camField->ClearModes();
        if (cams.isEmpty()) {
            m_camField->SetInvalidTip(S(StrTable::extlang_fieldblank));
            m_camField->SetEmptyText(S(StrTable::action_rule_no_avaliable_device));
        } else {
            m_camField->MenuAddModeAll(StrTable::vtry_common_common_all_cameras);
            m_camField->MenuAddModeNone(StrTable::vtry_common_common_none);
            m_camField->MenuAddSeparator();
            for (const auto &cam : cams) {
                // The camera id serves as the mode value, which is why GetSelectedModes can be
                // used directly as a list of device ids.
                m_camField->MenuAddMode(cam.second, cam.first);
            }
            m_camField->SetInvalidTip(S(StrTable::camera_batch_must_sel_cam_to_add));
            m_camField->SetEmptyText(QString());
        }
        m_camField->Setup();
        m_camField->Reset();
        m_camField->ValidateValue();
    } else {
        Items list;
        switch (source) {
            case ACTRULE_EVT_SRC_DOOR:
                if (m_mgr && m_mgr->HasDoorCap(server)) {
                    list = m_mgr->GetDoorNameIdList(server);
                } else {
                    // Without a manager there is nobody to ask, so nothing is waited for and the
                    // list stays empty.
                    needDoors = m_mgr != nullptr;
                }
                break;
            case ACTRULE_EVT_SRC_ACS_CTRLER:
                if (m_mgr && m_mgr->HasAcsCtrlerCap(server)) {
                    list = m_mgr->GetAcsCtrlerNameIdList(server);
                } else {
                    needDoors = m_mgr != nullptr;
                }
                break;
            case ACTRULE_EVT_SRC_IOMODULE:
                list = m_mgr ? m_mgr->GetIOModuleNameIdList(server, ACTRULE_PAGE_EVENT) : Items{};
                break;
            case ACTRULE_EVT_SRC_POS:
                list = m_mgr ? m_mgr->GetPosNameIdList(server) : Items{};
                break;
            case ACTRULE_EVT_SRC_SPEAKER:
                list = m_mgr ? m_mgr->GetIpSpeakerNameIdList(m_mgr->GetAppCrvId(), server, ACTRULE_PAGE_EVENT)
                             : Items{};
                break;
            case ACTRULE_EVT_SRC_QVA:
                list = m_mgr ? m_mgr->GetQvaNameIdList() : Items{};
                break;
            default:
                break;
        }
        ActRuleUtils::UpdateCmb(m_cmbDevice, list, false, true);
        if (source == ACTRULE_EVT_SRC_QVA && m_mgr) {
            for (const auto &group : m_mgr->GetQvaGrpNameIdList()) {
                m_cmbDevice->addItem(group.first, group.second);
                // Marks the item as a group. UpdateCmbEvent reads this role to offer the group
                // event in place of the task events.
                m_cmbDevice->setItemData(m_cmbDevice->count() - 1, true, kGroupRole);
            }
            // Groups alone make a legal list too (the first item added to an empty combo is
            // already current).
            if (m_cmbDevice->count() > 0) {
                if (m_cmbDevice->currentIndex() < 0) {
                    m_cmbDevice->setCurrentIndex(0);
                }
                m_cmbDevice->SetLegal(true);
                m_cmbDevice->setEnabled(true);
            }
        }
    }
    m_lblDevice->setText(LoadStrColon(source == ACTRULE_EVT_SRC_QVA ? StrTable::video_analytics_task
                                                                      : StrTable::menu_menu_device));
    // These sources have no device to choose. The hidden row also keeps IsLocked from demanding
    // one.
    const bool rowHidden = IsOneOf(source, {ACTRULE_EVT_SRC_EXTERNAL, ACTRULE_EVT_SRC_SERVER, ACTRULE_EVT_SRC_WEBHOOK});
    m_lblDevice->setVisible(!rowHidden);
    m_cmbDevice->setVisible(!rowHidden && source != ACTRULE_EVT_SRC_CAMERA);
    m_camField->setVisible(!rowHidden && source == ACTRULE_EVT_SRC_CAMERA);
    return needDoors;
}

// Rebuilds the events for the current source and device. Signals are blocked, so the callers must
// update the dependent rows themselves, as the chain methods do right after this call.
void EventFieldSet::UpdateCmbEvent()
{
    BorvSignalBlocker block(m_cmbEvent);
    const int server = GetServerId();
    const int source = GetSource();
    const int device = ChosenData(m_cmbDevice);
    const bool group = m_cmbDevice->currentIndex() >= 0 && m_cmbDevice->currentData(kGroupRole).toBool();
    Items list = SourceEvents(source, group, m_mgr && m_mgr->IsQvaPeopleCounting(device),
                              m_mgr && m_mgr->IsQvaMd(device));
    switch (source) {
        case ACTRULE_EVT_SRC_CAMERA:
            // Capabilities can only be read once the server's cameras are loaded; until then the
            // full camera list is shown.
            if (m_mgr && m_mgr->IsCrvCamLoaded(server)) {
                FilterCamEvent(list);
            }
            // The last argument tells whether there is a device to go with the events: for cameras
            // at least one must be ticked, for the other device sources the combo must be legal.
            ActRuleUtils::UpdateCmb(m_cmbEvent, list, true, !GetDeviceIdList().isEmpty());
            break;
        case ACTRULE_EVT_SRC_EXTERNAL:
        case ACTRULE_EVT_SRC_SERVER:
            ActRuleUtils::UpdateCmb(m_cmbEvent, list, false, true);
            break;
        default:
            ActRuleUtils::UpdateCmb(m_cmbEvent, list, true, m_cmbDevice->IsLegal());
            break;
    }
    SetRowVisible(m_lblEvent, m_cmbEvent, source != ACTRULE_EVT_SRC_WEBHOOK);
}

// Leaves only events that every ticked camera supports. If camera A has inputs but no tampering
// capability and camera B the reverse, then 6, 18 and 7 all disappear, because each camera removes
// what it lacks from the same list.
void EventFieldSet::FilterCamEvent(Items &list) const
{
    using namespace EventFieldSetFile;
    const int server = GetServerId();
    static const char *const kMembers[] = {"DINum",    "TDCap",       "ADCap",   "PDCap",
                                           "PDDepend", "application", "AppList", "deviceType"};
    for (int camId : GetDeviceIdList()) {
        Json::Value cap;
        bool complete = m_mgr && m_mgr->GetCamCap(server, camId, cap) && cap.isObject();
        // All members are required up front. A missing DINum would otherwise be read as its
        // default 0 and remove the digital input events as if the camera had no inputs.
        for (const char *member : kMembers) {
            complete = complete && cap.isMember(member);
        }
        if (!complete) {
            EVT_LOG(LOG_LEVEL_ERROR, "Failed to parse cam cap, CrvId:%d, CamId:%d", server, camId);
            // Stops at the first camera with incomplete data; what the earlier cameras removed
            // stays removed.
            return;
        }
        bool hasVmd = false;
        bool hasOther = false;
        const Json::Value &apps = VTRYJson::MemberOrNull(cap, "AppList");
        // Apps count only if the camera supports them at all and lists some. VMD apps stand for
        // event 30 and the others for event 17, so one camera may offer both.
        if (JsonIn(cap, "application", false) && apps.isArray() && !apps.empty()) {
            for (const Json::Value &app : apps) {
                if (IsApplicationVMD(app)) {
                    hasVmd = true;
                } else {
                    hasOther = true;
                }
            }
        }
        if (JsonIn(cap, "DINum", 0) == 0) {
            RemoveEvent(list, 6);
            RemoveEvent(list, 18);
        }
        if (JsonIn(cap, "TDCap", 0) == 0) {
            RemoveEvent(list, 7);
        }
        if (JsonIn(cap, "ADCap", 0) == 0) {
            RemoveEvent(list, 8);
        }
        // Event 16 needs the capability itself and also a PDDepend of 0.
        if (JsonIn(cap, "PDCap", 0) == 0 || JsonIn(cap, "PDDepend", 0) != 0) {
            RemoveEvent(list, 16);
        }
        if (!hasVmd) {
            RemoveEvent(list, 30);
        }
        if (!hasOther) {
            RemoveEvent(list, 17);
        }
        if (JsonIn(cap, "deviceType", 1) != kIntercomDeviceType) {
            RemoveEvent(list, 29);
        }
    }
}

// Sets the trigger type the event dictates, or opens the combo for the user. A camera with event 6
// leaves it open, the same camera with event 7 fixes it to constant, and a door event is always
// one time.
void EventFieldSet::UpdateCmbTrigType()
{
    using namespace EventFieldSetFile;
    const QList<int> devices = GetDeviceIdList();
    const int source = GetSource();
    const int event = GetEventId();
    // The device list is empty only for cameras; the other sources report a missing device as 0 in
    // the first place.
    const bool noDevice = source == ACTRULE_EVT_SRC_CAMERA ? devices.isEmpty() : (devices.value(0, 0) == 0);
    int fixed = 0;
    if (noDevice ||
        IsOneOf(source, {ACTRULE_EVT_SRC_EXTERNAL, ACTRULE_EVT_SRC_DOOR, ACTRULE_EVT_SRC_ACS_CTRLER,
                         ACTRULE_EVT_SRC_POS, ACTRULE_EVT_SRC_WEBHOOK}) ||
        event == 0 || event == 29) {
        fixed = 0;
    } else {
        bool unknown = false;
        fixed = FixedTrigType(event, &unknown);
        if (unknown) {
            EVT_LOG(LOG_LEVEL_ERROR, "Unknow case. Set default.");
        }
    }
    // -1 leaves the current choice as it is and only opens the combo.
    if (fixed < 0) {
        m_cmbTrigType->setEnabled(true);
        return;
    }
    m_cmbTrigType->SelectByData(fixed, 0);
    // Being disabled also tells RestoreFromDevice that a stored trigger type must not replace the
    // fixed one.
    m_cmbTrigType->setEnabled(false);
}

void EventFieldSet::UpdateCmbServerVisible()
{
    const int source = GetSource();
    // Home mode events and video analytics tasks are not chosen by server, so the row is hidden
    // even on a CMS host.
    SetRowVisible(m_lblServer, m_cmbServer,
                  IsCmsHostEditing() && source != ACTRULE_EVT_SRC_SERVER && source != ACTRULE_EVT_SRC_QVA);
}

// Reports a chosen server that is not in normal state. Server 0, the host, is never checked.
void EventFieldSet::CheckCmbServerValid(bool importing)
{
    const int server = GetServerId();
    BorvServerList *servers = GlobalStore::GetServerList();
    if (server == 0 || !servers || servers->IsRecServNormal(server)) {
        return;
    }
    if (m_mgr) {
        m_mgr->ShowServDisconnectMsg(servers->GetServName(server, true, true));
    }
    // During an import the choice stays, so that opening a rule does not silently move it to
    // another server. Otherwise the combo falls back to its first entry, with signals blocked
    // because this runs inside the combo's own change slot.
    if (!importing && m_cmbServer->count() > 0) {
        BorvSignalBlocker block(m_cmbServer);
        m_cmbServer->setCurrentIndex(0);
    }
}

// ---- item rows -----------------------------------------------------------------------------------

void EventFieldSet::UpdateCmbDIContent()
{
    BorvSignalBlocker block(m_cmbDI);
    const int source = GetSource();
    const int server = GetServerId();
    const QString all = EventFieldSetFile::S(StrTable::vtry_common_common_all);
    Items list;
    if (source == ACTRULE_EVT_SRC_IOMODULE) {
        Json::Value cap;
        if (m_mgr && m_mgr->GetIOModuleCap(server, GetDeviceIdList().value(0, 0), cap)) {
            list << qMakePair(all, -1);
            const Json::Value &ports = VTRYJson::MemberOrNull(cap, "io_list");
            if (ports.isArray()) {
                for (const Json::Value &port : ports) {
                    if (port.isObject() && JsonIn(port, "io_type", 0) == 3) {
                        // Item values are the port index plus one: a port with idx 0 is stored as
                        // 1.
                        list << qMakePair(QString::fromStdString(JsonIn(port, "name", "")),
                                          JsonIn(port, "idx", 0) + 1);
                    }
                }
            }
        }
        ActRuleUtils::UpdateCmb(m_cmbDI, list, true, m_cmbDevice->IsLegal());
        return;
    }
    if (source != ACTRULE_EVT_SRC_CAMERA) {
        ActRuleUtils::UpdateCmb(m_cmbDI, list, true, m_cmbDevice->IsLegal());
        return;
    }
    const QList<int> cams = GetDeviceIdList();
    const int appCrv = m_mgr ? m_mgr->GetAppCrvId() : 0;
    // The rule's own server wins over the one in the combo, which has a say only when the rule
    // belongs to the host.
    const int lookupCrv = appCrv != 0 ? appCrv : server;
    BorvSrcList *srcList = GlobalStore::GetSrcList();
    auto inputsOf = [&](int camId) {
        QList<IOPortDevInfo> inputs;
        if (!srcList) {
            return inputs;
        }
        // The camera id goes in the second argument for the host and in the third for another
        // server.
        const BorvDevInfo info = lookupCrv == 0 ? srcList->GetCamInfo(0, camId, 0, 0)
                                                : srcList->GetCamInfo(lookupCrv, 0, camId, 0);
        for (const IOPortDevInfo &port : info.ioPorts) {
            if (port.ioType == 3) {
                inputs << port;
            }
        }
        return inputs;
    };
    // -1 means that no camera has been counted yet. If no capability can be read it stays -1 and
    // the loop below adds nothing.
    int smallest = -1;
    bool firstPassed = false;
    for (int camId : cams) {
        Json::Value cap;
        if (!m_mgr || !m_mgr->GetCamCap(server, camId, cap)) {
            continue;
        }
        const bool passes = JsonIn(cap, "DINum", 0) > 0 && JsonIn(cap, "multiDI", false);
        // A camera without several selectable inputs counts as 0, which brings the common number
        // down to 0 and leaves "all" as the only entry.
        const int count = passes ? inputsOf(camId).size() : 0;
        if (camId == cams.value(0)) {
            firstPassed = passes;
        }
        // Several cameras can share only inputs that each of them has: with 4 and 2 inputs the
        // list is all, 1 and 2.
        smallest = smallest < 0 ? count : qMin(smallest, count);
    }
    list << qMakePair(all, -1);
    if (cams.size() <= 1) {
        if (firstPassed) {
            int n = 0;
            for (const IOPortDevInfo &port : inputsOf(cams.value(0))) {
                // The value is the position among the camera's input ports, so other kinds of port
                // in between are not counted.
                list << qMakePair(port.name, ++n);
            }
        }
    } else {
        // Port names belong to one camera, so with several cameras the entries are numbered
        // instead.
        const QString pattern = EventFieldSetFile::S(StrTable::action_rule_di);
        for (int n = 1; n <= smallest; ++n) {
            list << qMakePair(pattern.arg(n), n);
        }
    }
    ActRuleUtils::UpdateCmb(m_cmbDI, list, true, !cams.isEmpty());
}

void EventFieldSet::UpdateCmbDIVisble()
{
    const bool show = IsShowCmbDI(GetSource(), GetEventId());
    if (!show) {
        // Blocked because this combo is connected to SigEventChanged, and resetting a hidden row
        // is not a change made by the user.
        BorvSignalBlocker block(m_cmbDI);
        m_cmbDI->Reset();
    }
    SetRowVisible(m_lblDI, m_cmbDI, show);
}

void EventFieldSet::UpdateCmbIntercomContent()
{
    using EventFieldSetFile::S;
    BorvSignalBlocker block(m_cmbIntercom);
    const int source = GetSource();
    const int server = GetServerId();
    bool rex = false;
    if (source == ACTRULE_EVT_SRC_CAMERA) {
        // Starts as true and falls as soon as one camera's capability cannot be read, so a single
        // unreadable camera takes the entry with value 2 out for all.
        rex = true;
        for (int camId : GetDeviceIdList()) {
            Json::Value cap;
            rex = rex && m_mgr && m_mgr->GetCamCap(server, camId, cap);
        }
    } else if (source == ACTRULE_EVT_SRC_IOMODULE) {
        Json::Value cap;
        rex = m_mgr && m_mgr->GetIOModuleCap(server, GetDeviceIdList().value(0, 0), cap);
    }
    Items list;
    list << qMakePair(S(StrTable::vtry_common_common_all), -1)
         << qMakePair(S(StrTable::action_rule_intercom_doorbell), 1);
    if (rex) {
        list << qMakePair(S(StrTable::action_rule_intercom_rex), 2);
    }
    // The entries are not in the order of their values (5, 3, 4). The values are what a rule
    // stores, so the display order can change but the numbers cannot.
    list << qMakePair(S(StrTable::action_rule_intercom_door_access), 5)
         << qMakePair(S(StrTable::action_rule_intercom_door_lock), 3)
         << qMakePair(S(StrTable::action_rule_intercom_door_unlock), 4);
    if (source == ACTRULE_EVT_SRC_CAMERA) {
        ActRuleUtils::UpdateCmb(m_cmbIntercom, list, true, !GetDeviceIdList().isEmpty());
    } else {
        ActRuleUtils::UpdateCmb(m_cmbIntercom, list, true, m_cmbDevice->IsLegal());
    }
}

void EventFieldSet::UpdateCmbIntercomVisble()
{
    const bool show = IsShowCmbIntercom(GetSource(), GetEventId());
    if (!show) {
        BorvSignalBlocker block(m_cmbIntercom);
        m_cmbIntercom->Reset();
    }
    SetRowVisible(m_lblIntercom, m_cmbIntercom, show);
}

// Offers the applications that all ticked cameras have in common, for event 17 only. The first
// camera supplies the list, and each further camera strikes out what it does not have.
void EventFieldSet::UpdateCmbAcapApp()
{
    const bool applies = GetSource() == ACTRULE_EVT_SRC_CAMERA && GetEventId() == 17;
    if (applies) {
        const int server = GetServerId();
        const QString all = EventFieldSetFile::S(StrTable::vtry_common_common_all);
        Items result;
        bool first = true;
        for (int camId : GetDeviceIdList()) {
            Json::Value cap;
            if (!m_mgr || !m_mgr->GetCamCap(server, camId, cap)) {
                continue;
            }
            Items own;
            // Each camera's list begins with "all", so that entry always survives the comparison.
            own << qMakePair(all, -1);
            const Json::Value &apps = VTRYJson::MemberOrNull(cap, "AppList");
            if (apps.isArray()) {
                for (const Json::Value &app : apps) {
                    if (!app.isObject() || IsApplicationVMD(app) || !JsonIn(app, "asEvent", false)) {
                        // VMD apps are left out here because they have an event of their own, 30.
                        continue;
                    }
                    own << qMakePair(QString::fromStdString(JsonIn(app, "application", "")), JsonIn(app, "idx", 0) + 1);
                }
            }
            if (first) {
                result = own;
                first = false;
                continue;
            }
            for (int i = result.size() - 1; i >= 0; --i) {
                // Compared by name, since the same application can have a different index on each
                // camera. The value that remains is the one from the first camera.
                const bool found = std::any_of(own.begin(), own.end(),
                                               [&](const QPair<QString, int> &p) { return p.first == result[i].first; });
                if (!found) {
                    result.removeAt(i);
                }
            }
        }
        // Empty only when no camera's capability could be read; the combo then keeps its previous
        // content.
        if (!result.isEmpty()) {
            BorvSignalBlocker block(m_cmbApp);
            ActRuleUtils::UpdateCmb(m_cmbApp, result, false, true);
            m_cmbApp->setEnabled(true);
        }
    }
    SetRowVisible(m_lblApp, m_cmbApp, applies);
}

void EventFieldSet::UpdateCmbAcsRule()
{
    // Only event 9 of a door can be narrowed down to an access rule; -1 stands for all rules.
    const bool applies = GetSource() == ACTRULE_EVT_SRC_DOOR && GetEventId() == 9;
    if (applies) {
        Items list;
        list << qMakePair(EventFieldSetFile::S(StrTable::vtry_common_common_all), -1);
        if (m_mgr) {
            list << m_mgr->GetAcsRuleNameIdList(GetServerId());
        }
        BorvSignalBlocker block(m_cmbAcsRule);
        ActRuleUtils::UpdateCmb(m_cmbAcsRule, list, false, true);
    }
    SetRowVisible(m_lblAcsRule, m_cmbAcsRule, applies);
}

// ---- webhook URL, external command, tip ---------------------------------------------------------

void EventFieldSet::UpdateWebhookUrlField()
{
    const bool webhook = GetSource() == ACTRULE_EVT_SRC_WEBHOOK;
    if (webhook) {
        // A token is requested just when none is held. With one at hand the URL is merely built
        // again, because the chosen server, and with it the address, may have changed.
        if (m_webhookToken.isEmpty()) {
            RequestToken();
        } else {
            m_urlField->setText(TokenToUrl());
        }
    }
    m_linkArea->setVisible(webhook);
}

QString EventFieldSet::TokenToUrl() const
{
    const int appCrv = m_mgr ? m_mgr->GetAppCrvId() : 0;
    // On a CMS host editing its own rules the URL points to the chosen server, otherwise to the
    // server the rule belongs to.
    const int server = IsCmsHostEditing() ? GetServerId() : appCrv;
    return BuildWebhookUrl(WebApiUtils::GetSchemeIpRootPath(server), m_webhookToken);
}

void EventFieldSet::RequestToken()
{
    // One request at a time: further clicks on refresh are dropped until the callback clears the
    // flag.
    if (!m_mgr || m_tokenPending) {
        return;
    }
    // Set before the call, so that a reply delivered during the call still finds the flag set and
    // can clear it.
    m_tokenPending = true;
    // The server is passed only while its row is shown. isVisibleTo ignores whether the page
    // itself is on screen, so this also holds on a page that is not being shown.
    m_mgr->GetRefreshWebhookToken(this, m_lblServer->isVisibleTo(this) ? GetServerId() : 0);
}

void EventFieldSet::SlotRefreshWebhookUrl()
{
    RequestToken();
}

void EventFieldSet::GetRefreshTokenCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    // Cleared before anything is checked, so a failed reply does not block the next refresh.
    m_tokenPending = false;
    const std::string token = ok ? JsonIn(data, "token", "") : std::string();
    // An empty or oversized token is no token: the one held stays.
    if (token.empty() || token.size() > size_t(EventFieldSetFile::kMaxTokenBytes)) {
        EVT_LOG(LOG_LEVEL_NOTICE, "Failed to get refresh token");
        return;
    }
    // From here on Export writes the new token, and the URL is built from it. The URL field counts
    // towards IsDirty.
    m_webhookToken = QString::fromStdString(token);
    m_urlField->setText(TokenToUrl());
}

void EventFieldSet::SlotCopyWebhookUrl()
{
    // The copied text is also selected, which shows the user what went to the clipboard.
    m_urlField->setFocus();
    m_urlField->selectAll();
    if (QClipboard *clipboard = QApplication::clipboard()) {
        clipboard->setText(m_urlField->toPlainText());
    }
    emit SigTextCopyDone();
}

void EventFieldSet::UpdateBtnGetCommand()
{
    const bool external = GetSource() == ACTRULE_EVT_SRC_EXTERNAL;
    m_commandRow->setVisible(external);
}

void EventFieldSet::SlotShowExtCmdWin()
{
    const int appCrv = m_mgr ? m_mgr->GetAppCrvId() : 0;
    // A rule that belongs to another server takes that server; otherwise the one in the combo
    // counts.
    const int server = CmsUtil::IsCmsHost() && appCrv != 0 ? appCrv : GetServerId();
    // The button is shown for the external source only, so the event id here is the external event
    // number from 1 to 10.
    auto *win = new BorvExtDevCmdWin(GetEventId());
    OpenModalWin(this, win);
    win->UpdateContent(server);
}

void EventFieldSet::UpdateLaTipVisble()
{
    m_laTip->setVisible(GetSource() == ACTRULE_EVT_SRC_CAMERA && GetEventId() == 15);
}

// ---- action page -------------------------------------------------------------------------------

void EventFieldSet::UpdateSourceFromActChanged()
{
    const int index = m_cmbSource->findData(int(ACTRULE_EVT_SRC_SERVER));
    if (m_mgr && m_mgr->HasHomeModeAct()) {
        if (index >= 0) {
            // Not blocked: if the server source was the chosen one, Qt moves to another entry and
            // the chain has to refill all rows for it.
            m_cmbSource->removeItem(index);
        }
    } else if (index < 0) {
        // Appending leaves the user's choice where it is, so nothing needs updating and the
        // signals are held back.
        BorvSignalBlocker block(m_cmbSource);
        m_cmbSource->addItem(EventFieldSetFile::S(StrTable::common_displayname), int(ACTRULE_EVT_SRC_SERVER));
    }
}

// ---- export, import, state ---------------------------------------------------------------------

Json::Value EventFieldSet::Export() const
{
    Json::Value out(Json::objectValue);
    const int source = GetSource();
    out["id"] = m_storedId;
    out["evtSrc"] = ChosenData(m_cmbSource);
    // Tests whether the row was hidden explicitly, not whether it is on screen. A field set on a
    // wizard step that is not shown would otherwise lose its server.
    out["evtCrvId"] = m_lblServer->isVisibleTo(const_cast<EventFieldSet *>(this)) ? GetServerId() : 0;
    out["evtDevId"] = (source == ACTRULE_EVT_SRC_EXTERNAL || source == ACTRULE_EVT_SRC_WEBHOOK)
                          ? -1
                          : ChosenData(m_cmbDevice);
    out["evtDevIds"] = m_camField->GetSelectedModesNumStr().toStdString();
    const int event = GetEventId();
    // An external device has no event id of its own: external event 3 is written as evtId -1 with
    // evtItem 3, and Import reads the number back from the item. A webhook has neither and gets 0.
    out["evtId"] = source == ACTRULE_EVT_SRC_EXTERNAL ? -1 : source == ACTRULE_EVT_SRC_WEBHOOK ? 0 : event;
    out["evtWebhookToken"] = source == ACTRULE_EVT_SRC_WEBHOOK ? m_webhookToken.toStdString() : std::string();
    // Tested before the event numbers, because external events 6 and 9 would otherwise be taken
    // for a digital input or an access rule. Events outside these branches write no evtItem.
    if (source == ACTRULE_EVT_SRC_EXTERNAL) {
        out["evtItem"] = event;
    } else if (event == 6 || event == 18) {
        out["evtItem"] = ChosenData(m_cmbDI);
    } else if (event == 17) {
        out["evtItem"] = ChosenData(m_cmbApp);
    } else if (event == 29) {
        out["evtItem"] = ChosenData(m_cmbIntercom);
    } else if (event == 9) {
        out["evtItem"] = ChosenData(m_cmbAcsRule);
    }
    out["evtTrig"] = ChosenData(m_cmbTrigType);
    return out;
}

// Fills the rows from a rule entry and returns true when the rule's server is not the host and is
// not in normal state. Everything is set in a fixed order with signals blocked; the normal chain
// would choose default values in between.
bool EventFieldSet::Import(const Json::Value &entry)
{
    BorvServerList *servers = GlobalStore::GetServerList();
    const int crvId = JsonIn(entry, "evtCrvId", 0);
    const bool disconnected = crvId != 0 && servers && !servers->IsRecServNormal(crvId);
    {
        BorvSignalBlocker source(m_cmbSource);
        BorvSignalBlocker server(m_cmbServer);
        BorvSignalBlocker device(m_cmbDevice);
        BorvSignalBlocker cams(m_camField);
        BorvSignalBlocker event(m_cmbEvent);
        m_storedId = JsonIn(entry, "id", -1);
        const int src = JsonIn(entry, "evtSrc", 0);
        if (m_cmbSource->findData(src) >= 0) {
            m_cmbSource->SelectByData(src, -1);
        } else {
            // A source that is no longer offered leaves the combo without a choice, instead of
            // showing a different source under the rule's name.
            m_cmbSource->setCurrentIndex(-1);
        }
        if (m_cmbServer->findData(crvId) >= 0) {
            m_cmbServer->SelectByData(crvId, -1);
        } else {
            m_cmbServer->setCurrentIndex(-1);
        }
        CheckCmbServerValid(true);
        UpdateCmbServerVisible();
        const int devId = JsonIn(entry, "evtDevId", 0);
        const QString devIds = QString::fromStdString(JsonIn(entry, "evtDevIds", ""));
        const int evtId = JsonIn(entry, "evtId", 0);
        // If a camera's intercom event has no stored item, -1 selects "all"; the default elsewhere
        // is 0.
        const int item = JsonIn(entry, "evtItem", src == ACTRULE_EVT_SRC_CAMERA && evtId == 29 ? -1 : 0);
        if (UpdateCmbDevice()) {
            // The door list is not there yet, so the stored choices are kept until the manager
            // reports. Until then ValidateSelection does nothing.
            m_pendingDevId = devId;
            m_pendingCamList = devIds;
            m_pendingEvtId = evtId;
            m_pendingItem = JsonIn(entry, "evtItem", evtId == 9 ? -1 : 0);
            m_importPending = true;
            if (m_mgr) {
                m_mgr->EnumRecAcsCtrlerDoor(GetServerId());
            }
        } else {
            RestoreFromDevice(devId, devIds, evtId, item, &entry);
            // Makes the imported values the new starting point, so that the rule does not count as
            // changed.
            CommitChange();
        }
    }
    UpdateTitleStatus(entry);
    AdjustSize();
    return disconnected;
}

// Puts back the stored choices from the device down. Each list is rebuilt before its value is
// selected, because the lists depend on the choice above them and a value can only be selected
// once it is listed.
void EventFieldSet::RestoreFromDevice(int devId, const QString &devIds, int evtId, int item, const Json::Value *entry)
{
    const int source = GetSource();
    m_cmbDevice->SelectByData(devId, m_cmbDevice->currentIndex());
    if (source == ACTRULE_EVT_SRC_CAMERA) {
        m_camField->SetMode(devIds);
        m_camField->ValidateValue();
    }
    UpdateCmbEvent();
    // The counterpart of Export: for the external source the event number was stored as the item.
    const int eventValue = source == ACTRULE_EVT_SRC_EXTERNAL ? item : evtId;
    // An event the device no longer offers is skipped, and the combo keeps the choice
    // UpdateCmbEvent left it with.
    if (m_cmbEvent->findData(eventValue) >= 0) {
        m_cmbEvent->SelectByData(eventValue, -1);
    }
    UpdateCmbDIContent();
    UpdateCmbDIVisble();
    UpdateCmbAcapApp();
    UpdateCmbIntercomContent();
    UpdateCmbIntercomVisble();
    UpdateCmbAcsRule();
    const int event = GetEventId();
    BorvComboBox *itemRow = nullptr;
    // External event numbers overlap with real event ids, so this source must not reach the item
    // rows.
    if (source != ACTRULE_EVT_SRC_EXTERNAL) {
        if (event == 6 || event == 18) {
            itemRow = m_cmbDI;
        } else if (event == 17) {
            itemRow = m_cmbApp;
        } else if (event == 29) {
            itemRow = m_cmbIntercom;
        } else if (event == 9) {
            itemRow = m_cmbAcsRule;
        }
    }
    if (itemRow) {
        BorvSignalBlocker block(itemRow);
        // An item that is no longer listed falls back to the entry that is already current.
        itemRow->SelectByData(item, itemRow->currentIndex());
    }
    UpdateLaTipVisble();
    UpdateCmbTrigType();
    // Comes after UpdateCmbTrigType, which decides whether the combo is open; a trigger type fixed
    // by the event stays fixed, whatever the rule says.
    if (entry && IsSupportCmbTrigType(source) && m_cmbTrigType->isEnabled()) {
        m_cmbTrigType->SelectByData(JsonIn(*entry, "evtTrig", 0), 0);
    }
    UpdateBtnGetCommand();
    if (entry) {
        // Taken over before UpdateWebhookUrlField runs. With the token in place that method shows
        // the stored URL; without it, it would request a new token and the rule's known address
        // would change.
        m_webhookToken = QString::fromStdString(JsonIn(*entry, "evtWebhookToken", ""));
        if (!m_webhookToken.isEmpty()) {
            m_urlField->setText(TokenToUrl());
        }
    }
    UpdateWebhookUrlField();
}

void EventFieldSet::ResetContent()
{
    {
        BorvSignalBlocker source(m_cmbSource);
        BorvSignalBlocker server(m_cmbServer);
        if (m_cmbSource->count() > 0) {
            m_cmbSource->setCurrentIndex(0);
        }
        if (m_cmbServer->count() > 0) {
            m_cmbServer->setCurrentIndex(0);
        }
    }
    UpdateCmbServerVisible();
    // The result can be ignored: the first source is the camera, and only doors and access
    // controllers make the caller wait.
    UpdateCmbDevice();
    UpdateCmbEvent();
    UpdateCmbDIContent();
    UpdateCmbDIVisble();
    UpdateCmbIntercomContent();
    UpdateCmbIntercomVisble();
    UpdateLaTipVisble();
    UpdateCmbTrigType();
}

void EventFieldSet::ValidateSelection()
{
    // While an import waits, the device list is still empty and every check would mark the rule as
    // invalid. SlotEnumRecAcsCtrlerDoorDone catches up on the validation.
    if (m_importPending) {
        return;
    }
    for (BorvComboBox *combo : {m_cmbSource, m_cmbServer, m_cmbDevice}) {
        combo->ValidateValue();
    }
    m_camField->ValidateValue();
    for (BorvComboBox *combo : {m_cmbEvent, m_cmbDI, m_cmbApp, m_cmbIntercom, m_cmbAcsRule}) {
        combo->ValidateValue();
    }
}

void EventFieldSet::UpdateTitleStatus(const Json::Value &entry)
{
    // Judged by the stored entry and not by the combos, which may already show a fallback for
    // something that no longer exists.
    m_titleInvalid = !ActRuleUtils::IsEvtFldSetValid(entry);
    if (!m_titleInvalid) {
        ClearTitleStatus();
        return;
    }
    const QString red = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    SetTitleStatus(QStringLiteral("- <span style=\"font-weight:bold; color:%1\">%2</span>")
                       .arg(red, EventFieldSetFile::S(StrTable::action_rule_invalid)));
}

bool EventFieldSet::IsLocked()
{
    // Cameras have their own field, so the device combo, hidden for this source, must not be
    // asked. The field is validated first so that the answer fits the current ticks.
    if (GetSource() == ACTRULE_EVT_SRC_CAMERA) {
        m_camField->ValidateValue();
        return !m_camField->IsLegal();
    }
    // A source without a device row has nothing to fill in and never locks the page.
    if (!m_cmbDevice->isVisibleTo(this)) {
        return false;
    }
    return !m_cmbDevice->IsLegal();
}

bool EventFieldSet::IsDirty()
{
    // Every field is asked before the results are combined, so the log line shows the true state
    // of each one; a direct chain of || would stop at the first changed field.
    const bool source = m_cmbSource->IsDirty();
    const bool server = m_cmbServer->IsDirty();
    const bool device = m_cmbDevice->IsDirty();
    const bool cams = m_camField->IsDirty();
    const bool event = m_cmbEvent->IsDirty();
    const bool di = m_cmbDI->IsDirty();
    const bool app = m_cmbApp->IsDirty();
    const bool trig = m_cmbTrigType->IsDirty();
    const bool intercom = m_cmbIntercom->IsDirty();
    const bool acsRule = m_cmbAcsRule->IsDirty();
    const bool url = m_urlField->IsDirty();
    EVT_LOG(LOG_LEVEL_DEBUG3,
            "Source:%d Server:%d Device:%d Camera:%d Event:%d DI:%d App:%d TrigType:%d Intercom:%d AcsRule:%d "
            "Url:%d",
            source, server, device, cams, event, di, app, trig, intercom, acsRule, url);
    return source || server || device || cams || event || di || app || trig || intercom || acsRule || url;
}

// Must cover the same fields as IsDirty. A field that is checked there but not committed here
// would leave the field set changed for good, even right after an import.
void EventFieldSet::CommitChange()
{
    m_cmbSource->CommitChange();
    m_cmbServer->CommitChange();
    m_cmbDevice->CommitChange();
    m_camField->CommitChange();
    m_cmbEvent->CommitChange();
    m_cmbDI->CommitChange();
    m_cmbApp->CommitChange();
    m_cmbIntercom->CommitChange();
    m_cmbAcsRule->CommitChange();
    m_cmbTrigType->CommitChange();
    m_urlField->CommitChange();
}
