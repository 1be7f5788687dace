/*
 * Edits one action entry of a rule in a grid of labelled rows, where source, server, device and
 * action type decide which rows show and what they offer. The page manager supplies the lists and
 * capabilities, some of them fetched on demand, and replies lead back into the same update
 * functions. These run in a fixed order, because later rows read the current choice of earlier
 * ones, and a refill puts a list back on its first entry. Import therefore silences the main lists
 * and performs the steps itself, while Export reads the controls back. Choices are compared and
 * saved by item data, not by text or position.
 */
#include "apps/actionrule/ActionFieldSet.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "apps/actionrule/ActRuleActCodes.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/audio/AudioPatternThread.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "player/audio/AudioPatternInfo.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ActionFieldSetFile {
// Minimum widths of the five grid columns: label, gap, field, gap, and the extra column for the
// play button and info icons. With no horizontal spacing they add up to 191 + 3 + 426 + 3 + 40 =
// 663.
constexpr int kLabelWidth = 191;
constexpr int kGapWidth = 3;
constexpr int kFieldWidth = 426;
constexpr int kExtraWidth = 40;
constexpr int kTestButton = 0;
constexpr int kMaxTimes = 10;
const char kDefaultDuration[] = "10";

// The tag makes Qt take the tooltip for rich text, so that long lines wrap and a line break tag
// inside the text works. The text is not escaped here.
QString Tip(const QString &text)
{
    return QStringLiteral("<a>%1</a>").arg(text);
}

// Gives 0 without a selection, which cannot be told from a selected item whose data is 0. Where
// that difference matters, look at currentIndex or IsLegal instead, as IsLocked does.
int Data(const BorvComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

std::string Utf8(const BorvLineEdit *edit)
{
    return edit->text().toStdString();
}
}  // namespace ActionFieldSetFile

using namespace ActionFieldSetFile;

// The order of the steps counts: the rows must exist before InitContent fills them, and the
// signals are connected last, so that filling does not run update slots on lists that are not
// ready. mgr may be null, so uses of it are preceded by a test.
ActionFieldSet::ActionFieldSet(QWidget *parent, ActRulePageMgr *mgr, int idx)
    : BorvFieldSet(parent), m_mgr(mgr), m_idx(idx)
{
    setFocusPolicy(Qt::ClickFocus);
    // Built in the panel's body, where it is shown: a content moved there after its rows were
    // made would have its whole tree styled a second time.
    m_content = new QWidget(GetBodyWidget());
    m_content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_content->setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::ACT_RULE, SKIN_ACT_RULE::FLDSET_MIN_SIZE));
    SetIdx(idx);
    InitUi();
    InitContent();
    InitSignal();
    SetContentWidget(m_content);
    EnableAutoWidth(true);
}

ActionFieldSet::~ActionFieldSet()
{
    // A preview this field set started ends with it.
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        // The connection is cut before Stop, so that a stop signal caused by it cannot reach an
        // object that is being destroyed.
        disconnect(thread, nullptr, this, nullptr);
        thread->Stop(this);
    }
}

void ActionFieldSet::SetIdx(int idx)
{
    m_idx = idx;
    SetTitle(StrTable::LoadStr(StrTable::action_rule_action) + QLatin1Char(' ') + QString::number(idx));
}

BorvElideLabel *ActionFieldSet::AddLabel(ROW row, const QString &text, bool colon)
{
    auto *label = new BorvElideLabel(colon ? text + QLatin1Char(':') : text, m_content);
    m_grid->addWidget(label, row, 0);
    m_rows[row].label = label;
    return label;
}

// Registers the combo twice: in m_rows, so that it shows and hides with its label, and in
// m_combos, where it is found by row for reading, dirty tests and commits. With an emptyText,
// UpdateCmb keeps the combo enabled even when it has no entries. invalidNone declares index -1
// invalid, by which a missing choice can be found before saving.
BorvComboBox *ActionFieldSet::AddCombo(ROW row, const QString &label, const QString &emptyText,
                                       bool invalidNone)
{
    AddLabel(row, label);
    auto *combo = new BorvComboBox(m_content);
    if (!emptyText.isEmpty()) {
        combo->SetEmptyText(emptyText);
    }
    if (invalidNone) {
        combo->SetInvalidIndex(-1, false);
    }
    m_grid->addWidget(combo, row, 2);
    m_rows[row].widgets.append(combo);
    m_combos[row] = combo;
    return combo;
}

BorvLineEdit *ActionFieldSet::AddEdit(ROW row, const QString &label, bool allowBlank)
{
    AddLabel(row, label);
    auto *edit = new BorvLineEdit(m_content, VTYPE_NONE, allowBlank, 0);
    edit->SetKbdType(KBD_TYPE_NAME);
    m_grid->addWidget(edit, row, 2);
    m_rows[row].widgets.append(edit);
    m_edits[row] = edit;
    return edit;
}

void ActionFieldSet::InitUi()
{
    const Skin *skin = GetSkinInstance();
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(
        skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_grid->setColumnMinimumWidth(0, kLabelWidth);
    m_grid->setColumnMinimumWidth(1, kGapWidth);
    m_grid->setColumnMinimumWidth(2, kFieldWidth);
    m_grid->setColumnMinimumWidth(3, kGapWidth);
    m_grid->setColumnMinimumWidth(4, kExtraWidth);
    m_grid->setColumnStretch(4, 1);

    const QString device = StrTable::LoadStr(StrTable::menu_menu_device);
    const QString noDevice = StrTable::LoadStr(StrTable::action_rule_no_avaliable_device);
    const QString noItems = StrTable::LoadStr(StrTable::notification_msg_no_items);
    const QString server = StrTable::LoadStr(StrTable::notification_grp_server);
    // A stored source this client does not offer (its add-on is off here) leaves the list empty:
    // the action is then incomplete rather than saved as a camera action.
    AddCombo(ROW_SRC, StrTable::LoadStr(StrTable::action_rule_action_device), QString(), true);
    AddCombo(ROW_SERVER, server, QString(), true);
    AddCombo(ROW_CAM, device, noDevice, true);
    AddCombo(ROW_IOMODULE, device, noDevice, true);
    AddCombo(ROW_SPEAKER, device, noDevice, true);
    AddCombo(ROW_DOOR, device, noDevice, true);
    // Likewise a stored action type the device no longer offers: never saved as type 0.
    AddCombo(ROW_ACTION, StrTable::LoadStr(StrTable::action_rule_action), QString(), true);
    AddCombo(ROW_PRESET, StrTable::LoadStr(StrTable::joystick_opt_to_preset),
             StrTable::LoadStr(StrTable::action_rule_no_preset), true);
    AddCombo(ROW_PATROL, StrTable::LoadStr(StrTable::camera_camera_guard),
             StrTable::LoadStr(StrTable::action_rule_no_patrol), true);
    AddCombo(ROW_ADO_PATTERN, StrTable::LoadStr(StrTable::audio_pattern_audio_pattern), noItems, true);
    m_btnAdoPlay = new BorvImgToggleButton(m_content, IMG_TOGGLE_MINI_PLAY_STOP);
    m_btnAdoPlay->setCheckable(true);
    m_btnAdoPlay->setEnabled(false);
    m_grid->addWidget(m_btnAdoPlay, ROW_ADO_PATTERN, 4, Qt::AlignLeft);
    m_rows[ROW_ADO_PATTERN].widgets.append(m_btnAdoPlay);
    AddCombo(ROW_DO, StrTable::LoadStr(StrTable::liveview_digital_output), QString(), false);
    AddCombo(ROW_INTERCOM, QString(), QString(), false);
    SetRowLabel(ROW_INTERCOM, StrTable::LoadStr(StrTable::action_rule_act_intercom));

    BorvLineEdit *url = AddEdit(ROW_URL, StrTable::LoadStr(StrTable::action_rule_url), false);
    url->setPlaceholderText(QStringLiteral("http(s)://"));
    url->SetKbdType(KBD_TYPE_HOST);
    m_infoUrl = new BorvInfoIcon(m_content);
    m_infoUrl->setToolTip(Tip(StrTable::LoadStr(StrTable::action_rule_webhook_url_tip) +
                              QStringLiteral("<br>") +
                              StrTable::LoadStr(StrTable::action_rule_webhook_url_example)));
    m_grid->addWidget(m_infoUrl, ROW_URL, 4, Qt::AlignLeft);
    m_rows[ROW_URL].widgets.append(m_infoUrl);
    AddEdit(ROW_USER, StrTable::LoadStr(StrTable::camera_camera_attr_user), true);
    BorvLineEdit *password =
        AddEdit(ROW_PASSWORD, StrTable::LoadStr(StrTable::camera_camera_attr_password), true);
    password->setEchoMode(QLineEdit::Password);
    password->SetKbdType(KBD_TYPE_ALL);
    AddEdit(ROW_KEY, StrTable::LoadStr(StrTable::youtube_live_key), false);
    m_infoKey = new BorvInfoIcon(m_content);
    m_infoKey->setToolTip(Tip(StrTable::LoadStr(StrTable::action_rule_ifttt_key_tip)));
    m_grid->addWidget(m_infoKey, ROW_KEY, 4, Qt::AlignLeft);
    m_rows[ROW_KEY].widgets.append(m_infoKey);
    AddEdit(ROW_EVENT, StrTable::LoadStr(StrTable::action_rule_event), false);
    AddEdit(ROW_VALUE1, StrTable::LoadStr(StrTable::action_rule_value_1), false);
    AddEdit(ROW_VALUE2, StrTable::LoadStr(StrTable::action_rule_value_2), false);
    AddEdit(ROW_VALUE3, StrTable::LoadStr(StrTable::action_rule_value_3), false);
    AddCombo(ROW_METHOD, StrTable::LoadStr(StrTable::action_rule_method), noItems, true);
    // Kept out of m_rows on purpose of its own rule: the icon depends on the chosen method as well
    // as on the row, so SlotMethodChanged shows and hides it.
    m_infoMethod = new BorvInfoIcon(m_content);
    m_infoMethod->setToolTip(Tip(StrTable::LoadStr(StrTable::action_rule_method_auto_tip)));
    m_grid->addWidget(m_infoMethod, ROW_METHOD, 4, Qt::AlignLeft);
    AddCombo(ROW_CONTENT_TYPE, StrTable::LoadStr(StrTable::action_rule_content_type), noItems, true);
    AddEdit(ROW_BODY, StrTable::LoadStr(StrTable::action_rule_body), false);
    AddCombo(ROW_TIMES, StrTable::LoadStr(StrTable::action_rule_times), QString(), false);

    // Number and unit share one cell, so the row registers their container. The unit combo is not
    // in m_combos; GetCombo and AllCombos add it by name, and code that goes through m_combos
    // alone misses it.
    AddLabel(ROW_DURATION, StrTable::LoadStr(StrTable::audio_pattern_duration));
    m_durWidget = new QWidget(m_content);
    auto *durLayout = new QHBoxLayout(m_durWidget);
    durLayout->setContentsMargins(0, 0, 0, 0);
    auto *dur = new BorvLineEdit(m_durWidget, VTYPE_NUMBER, false, 0);
    dur->SetKbdType(KEYBOARD_ENABLE_TYPE(8));
    m_cmbTimeUnit = new BorvComboBox(m_durWidget);
    durLayout->addWidget(dur, 1);
    durLayout->addWidget(m_cmbTimeUnit, 1);
    m_grid->addWidget(m_durWidget, ROW_DURATION, 2);
    m_rows[ROW_DURATION].widgets.append(m_durWidget);
    m_edits[ROW_DURATION] = dur;

    AddCombo(ROW_RET_POS, StrTable::LoadStr(StrTable::action_rule_return_position), QString(), false);
    AddCombo(ROW_SNAPSHOT, StrTable::LoadStr(StrTable::notification_email_snapshot), QString(), false);
    InitTestConnectPanel(m_content);
    AddCombo(ROW_SNAP_SERVER, server, QString(), true);
    AddCombo(ROW_SNAP_CAM, device, noItems, true);

    // Rows start hidden except source and action; the update functions later show what the chosen
    // source needs.
    for (int row = 0; row < ROW_COUNT; ++row) {
        if (row != ROW_SRC && row != ROW_ACTION) {
            SetRowVisible(ROW(row), false);
        }
    }
    // The method icon and the test panel are not registered in m_rows, so the loop above does not
    // reach them.
    m_infoMethod->hide();
    m_testPanel->hide();
    // Fixes the width now, so that it does not jump when rows come and go. The minimum column
    // widths count in the size hint even though most rows are hidden.
    m_content->setFixedWidth(m_content->sizeHint().width());
    UpdateCmbServVisible();
}

// The panel sits in the field cell of the snapshot row. The two do not meet: the panel is for
// webhook and IFTTT sources, the snapshot choice for notifications.
void ActionFieldSet::InitTestConnectPanel(QWidget *parent)
{
    m_testPanel = new BorvSyncPanel(parent, BorvSyncPanel::SYNC_LAYOUT_ONE_ROW);
    m_testPanel->SetButtons({{kTestButton, StrTable::LoadStr(StrTable::action_rule_test_send)}}, false);
    m_grid->addWidget(m_testPanel, ROW_SNAPSHOT, 2);
}

void ActionFieldSet::InitContent()
{
    // Leaves out a source whose add-on is not enabled on the window's server. A stored rule with
    // such a source then finds no entry to select.
    QList<QPair<QString, int>> sources;
    for (int src : ActRuleActCodes::AllSources()) {
        if (IsTypeAvailable(src)) {
            sources.append({ActRuleActCodes::SourceText(src), src});
        }
    }
    ActRuleUtils::UpdateCmb(m_combos[ROW_SRC], sources, false, false);
    BorvServerList *servers = GlobalStore::GetServerList();
    const QList<QPair<QString, int>> serverItems =
        servers ? servers->GetServNameIdList(true) : QList<QPair<QString, int>>();
    ActRuleUtils::UpdateCmb(m_combos[ROW_SERVER], serverItems, false, false);
    ActRuleUtils::UpdateCmb(m_combos[ROW_SNAP_SERVER], serverItems, false, false);
    QList<QPair<QString, int>> times;
    for (int n = 1; n <= kMaxTimes; ++n) {
        times.append({QString::number(n), n});
    }
    ActRuleUtils::UpdateCmb(m_combos[ROW_TIMES], times, false, false);
    ActRuleUtils::UpdateCmb(m_combos[ROW_METHOD],
                            {{StrTable::LoadStr(StrTable::camera_cam_param_auto), 0},
                             {QStringLiteral("GET"), 1},
                             {QStringLiteral("POST"), 2},
                             {QStringLiteral("PUT"), 3}},
                            false, false);
    // UpdateCmb has selected the first entry, Auto (0). A new webhook starts on GET (1) instead,
    // the same value Import takes for a record without a method.
    m_combos[ROW_METHOD]->SelectByData(1, 0);
    ActRuleUtils::UpdateCmb(m_combos[ROW_CONTENT_TYPE],
                            {{QStringLiteral("application/x-www-form-urlencoded"), 0},
                             {QStringLiteral("application/json"), 1},
                             {QStringLiteral("text/plain"), 2}},
                            false, false);
    // Off is 2 and on is 1, so neither is confused with the 0 that Data gives for no selection.
    // Off comes first and is therefore the default.
    ActRuleUtils::UpdateCmb(m_combos[ROW_SNAPSHOT],
                            {{StrTable::LoadStr(StrTable::camera_audio_disable), 2},
                             {StrTable::LoadStr(StrTable::camera_cam_param_enable), 1}},
                            false, false);
}

void ActionFieldSet::InitSignal()
{
    // Names the int form of the signal, which is needed where Qt also has an overload that takes a
    // string.
    typedef void (QComboBox::*IndexChanged)(int);
    const IndexChanged changed = &QComboBox::currentIndexChanged;
    connect(m_combos[ROW_SRC], changed, this, &ActionFieldSet::SlotSourceChanged);
    connect(m_combos[ROW_SERVER], changed, this, &ActionFieldSet::SlotUpdateServerDepend);
    connect(m_combos[ROW_SNAP_SERVER], changed, this, &ActionFieldSet::SlotUpdSendNotificationServerDepend);
    connect(m_combos[ROW_CAM], changed, this, &ActionFieldSet::SlotUpdateCamDeviceDepend);
    connect(m_combos[ROW_IOMODULE], changed, this, &ActionFieldSet::SlotUpdateIOModuleDeviceDepend);
    connect(m_combos[ROW_ACTION], changed, this, &ActionFieldSet::SlotUpdateActDepend);
    connect(m_combos[ROW_TIMES], changed, this, &ActionFieldSet::SlotUpdateRepeatTimesDepend);
    connect(m_cmbTimeUnit, changed, this, &ActionFieldSet::SlotUpdateTimeUnitDepend);
    connect(m_combos[ROW_ADO_PATTERN], changed, this, &ActionFieldSet::SlotAdoPatternChanged);
    connect(m_btnAdoPlay, &QAbstractButton::clicked, this, &ActionFieldSet::SlotToggleAdoOut);
    connect(m_combos[ROW_METHOD], changed, this, &ActionFieldSet::SlotMethodChanged);
    connect(m_combos[ROW_SNAPSHOT], changed, this, &ActionFieldSet::SlotAttachSnapshot);
    connect(m_testPanel->GetButton(kTestButton), &QAbstractButton::clicked, this,
            &ActionFieldSet::SlotTestSendReq);
    // Doors and speaker groups of a server can arrive after their list was filled without them, so
    // the same fill functions run again on arrival.
    if (m_mgr) {
        connect(m_mgr, &ActRulePageMgr::SigEnumRecAcsCtrlerDoorDone, this,
                &ActionFieldSet::UpdateCmbDoorDeviceContent);
        connect(m_mgr, &ActRulePageMgr::SigEnumRecIpSpeakerGrpDone, this,
                &ActionFieldSet::UpdateCmbSpeakerDeviceContent);
    }
}

// ---- helpers ----

void ActionFieldSet::SetRowVisible(ROW row, bool visible)
{
    if (m_rows[row].label) {
        m_rows[row].label->setVisible(visible);
    }
    for (QWidget *widget : m_rows[row].widgets) {
        widget->setVisible(visible);
    }
}

void ActionFieldSet::SetRowLabel(ROW row, const QString &text)
{
    // Replaces the whole label text, including the colon AddLabel may have put there, so a caller
    // that wants a colon has to pass it.
    if (auto *label = qobject_cast<BorvElideLabel *>(m_rows[row].label)) {
        label->setText(text);
    }
}

bool ActionFieldSet::IsRowShown(ROW row) const
{
    // isHidden reports the widget's own flag, so the answer is right even while the page around it
    // is not on screen. With isVisible, IsLocked would skip its checks then. The snapshot row and
    // rows without widgets go by their label.
    const QWidget *widget = row == ROW_SNAPSHOT || m_rows[row].widgets.isEmpty()
                                ? m_rows[row].label
                                : m_rows[row].widgets.first();
    return widget && !widget->isHidden();
}

QWidget *ActionFieldSet::GetRowLabel(ROW row) const
{
    return m_rows[row].label;
}

BorvComboBox *ActionFieldSet::GetCombo(ROW row) const
{
    return row == ROW_DURATION ? m_cmbTimeUnit : m_combos[row];
}

BorvLineEdit *ActionFieldSet::GetEdit(ROW row) const
{
    return m_edits[row];
}

int ActionFieldSet::Src() const
{
    return Data(m_combos[ROW_SRC]);
}

int ActionFieldSet::Act() const
{
    return Data(m_combos[ROW_ACTION]);
}

int ActionFieldSet::Server() const
{
    return Data(m_combos[ROW_SERVER]);
}

int ActionFieldSet::Cam() const
{
    return Data(m_combos[ROW_CAM]);
}

// The camera id under which the manager is asked for capabilities, presets and patrols. For server
// 0 it is the id in the list; for another server the list's id is first mapped by
// GetRemoteCamCapId. Passing Cam() directly would use the wrong key there.
int ActionFieldSet::CapCamId() const
{
    return Server() != 0 && m_mgr ? m_mgr->GetRemoteCamCapId(Cam()) : Cam();
}

int ActionFieldSet::RuleType() const
{
    return m_mgr ? m_mgr->GetInfoRuleType() : 0;
}

int ActionFieldSet::AppCrvId() const
{
    return GetAppCrvId(this);
}

// True in a window for the management host itself. In a window opened for one recording server
// there is no server to choose, so the server rows stay hidden.
bool ActionFieldSet::IsCmsTop() const
{
    return CmsUtil::IsCmsHost() && AppCrvId() == 0;
}

// A source with service 0 needs no add-on and is offered even without a manager. Others need the
// manager to confirm that the add-on is enabled.
bool ActionFieldSet::IsTypeAvailable(int srcType) const
{
    const int service = ActRuleActCodes::SourceService(srcType);
    return service == 0 || (m_mgr && m_mgr->IsAppCrvServiceEnabled(ADDON_SERVICE(service)));
}

int ActionFieldSet::SavedActId() const
{
    return ActRuleActCodes::SaveActId(Src(), Act());
}

bool ActionFieldSet::IsLensAction() const
{
    return ActRuleActCodes::IsLensAction(Src(), Act());
}

// Takes the id from the list that belongs to the source; speakers and speaker groups share one
// list. A notification has the snapshot camera as its device: with the snapshot on and camera 12
// chosen the result is 12, with it off 0. Import relies on this when it turns a nonzero id back
// into an enabled snapshot.
int ActionFieldSet::GetDevId() const
{
    switch (Src()) {
        case ACTRULE_ACT_SRC_CAMERA:
            return Data(m_combos[ROW_CAM]);
        case ACTRULE_ACT_SRC_WEBHOOK:
            return -1;
        case ACTRULE_ACT_SRC_DOOR:
            return Data(m_combos[ROW_DOOR]);
        case ACTRULE_ACT_SRC_IOMODULE:
            return Data(m_combos[ROW_IOMODULE]);
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            return Data(m_combos[ROW_SPEAKER]);
        case ACTRULE_ACT_SRC_VANTORY:
        case ACTRULE_ACT_SRC_LUMENBOX:
            return Act() == ACTRULE_ACT_SEND_NOTI && Data(m_combos[ROW_SNAPSHOT]) == 1
                       ? Data(m_combos[ROW_SNAP_CAM])
                       : 0;
        default:
            return 0;
    }
}

// Chosen by action type, since presets, patrols, patterns, outputs and intercom actions each have
// their own list. The result is -1 for an action without such an item, and 0 when its list has no
// selection.
int ActionFieldSet::GetActItemId() const
{
    switch (Act()) {
        case ACTRULE_ACT_PRESET:
            return Data(m_combos[ROW_PRESET]);
        case ACTRULE_ACT_PATROL:
            return Data(m_combos[ROW_PATROL]);
        case ACTRULE_ACT_CAM_AUDIO:
        case ACTRULE_ACT_SERVER_AUDIO:
        case ACTRULE_ACT_LUMENBOX_AUDIO:
            return Data(m_combos[ROW_ADO_PATTERN]);
        case ACTRULE_ACT_DO_ON:
        case ACTRULE_ACT_DO_OFF:
            return Data(m_combos[ROW_DO]);
        case ACTRULE_ACT_INTERCOM:
            return Data(m_combos[ROW_INTERCOM]);
        default:
            return -1;
    }
}

void ActionFieldSet::AdjustSize()
{
    adjustSize();
}

// ---- update orders ----

void ActionFieldSet::SlotSourceChanged()
{
    // Skips the connection check of SlotUpdateServerDepend, so a change of source does not bring
    // up a message about the server.
    DoUpdateServerDepend();
}

void ActionFieldSet::SlotUpdateServerDepend()
{
    CheckServerValid(ROW_SERVER, false);
    DoUpdateServerDepend();
}

void ActionFieldSet::DoUpdateServerDepend()
{
    switch (Src()) {
        case ACTRULE_ACT_SRC_CAMERA:
            UpdateCmbCamDeviceContent();
            // UpdateCmb selects its first entry with signals blocked, and setting an unchanged
            // index emits nothing, so a list already at 0 needs its dependent update called here.
            // A list that was not refilled, because the cameras are still being fetched, can stand
            // elsewhere and gets the update through its signal. The other sources below follow the
            // same pattern.
            if (m_combos[ROW_CAM]->currentIndex() != 0) {
                m_combos[ROW_CAM]->setCurrentIndex(0);
            } else {
                SlotUpdateCamDeviceDepend();
            }
            break;
        case ACTRULE_ACT_SRC_IOMODULE:
            UpdateCmbIOModuleDeviceContent();
            if (m_combos[ROW_IOMODULE]->currentIndex() != 0) {
                m_combos[ROW_IOMODULE]->setCurrentIndex(0);
            } else {
                UpdateCmbDO();
            }
            break;
        case ACTRULE_ACT_SRC_DOOR:
            UpdateCmbDoorDeviceContent();
            if (m_combos[ROW_DOOR]->currentIndex() != 0) {
                m_combos[ROW_DOOR]->setCurrentIndex(0);
            }
            break;
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            UpdateCmbSpeakerDeviceContent();
            if (m_combos[ROW_SPEAKER]->currentIndex() != 0) {
                m_combos[ROW_SPEAKER]->setCurrentIndex(0);
            } else {
                SlotUpdateSpeakerDeviceDepend();
            }
            break;
        default:
            break;
    }
    // Runs for every source, so that the rows of the source just left are hidden as well.
    SlotUpdateSourceDepend();
}

// The full pass over the rows. Device lists come before UpdateCmbAction, which reads the chosen
// device and whether it is legal. The actions come before presets, patrols, outputs, patterns and
// times, which read Act(). SlotAdoPatternChanged is called explicitly near the end, because
// refilling the patterns blocks the signal that would run it.
void ActionFieldSet::SlotUpdateSourceDepend()
{
    UpdateCmbServVisible();
    UpdateCmbCamDeviceVisible();
    UpdateCmbIOModuleDeviceContent();
    UpdateCmbIOModuleDeviceVisible();
    UpdateCmbSpeakerDeviceContent();
    UpdateCmbSpeakerDeviceVisible();
    UpdateCmbDoorDeviceVisible();
    UpdateCmbAction();
    UpdatePresetPatrolData();
    UpdateCmbPreset();
    UpdateCmbPatrol();
    UpdateCmbDO();
    UpdateCmbIntercomActContent();
    UpdateCmbIntercomActVisible();
    UpdateRecAdoPatternData();
    UpdateCmbAdoPattern(true);
    UpdateEditUrlUserPasswd();
    UpdateCmbRepeatTimes();
    UpdateIntDuraContent();
    UpdateIntDuraEnabled();
    UpdateEditIntDuraEnabled();
    UpdateEditIntDuraValidRange();
    UpdateCmbReturnPosStatus();
    UpdateIFTTTContent();
    UpdateBtnTestSend();
    SlotMethodChanged();
    UpdateCmbSendNotify();
    AdjustSize();
    SlotAdoPatternChanged();
    emit SigActionChanged();
}

// Updates what follows from the camera and leaves the device lists alone, since a refill would put
// the camera just chosen back to the first one.
void ActionFieldSet::SlotUpdateCamDeviceDepend()
{
    UpdateCmbAction();
    UpdatePresetPatrolData();
    UpdateCmbPreset();
    UpdateCmbPatrol();
    UpdateCmbDO();
    UpdateCmbAdoPattern(true);
    UpdateEditUrlUserPasswd();
    UpdateCmbRepeatTimes();
    UpdateIntDuraContent();
    UpdateIntDuraEnabled();
    UpdateEditIntDuraEnabled();
    UpdateCmbReturnPosContent();
    UpdateCmbReturnPosStatus();
    AdjustSize();
    SlotAdoPatternChanged();
    emit SigActionChanged();
}

void ActionFieldSet::SlotUpdateIOModuleDeviceDepend()
{
    // The actions follow the chosen module's outputs, as a camera's follow the camera: a module
    // without outputs offers none, while another module of the server may.
    UpdateCmbAction();
    // UpdateCmbAction selects its entry without a signal, so the rows that follow the action have
    // to be updated by this call.
    SlotUpdateActDepend();
}

void ActionFieldSet::SlotUpdateSpeakerDeviceDepend()
{
    UpdateCmbAction();
    UpdateCmbAdoPattern(true);
    UpdateCmbRepeatTimes();
    UpdateIntDuraContent();
    UpdateIntDuraEnabled();
}

// Must not refill the action list: that would replace the action just chosen with the first one.
void ActionFieldSet::SlotUpdateActDepend()
{
    UpdateCmbPreset();
    UpdateCmbPatrol();
    UpdateCmbDO();
    UpdateCmbIntercomActVisible();
    UpdateCmbAdoPattern(true);
    UpdateEditUrlUserPasswd();
    UpdateCmbRepeatTimes();
    UpdateIntDuraContent();
    UpdateIntDuraEnabled();
    UpdateEditIntDuraEnabled();
    UpdateCmbReturnPosContent();
    UpdateCmbReturnPosStatus();
    UpdateCmbSendNotify();
    AdjustSize();
    SlotAdoPatternChanged();
    emit SigActionChanged();
}

void ActionFieldSet::SlotUpdateRepeatTimesDepend()
{
    UpdateEditIntDuraEnabled();
    UpdateIntDuraEnabled();
    AdjustSize();
}

void ActionFieldSet::SlotUpdateTimeUnitDepend()
{
    UpdateEditIntDuraEnabled();
    UpdateEditIntDuraValidRange();
    UpdateCmbReturnPosEnabled();
}

void ActionFieldSet::SlotUpdSendNotificationServerDepend()
{
    CheckServerValid(ROW_SNAP_SERVER, false);
    DoUpdSendNotificationServerDepend();
}

void ActionFieldSet::DoUpdSendNotificationServerDepend()
{
    UpdateCmbSendNotificationCamDevContent();
}

// Brings the entry to its defaults. Setting an index to 0 runs the slots only if it was not 0
// before, so the dependent rows are updated one by one here, in the same order as in
// SlotUpdateSourceDepend. The pattern update gets false, which selects the first pattern even if
// none was selected before.
void ActionFieldSet::ResetContent()
{
    m_combos[ROW_SRC]->setCurrentIndex(0);
    m_combos[ROW_SERVER]->setCurrentIndex(0);
    UpdateCmbCamDeviceContent();
    UpdateCmbCamDeviceVisible();
    UpdateCmbIOModuleDeviceContent();
    UpdateCmbIOModuleDeviceVisible();
    UpdateCmbSpeakerDeviceContent();
    UpdateCmbSpeakerDeviceVisible();
    UpdateCmbDoorDeviceContent();
    UpdateCmbDoorDeviceVisible();
    UpdateCmbAction();
    UpdateCmbPreset();
    UpdateCmbPatrol();
    UpdateCmbDO();
    UpdateCmbIntercomActContent();
    UpdateCmbIntercomActVisible();
    UpdateCmbAdoPattern(false);
    UpdateEditUrlUserPasswd();
    UpdateCmbSendNotificationCamDevContent();
    UpdateCmbRepeatTimes();
    UpdateCmbSendNotify();
    UpdateIntDuraContent();
    UpdateIntDuraEnabled();
    m_edits[ROW_DURATION]->setText(QString::fromLatin1(kDefaultDuration));
    UpdateCmbReturnPosContent();
    UpdateCmbReturnPosStatus();
    UpdateIFTTTContent();
    UpdateBtnTestSend();
    SlotMethodChanged();
    AdjustSize();
}

// ---- server and device rows ----

void ActionFieldSet::UpdateCmbServVisible()
{
    SetRowVisible(ROW_SERVER, IsCmsTop() && ActRuleActCodes::IsServerBound(Src()));
}

// Server 0 passes unchecked. For another server that is not in its normal state, or when there is
// no server list, the user is told its name. The selection then returns to the first entry unless
// keep is set. Import sets keep, so that a stored rule is not moved to another server just because
// its own is offline at the moment.
void ActionFieldSet::CheckServerValid(ROW row, bool keep)
{
    BorvComboBox *combo = m_combos[row];
    const int id = Data(combo);
    BorvServerList *servers = GlobalStore::GetServerList();
    if (id == 0 || (servers && servers->IsRecServNormal(id))) {
        return;
    }
    if (m_mgr) {
        m_mgr->ShowServDisconnectMsg(combo->currentText());
    }
    if (!keep) {
        combo->setCurrentIndex(0);
    }
}

// Fills the list if the server's cameras are loaded. Otherwise it asks for them and leaves the
// list as it is; SlotEnumRecCamCapDone comes back here through DoUpdateServerDepend when they have
// arrived.
void ActionFieldSet::UpdateCmbCamDeviceContent()
{
    if (!m_mgr) {
        return;
    }
    const int server = Server();
    if (m_mgr->IsCrvCamLoaded(server)) {
        ActRuleUtils::UpdateCmb(m_combos[ROW_CAM], m_mgr->GetCamNameIdList(server, ACTRULE_PAGE_ACTION),
                                false, false);
        return;
    }
    RequestCameras(server);
}

void ActionFieldSet::UpdateCmbSendNotificationCamDevContent()
{
    if (!m_mgr) {
        return;
    }
    const int server = Data(m_combos[ROW_SNAP_SERVER]);
    if (m_mgr->IsCrvCamLoaded(server)) {
        const ActRuleNameIdList cams = m_mgr->GetCamNameIdList(server, ACTRULE_PAGE_ACTION);
        // With cameras listed, nothing selected means the rule's camera is gone (Import selects
        // it by id), not that there is none to choose.
        m_combos[ROW_SNAP_CAM]->SetEmptyText(StrTable::LoadStr(
            cams.isEmpty() ? StrTable::notification_msg_no_items : StrTable::camera_camera_deleted));
        ActRuleUtils::UpdateCmb(m_combos[ROW_SNAP_CAM], cams, false, false);
        return;
    }
    RequestCameras(server);
}

void ActionFieldSet::RequestCameras(int server)
{
    // One fetch at a time: the lists keep their content until it arrives.
    if (m_camCapConnection) {
        return;
    }
    // The stored connection doubles as the busy flag, as it tests false until connected.
    // Connecting before the request means that a reply given at once is not missed.
    m_camCapConnection =
        connect(m_mgr, &ActRulePageMgr::SigEnumRecCamCapDone, this, &ActionFieldSet::SlotEnumRecCamCapDone);
    m_mgr->EnumRecCamCap(server);
}

void ActionFieldSet::SlotEnumRecCamCapDone()
{
    // The snapshot camera's list is the snapshot server's, which need not be the Server list's.
    if (m_mgr && Src() == ACTRULE_ACT_SRC_CAMERA && m_mgr->IsCrvCamLoaded(Server())) {
        CheckServerValid(ROW_SERVER, false);
        DoUpdateServerDepend();
    } else if (m_mgr && Src() == ACTRULE_ACT_SRC_VANTORY && Act() == ACTRULE_ACT_SEND_NOTI &&
               m_mgr->IsCrvCamLoaded(Data(m_combos[ROW_SNAP_SERVER]))) {
        CheckServerValid(ROW_SNAP_SERVER, false);
        UpdateCmbSendNotificationCamDevContent();
    }
    emit SigUpdateCmbCamCapDone();
    // Released at the end, so while this handler runs RequestCameras still sees a fetch under way
    // and starts no second one. After this the next request can go out.
    disconnect(m_camCapConnection);
    m_camCapConnection = QMetaObject::Connection();
}

void ActionFieldSet::UpdateCmbCamDeviceVisible()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_CAMERA;
    SetRowVisible(ROW_CAM, shown);
    // An empty list is put on index -1, which AddCombo declared invalid for this row. The other
    // device rows do the same.
    if (shown && m_combos[ROW_CAM]->count() == 0) {
        m_combos[ROW_CAM]->setCurrentIndex(-1);
    }
}

void ActionFieldSet::UpdateCmbIOModuleDeviceContent()
{
    if (m_mgr) {
        ActRuleUtils::UpdateCmb(m_combos[ROW_IOMODULE],
                                m_mgr->GetIOModuleNameIdList(Server(), ACTRULE_PAGE_ACTION), false, false);
    }
}

void ActionFieldSet::UpdateCmbIOModuleDeviceVisible()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_IOMODULE;
    SetRowVisible(ROW_IOMODULE, shown);
    if (shown && m_combos[ROW_IOMODULE]->count() == 0) {
        m_combos[ROW_IOMODULE]->setCurrentIndex(-1);
    }
}

void ActionFieldSet::UpdateCmbSpeakerDeviceContent()
{
    if (!m_mgr || !m_mgr->IsAppCrvServiceEnabled(ADDON_SERVICE_IPSPEAKER)) {
        return;
    }
    const int app = AppCrvId();
    const int server = Server();
    // The window's own server wins over the chosen one: window 5 with server 0 gives 5, window 0
    // with server 7 gives 7.
    const int target = ActRuleUtils::GetTargetCrvId(app, server);
    QList<QPair<QString, int>> items;
    if (Src() == ACTRULE_ACT_SRC_SPEAKER) {
        items = m_mgr->GetIpSpeakerNameIdList(app, server, ACTRULE_PAGE_ACTION);
    } else if (Src() == ACTRULE_ACT_SRC_SPEAKER_GRP) {
        // Groups of a recording server are fetched when the manager does not hold them. The list
        // is then empty until SigEnumRecIpSpeakerGrpDone runs this function again. With both ids 0
        // the manager's local groups are used directly.
        if (app != 0 || server != 0) {
            if (m_mgr->HasRecSpeakerGrpData(target)) {
                items = m_mgr->GetRecIpSpeakerGrpNameIdList(target);
            } else {
                m_mgr->EnumRecIpSpeakerGrp(target);
            }
        } else {
            items = m_mgr->GetIpSpeakerGrpNameIdList();
        }
    }
    ActRuleUtils::UpdateCmb(m_combos[ROW_SPEAKER], items, false, false);
}

void ActionFieldSet::UpdateCmbSpeakerDeviceVisible()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_SPEAKER || Src() == ACTRULE_ACT_SRC_SPEAKER_GRP;
    SetRowVisible(ROW_SPEAKER, shown);
    if (shown && m_combos[ROW_SPEAKER]->count() == 0) {
        m_combos[ROW_SPEAKER]->setCurrentIndex(-1);
    }
}

void ActionFieldSet::UpdateCmbDoorDeviceContent()
{
    if (!m_mgr || !m_mgr->IsAppCrvServiceEnabled(ADDON_SERVICE_DOOR)) {
        return;
    }
    const int server = Server();
    // The list is filled below with what the manager has now, possibly nothing, and again when
    // SigEnumRecAcsCtrlerDoorDone reports the fetched doors.
    if (!m_mgr->HasDoorCap(server)) {
        m_mgr->EnumRecAcsCtrlerDoor(server);
    }
    ActRuleUtils::UpdateCmb(m_combos[ROW_DOOR], m_mgr->GetDoorNameIdList(server), false, false);
}

void ActionFieldSet::UpdateCmbDoorDeviceVisible()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_DOOR;
    SetRowVisible(ROW_DOOR, shown);
    if (shown && m_combos[ROW_DOOR]->count() == 0) {
        m_combos[ROW_DOOR]->setCurrentIndex(-1);
    }
}

// ---- action-dependent rows ----

void ActionFieldSet::UpdateCmbAction()
{
    // Starts with the actions that the source allows for the rule type and the rule's events, then
    // takes out what the chosen device cannot do. Webhook and IFTTT sources have no action to
    // choose, so their list is emptied and hidden and Act() reads 0.
    BorvComboBox *combo = m_combos[ROW_ACTION];
    const int src = Src();
    if (src == ACTRULE_ACT_SRC_WEBHOOK || src == ACTRULE_ACT_SRC_IFTTT || !m_mgr) {
        ActRuleUtils::UpdateCmb(combo, {}, false, false);
        SetRowVisible(ROW_ACTION, false);
        return;
    }
    const int ruleType = RuleType();
    QList<int> acts = ActRuleActCodes::ActionList(src, ruleType, m_mgr->HasHomeModeEvt());
    // The device list that the actions depend on. While it holds no legal choice, UpdateCmb
    // disables the action list. Sources without a device leave this null and are not held back.
    BorvComboBox *ref = nullptr;
    switch (src) {
        case ACTRULE_ACT_SRC_CAMERA:
            // Until the server's cameras are loaded no capability is applied; the update runs
            // again on their arrival. A capability that cannot be read is only logged.
            if (m_mgr->IsCrvCamLoaded(Server())) {
                Json::Value cap;
                if (!m_mgr->GetCamCap(Server(), CapCamId(), cap) ||
                    !ActRuleActCodes::FilterCamActions(acts, cap, ruleType)) {
                    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG,
                             "Failed to parse cam cap, CrvId:%d, CamId:%d", Server(), Cam());
                }
            }
            // An output action is offered only with an output to switch: the capability's count
            // and the camera's listed ports can disagree.
            if (GetCamDOList().isEmpty()) {
                ActRuleActCodes::RemoveOutputActions(acts);
            }
            ref = m_combos[ROW_CAM];
            break;
        case ACTRULE_ACT_SRC_DOOR:
            ref = m_combos[ROW_DOOR];
            break;
        case ACTRULE_ACT_SRC_IOMODULE: {
            const int module = Data(m_combos[ROW_IOMODULE]);
            // For another server the module id of the list is mapped first, as CapCamId does for
            // cameras. A capability that is not found is handed to the filter as null.
            const int key = Server() != 0 ? m_mgr->GetRemoteIOModuleId(module) : module;
            Json::Value cap;
            const bool found = m_mgr->GetIOModuleCap(Server(), key, cap);
            if (!ActRuleActCodes::FilterIOModuleActions(acts, found ? &cap : nullptr)) {
                VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "Failed to parse IOModule cap");
            }
            if (GetIOModuleDOList().isEmpty()) {
                ActRuleActCodes::RemoveOutputActions(acts);
            }
            ref = m_combos[ROW_IOMODULE];
            break;
        }
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            ref = m_combos[ROW_SPEAKER];
            break;
        default:
            break;
    }
    // A device that offers no action says so in its list, which stays illegal until another is chosen.
    combo->SetDisabledText(acts.isEmpty() ? StrTable::LoadStr(StrTable::notification_msg_no_items) : QString());
    ActRuleUtils::UpdateCmb(combo, ActRuleActCodes::ActionItems(acts), ref != nullptr, ref && ref->IsLegal());
    SetRowVisible(ROW_ACTION, true);
}

void ActionFieldSet::UpdatePresetPatrolData()
{
    if (!m_mgr || Src() != ACTRULE_ACT_SRC_CAMERA) {
        return;
    }
    const int cam = CapCamId();
    // The server belongs in the key, as the same camera id may occur on several servers.
    const QPair<int, int> key(Server(), cam);
    // Each camera's lists are asked for once: the updates run again before they arrive.
    if (m_mgr->HasPresetCap(Server(), cam) && !m_mgr->HasPresetPatrolCache(Server(), cam) &&
        !m_presetAsked.contains(key)) {
        m_presetAsked.insert(key);
        m_mgr->EnumPresetPatrol(Server(), cam);
    }
}

void ActionFieldSet::UpdateCmbPreset()
{
    const bool shown = m_mgr && Src() == ACTRULE_ACT_SRC_CAMERA && Act() == ACTRULE_ACT_PRESET;
    // Refilled only while shown. A hidden list may still hold another camera's presets, but its
    // selection is read only for the preset action. The patrol list works the same way.
    if (shown) {
        ActRuleUtils::UpdateCmb(m_combos[ROW_PRESET], m_mgr->GetCamPresetList(Server(), CapCamId()), false,
                                false);
    }
    SetRowVisible(ROW_PRESET, shown);
}

void ActionFieldSet::UpdateCmbPatrol()
{
    const bool shown = m_mgr && Src() == ACTRULE_ACT_SRC_CAMERA && Act() == ACTRULE_ACT_PATROL;
    if (shown) {
        ActRuleUtils::UpdateCmb(m_combos[ROW_PATROL], m_mgr->GetCamPatrolList(Server(), CapCamId()), false,
                                false);
    }
    SetRowVisible(ROW_PATROL, shown);
}

QList<QPair<QString, int>> ActionFieldSet::GetCamDOList() const
{
    QList<QPair<QString, int>> items;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return items;
    }
    // In a window for a recording server the camera is looked up under that server's id, otherwise
    // under the server chosen in the row.
    const int app = AppCrvId();
    const BorvDevInfo cam =
        app != 0 ? sources->GetCamInfo(app, 0, Cam(), 0) : sources->GetCamInfo(Server(), Cam(), 0, 0);
    int n = 0;
    for (const IOPortDevInfo &port : cam.ioPorts) {
        // Numbered among the outputs; a nameless one cannot be listed (nor chosen).
        if (port.ioType == 1 && ++n && !port.name.isEmpty()) {
            items.append({port.name, n});
        }
    }
    return items;
}

QList<QPair<QString, int>> ActionFieldSet::GetIOModuleDOList() const
{
    QList<QPair<QString, int>> items;
    if (!m_mgr) {
        return items;
    }
    const int module = Data(m_combos[ROW_IOMODULE]);
    const int key = Server() != 0 ? m_mgr->GetRemoteIOModuleId(module) : module;
    Json::Value cap;
    if (!m_mgr->GetIOModuleCap(Server(), key, cap)) {
        return items;
    }
    const Json::Value *list = VTRYJson::FindMember(cap, "io_list");
    if (!list || !list->isArray()) {
        return items;
    }
    for (const Json::Value &port : *list) {
        // A nameless output cannot be listed (the list shows no empty entry), nor chosen.
        const QString name = QString::fromStdString(JsonIn(port, "name", ""));
        if (JsonIn(port, "io_type", 0) == 1 && !name.isEmpty()) {
            // Unlike a camera's outputs, these are numbered by the port's own idx and not by
            // counting. The + 1 turns idx 0 into 1, so the first output is not confused with the 0
            // that stands for no selection.
            items.append({name, JsonIn(port, "idx", 0) + 1});
        }
    }
    return items;
}

void ActionFieldSet::UpdateCmbDO()
{
    const int act = Act();
    if (act != ACTRULE_ACT_DO_ON && act != ACTRULE_ACT_DO_OFF) {
        SetRowVisible(ROW_DO, false);
        return;
    }
    // One row serves switching on and switching off, so its label takes the text of the current
    // action. The list is disabled while the device it depends on is not legal.
    SetRowLabel(ROW_DO, ActRuleActCodes::ActionText(act) + QLatin1Char(':'));
    BorvComboBox *combo = m_combos[ROW_DO];
    if (Src() == ACTRULE_ACT_SRC_CAMERA) {
        ActRuleUtils::UpdateCmb(combo, GetCamDOList(), true, m_combos[ROW_CAM]->IsLegal());
    } else if (Src() == ACTRULE_ACT_SRC_IOMODULE) {
        ActRuleUtils::UpdateCmb(combo, GetIOModuleDOList(), true, m_combos[ROW_IOMODULE]->IsLegal());
    } else {
        ActRuleUtils::UpdateCmb(combo, {}, false, false);
    }
    SetRowVisible(ROW_DO, true);
}

void ActionFieldSet::UpdateCmbIntercomActContent()
{
    ActRuleUtils::UpdateCmb(m_combos[ROW_INTERCOM], ActRuleActCodes::IntercomItems(RuleType()), false, false);
}

void ActionFieldSet::UpdateCmbIntercomActVisible()
{
    SetRowVisible(ROW_INTERCOM, Act() == ACTRULE_ACT_INTERCOM);
}

void ActionFieldSet::UpdateRecAdoPatternData()
{
    const int src = Src();
    if (!m_mgr || (src != ACTRULE_ACT_SRC_CAMERA && src != ACTRULE_ACT_SRC_SPEAKER &&
                   src != ACTRULE_ACT_SRC_SPEAKER_GRP)) {
        return;
    }
    // Patterns are held per server, so a server whose patterns are already there is not asked
    // again.
    if (!m_mgr->HasAdoPatternData(Server())) {
        m_mgr->EnumRecAdoPatternData(Server());
    }
}

void ActionFieldSet::UpdateCmbAdoPattern(bool keepNone)
{
    BorvComboBox *combo = m_combos[ROW_ADO_PATTERN];
    // Must be read before the refill, which selects the first pattern. With keepNone an empty
    // selection is put back afterwards, so a stored pattern that no longer exists stays missing
    // through repeated updates and does not silently turn into the first one. Signals are blocked
    // throughout, so the caller has to run SlotAdoPatternChanged for the play button to follow.
    const bool hadNone = combo->currentIndex() < 0;
    if (m_mgr) {
        const QSignalBlocker blocker(combo);
        ActRuleUtils::UpdateCmb(combo, m_mgr->GetAdoPatternList(Server()), false, false);
        if (hadNone && keepNone) {
            combo->setCurrentIndex(-1);
        }
    }
    const int act = Act();
    SetRowVisible(ROW_ADO_PATTERN, act == ACTRULE_ACT_CAM_AUDIO || act == ACTRULE_ACT_SERVER_AUDIO ||
                                       act == ACTRULE_ACT_LUMENBOX_AUDIO);
}

void ActionFieldSet::ResetInvalidCmbAdoPattern()
{
    // Replaces an empty selection by the first pattern, if there is one, and then updates the play
    // button by hand because the refill is silent.
    if (m_combos[ROW_ADO_PATTERN]->currentIndex() < 0) {
        UpdateCmbAdoPattern(false);
        SlotAdoPatternChanged();
    }
}

// Tells whether the repeat, time and return rows have something to act on. It goes by the number
// of entries, not by the selection: with the stored camera gone but others listed, these rows stay
// enabled. Preset and patrol actions need entries in their own lists in addition to a camera.
bool ActionFieldSet::IsRefCmbValid() const
{
    switch (Src()) {
        case ACTRULE_ACT_SRC_CAMERA:
            if (m_combos[ROW_CAM]->count() == 0) {
                return false;
            }
            if (Act() == ACTRULE_ACT_PRESET) {
                return m_combos[ROW_PRESET]->count() > 0;
            }
            if (Act() == ACTRULE_ACT_PATROL) {
                return m_combos[ROW_PATROL]->count() > 0;
            }
            return true;
        case ACTRULE_ACT_SRC_IOMODULE:
            return m_combos[ROW_IOMODULE]->count() > 0;
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            return m_combos[ROW_SPEAKER]->count() > 0;
        default:
            return true;
    }
}

void ActionFieldSet::UpdateEditUrlUserPasswd()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_WEBHOOK;
    SetRowVisible(ROW_URL, shown);
    SetRowVisible(ROW_USER, shown);
    SetRowVisible(ROW_PASSWORD, shown);
    SetRowVisible(ROW_METHOD, shown);
}

void ActionFieldSet::SlotMethodChanged()
{
    const bool webhook = Src() == ACTRULE_ACT_SRC_WEBHOOK;
    const int method = Data(m_combos[ROW_METHOD]);
    // Only POST (2) and PUT (3) carry a body. The method list keeps its value while hidden, so the
    // source is tested as well: after a switch from a POST webhook to IFTTT the body rows must go.
    const bool withBody = webhook && (method == 2 || method == 3);
    SetRowVisible(ROW_CONTENT_TYPE, withBody);
    SetRowVisible(ROW_BODY, withBody);
    m_infoMethod->setVisible(webhook && method == 0);
    AdjustSize();
}

void ActionFieldSet::UpdateIFTTTContent()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_IFTTT;
    for (ROW row : {ROW_KEY, ROW_EVENT, ROW_VALUE1, ROW_VALUE2, ROW_VALUE3}) {
        SetRowVisible(row, shown);
    }
}

void ActionFieldSet::UpdateCmbRepeatTimes()
{
    const int ruleType = RuleType();
    const bool applies = ActRuleActCodes::IsShowCmbRepeatTimes(ruleType, Src(), Act());
    if (applies) {
        // The same number means loops per cycle in a scheduled rule and plain repetitions in a
        // triggered one, so the label follows the rule type.
        SetRowLabel(ROW_TIMES, StrTable::LoadStr(ruleType != 0 ? StrTable::action_rule_loops_per_cycle
                                                               : StrTable::action_rule_times) +
                                   QLatin1Char(':'));
        m_combos[ROW_TIMES]->setEnabled(IsRefCmbValid());
    }
    SetRowVisible(ROW_TIMES, applies);
}

void ActionFieldSet::UpdateIntDuraContent()
{
    // One row serves as duration or as interval, depending on source and action, and its label and
    // units change with it. The refill puts the unit back on its first entry without a signal, so
    // what depends on the unit is left to the caller. Import selects the stored unit after the
    // last call of this function for that reason.
    const ActRuleActCodes::TIME_ROW row = ActRuleActCodes::GetTimeRow(Src(), Act());
    const bool duration = row == ActRuleActCodes::TIME_ROW_DURATION;
    SetRowLabel(ROW_DURATION, StrTable::LoadStr(duration ? StrTable::audio_pattern_duration
                                                         : StrTable::liveview_liveview_layout_interval) +
                                  QLatin1Char(':'));
    ActRuleUtils::UpdateCmb(m_cmbTimeUnit, ActRuleActCodes::TimeUnitItems(duration), false, false);
    SetRowVisible(ROW_DURATION, ActRuleActCodes::IsTimeRowShown(RuleType(), Src(), Act()));
    m_edits[ROW_DURATION]->SetKbdType(KEYBOARD_ENABLE_TYPE(8));
}

void ActionFieldSet::UpdateEditIntDuraEnabled()
{
    // An action that runs forever needs no number. This switches the edit alone, while
    // UpdateIntDuraEnabled switches the container around it. Qt disables the children of a
    // disabled parent and keeps their own state, so the two do not undo each other.
    m_edits[ROW_DURATION]->setEnabled(Data(m_cmbTimeUnit) != ACTRULE_TIME_UNIT_FOREVER);
}

void ActionFieldSet::UpdateEditIntDuraValidRange()
{
    const int unit = Data(m_cmbTimeUnit);
    const QPair<int, int> range = ActRuleActCodes::DurationRange(unit);
    // For a unit other than second, minute or hour, such as forever, the range is passed on with
    // this flag false.
    const bool known = unit == ACTRULE_TIME_UNIT_SECOND || unit == ACTRULE_TIME_UNIT_MINUTE ||
                       unit == ACTRULE_TIME_UNIT_HOUR;
    m_edits[ROW_DURATION]->SetIntRange(range.first, range.second, known);
}

void ActionFieldSet::UpdateIntDuraEnabled()
{
    const int ruleType = RuleType();
    const bool repeat = ActRuleActCodes::IsShowCmbRepeatTimes(ruleType, Src(), Act());
    // An interval lies between repetitions, so a triggered rule run once has none and the row is
    // disabled; with 2 times it is enabled. A scheduled rule (type 1) keeps the row even at 1.
    // Actions without a repeat row depend on the device lists alone.
    const bool disabled = !IsRefCmbValid() || (repeat && ruleType != 1 && Data(m_combos[ROW_TIMES]) == 1);
    m_durWidget->setEnabled(!disabled);
}

void ActionFieldSet::UpdateCmbReturnPosContent()
{
    if (!m_mgr) {
        return;
    }
    ActRuleUtils::UpdateCmb(m_combos[ROW_RET_POS], m_mgr->GetReturnPosList(Server(), CapCamId()), false,
                            false);
    // Prefers the entry with data -2 to the first one; the present index is passed along for a
    // list without it.
    m_combos[ROW_RET_POS]->SelectByData(-2, m_combos[ROW_RET_POS]->currentIndex());
}

void ActionFieldSet::UpdateCmbReturnPosStatus()
{
    const bool shown = IsLensAction();
    SetRowVisible(ROW_RET_POS, shown);
    if (shown) {
        m_combos[ROW_RET_POS]->setEnabled(IsRefCmbValid());
    }
}

void ActionFieldSet::UpdateCmbReturnPosEnabled()
{
    // An action that lasts forever does not end, so there is no moment for the lens to return to a
    // position.
    m_combos[ROW_RET_POS]->setEnabled(Data(m_cmbTimeUnit) != ACTRULE_TIME_UNIT_FOREVER);
}

void ActionFieldSet::UpdateBtnTestSend()
{
    const bool shown = Src() == ACTRULE_ACT_SRC_WEBHOOK || Src() == ACTRULE_ACT_SRC_IFTTT;
    m_testPanel->setVisible(shown);
    if (shown) {
        // The panel shares the snapshot row's cell; its label stays hidden.
        m_rows[ROW_SNAPSHOT].label->setVisible(false);
        m_combos[ROW_SNAPSHOT]->setVisible(false);
    }
}

void ActionFieldSet::UpdateCmbSendNotify()
{
    const bool shown = Act() == ACTRULE_ACT_SEND_NOTI && Src() == ACTRULE_ACT_SRC_VANTORY;
    m_rows[ROW_SNAPSHOT].label->setVisible(shown);
    m_combos[ROW_SNAPSHOT]->setVisible(shown);
    // The snapshot list keeps its value when hidden, so the camera and server rows are checked
    // again here and disappear once the action is no longer a notification.
    SlotAttachSnapshot();
}

void ActionFieldSet::SlotAttachSnapshot()
{
    const bool attach = Src() == ACTRULE_ACT_SRC_VANTORY && Act() == ACTRULE_ACT_SEND_NOTI &&
                        Data(m_combos[ROW_SNAPSHOT]) == 1;
    SetRowVisible(ROW_SNAP_SERVER, attach && IsCmsTop());
    SetRowVisible(ROW_SNAP_CAM, attach);
    AdjustSize();
}

// ---- changes passed on by the page ----

void ActionFieldSet::UpdateActionFromEvtChanged()
{
    // The two home-mode actions are offered in triggered rules without a home-mode event. They are
    // added or removed one at a time, as a refill would lose the user's choice. Testing for the
    // enter action first keeps repeated calls from adding the pair twice.
    if (!m_mgr || Src() != ACTRULE_ACT_SRC_VANTORY || RuleType() != 0) {
        return;
    }
    BorvComboBox *combo = m_combos[ROW_ACTION];
    const bool home = m_mgr->HasHomeModeEvt();
    const int enter = combo->findData(ACTRULE_ACT_ENTER_HOME);
    if (home && enter >= 0) {
        // Each position is looked up right before its removal, because removing one entry shifts
        // those behind it.
        combo->removeItem(combo->findData(ACTRULE_ACT_LEAVE_HOME));
        combo->removeItem(combo->findData(ACTRULE_ACT_ENTER_HOME));
    } else if (!home && enter < 0) {
        combo->addItem(ActRuleActCodes::ActionText(ACTRULE_ACT_ENTER_HOME), ACTRULE_ACT_ENTER_HOME);
        combo->addItem(ActRuleActCodes::ActionText(ACTRULE_ACT_LEAVE_HOME), ACTRULE_ACT_LEAVE_HOME);
    }
}

void ActionFieldSet::UpdateRuleTypeChanged()
{
    {
        // Blocked so that SlotUpdateActDepend runs once, below, after both the action list and the
        // intercom list match the new rule type.
        const QSignalBlocker blocker(m_combos[ROW_ACTION]);
        UpdateCmbAction();
        m_combos[ROW_ACTION]->setCurrentIndex(0);
        UpdateCmbIntercomActContent();
    }
    SlotUpdateActDepend();
    m_edits[ROW_DURATION]->setText(QString::fromLatin1(kDefaultDuration));
}

// ---- revertable and lockable ----

QList<BorvComboBox *> ActionFieldSet::AllCombos() const
{
    // Rows without a combo have a null entry and are skipped. The time unit is stored apart and
    // added here; without it dirty tests and commits would miss a changed unit.
    QList<BorvComboBox *> out;
    for (BorvComboBox *combo : m_combos) {
        if (combo) {
            out.append(combo);
        }
    }
    out.append(m_cmbTimeUnit);
    return out;
}

QList<BorvLineEdit *> ActionFieldSet::AllEdits() const
{
    QList<BorvLineEdit *> out;
    for (BorvLineEdit *edit : m_edits) {
        if (edit) {
            out.append(edit);
        }
    }
    return out;
}

bool ActionFieldSet::IsDirty()
{
    auto d = [this](ROW row) { return int(m_combos[row]->IsDirty()); };
    auto e = [this](ROW row) { return int(m_edits[row]->IsDirty()); };
    // Flags only: the line never carries the fields' values (the password among them).
    if (VTRY_LOG_ENABLED(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG,
                 "Src:%d Server:%d CamDev:%d IODev:%d SpeakDev:%d DoorDev:%d Act:%d Pre:%d Pat:%d Ado:%d "
                 "DO:%d IntAct:%d "
                 "Times:%d TimeUnit:%d RetPos:%d Url:%d Acc:%d Pwd:%d EditTime:%d Value1:%d Value2:%d "
                 "Value3:%d Key:%d "
                 "Event:%d Method:%dAttachSnapshot:%d SendNotiServer:%d SendNotiDev:%d",
                 d(ROW_SRC), d(ROW_SERVER), d(ROW_CAM), d(ROW_IOMODULE), d(ROW_SPEAKER), d(ROW_DOOR),
                 d(ROW_ACTION), d(ROW_PRESET), d(ROW_PATROL), d(ROW_ADO_PATTERN), d(ROW_DO), d(ROW_INTERCOM),
                 d(ROW_TIMES), int(m_cmbTimeUnit->IsDirty()), d(ROW_RET_POS), e(ROW_URL), e(ROW_USER),
                 e(ROW_PASSWORD), e(ROW_DURATION), e(ROW_VALUE1), e(ROW_VALUE2), e(ROW_VALUE3), e(ROW_KEY),
                 e(ROW_EVENT), d(ROW_METHOD), d(ROW_SNAPSHOT), d(ROW_SNAP_SERVER), d(ROW_SNAP_CAM));
    }
    // The result comes from all combos and edits, including hidden ones and those not in the log
    // line. A value changed in a row that was hidden afterwards still counts as a change.
    for (BorvComboBox *combo : AllCombos()) {
        if (combo->IsDirty()) {
            return true;
        }
    }
    for (BorvLineEdit *edit : AllEdits()) {
        if (edit->IsDirty()) {
            return true;
        }
    }
    return false;
}

void ActionFieldSet::CommitChange()
{
    for (BorvComboBox *combo : AllCombos()) {
        combo->CommitChange();
    }
    for (BorvLineEdit *edit : AllEdits()) {
        edit->CommitChange();
    }
}

bool ActionFieldSet::IsLocked()
{
    // Returns true while the entry cannot be saved or tested. The checks do not stop at the first
    // failure, so one call validates all the rows concerned. Hidden rows are skipped, and so are
    // disabled edits: with the unit on forever the number is not checked.
    m_combos[ROW_SRC]->ValidateValue();
    bool locked = !m_combos[ROW_SRC]->IsLegal();
    for (ROW row : {ROW_URL, ROW_EVENT, ROW_KEY, ROW_USER, ROW_PASSWORD, ROW_DURATION, ROW_BODY}) {
        if (IsRowShown(row) && m_edits[row]->isEnabled() && m_edits[row]->Validate() != REASON_NONE) {
            locked = true;
        }
    }
    for (ROW row : {ROW_ACTION, ROW_CAM, ROW_IOMODULE, ROW_SPEAKER, ROW_DOOR, ROW_PRESET, ROW_PATROL,
                    ROW_ADO_PATTERN, ROW_CONTENT_TYPE}) {
        if (IsRowShown(row)) {
            m_combos[row]->ValidateValue();
            if (!m_combos[row]->IsLegal()) {
                locked = true;
            }
        }
    }
    // A device that offers no action (an I/O module without outputs) or an output action without
    // an output to switch leaves its list empty and disabled, which the look counts as legal; the
    // record would go out as action 0 or output 0.
    for (ROW row : {ROW_ACTION, ROW_DO}) {
        if (IsRowShown(row) && m_combos[row]->currentIndex() < 0) {
            m_combos[row]->SetLegal(false);
            locked = true;
        }
    }
    return locked;
}

// Refreshes the legal state of the lists in use, without a result. Unlike IsLocked it mostly goes
// by source and action instead of by visible rows. The play button follows the pattern list, since
// a pattern that is gone cannot be previewed.
void ActionFieldSet::ValidateSelection()
{
    m_combos[ROW_SERVER]->ValidateValue();
    switch (Src()) {
        case ACTRULE_ACT_SRC_CAMERA:
            m_combos[ROW_CAM]->ValidateValue();
            break;
        case ACTRULE_ACT_SRC_IOMODULE:
            m_combos[ROW_IOMODULE]->ValidateValue();
            break;
        case ACTRULE_ACT_SRC_DOOR:
            m_combos[ROW_DOOR]->ValidateValue();
            break;
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            m_combos[ROW_SPEAKER]->ValidateValue();
            break;
        default:
            break;
    }
    m_combos[ROW_ACTION]->ValidateValue();
    switch (Act()) {
        case ACTRULE_ACT_PRESET:
            m_combos[ROW_PRESET]->ValidateValue();
            break;
        case ACTRULE_ACT_PATROL:
            m_combos[ROW_PATROL]->ValidateValue();
            break;
        case ACTRULE_ACT_CAM_AUDIO:
        case ACTRULE_ACT_SERVER_AUDIO:
        case ACTRULE_ACT_LUMENBOX_AUDIO:
            m_combos[ROW_ADO_PATTERN]->ValidateValue();
            m_btnAdoPlay->setEnabled(m_combos[ROW_ADO_PATTERN]->IsLegal());
            break;
        case ACTRULE_ACT_DO_ON:
        case ACTRULE_ACT_DO_OFF:
            m_combos[ROW_DO]->ValidateValue();
            break;
        case ACTRULE_ACT_SEND_NOTI:
            m_combos[ROW_SNAP_SERVER]->ValidateValue();
            m_combos[ROW_SNAP_CAM]->ValidateValue();
            break;
        default:
            break;
    }
    if (IsRowShown(ROW_RET_POS)) {
        m_combos[ROW_RET_POS]->ValidateValue();
    }
    m_combos[ROW_INTERCOM]->ValidateValue();
}

void ActionFieldSet::Clear()
{
    for (BorvLineEdit *edit : AllEdits()) {
        // The duration is left alone because its edit was made not to accept a blank. The other
        // fields are committed when emptied, so that clearing them does not count as an unsaved
        // change.
        if (edit != m_edits[ROW_DURATION]) {
            edit->setText(QString());
            edit->CommitChange();
        }
    }
}

// ---- title status ----

void ActionFieldSet::UpdateTitleStatus(const Json::Value &record)
{
    QString status;
    // Tested first, because a notification whose snapshot camera is gone counts as partly invalid
    // whatever the general test says of it. The title judges the record passed in, not the
    // controls, so later edits do not change it by themselves.
    if (ActRuleUtils::IsSendNotiAttachSnapshotCamDeleted(record)) {
        status = StrTable::LoadStr(StrTable::action_rule_partial_invalid);
    } else if (ActRuleUtils::IsActFldSetValid(record)) {
        ClearTitleStatus();
        return;
    } else {
        status = StrTable::LoadStr(StrTable::action_rule_invalid);
    }
    const QString colour =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::ALERT_RED_COLOR_HEX);
    SetTitleStatus(
        QStringLiteral(" - <span style=\"font-weight:bold; color:%1\">%2</span>").arg(colour, status));
}

// ---- import and export ----

bool ActionFieldSet::Import(const Json::Value &record)
{
    // Loads a record in order of dependence: source, server, device, action, the action's item,
    // times, unit. With these lists silent each step is followed by its update by hand. Lists not
    // named here still signal, which is how the method and snapshot choices show their rows. The
    // result says whether the record's server is disconnected, not whether the import worked.
    QList<QObject *> blocked;
    for (ROW row :
         {ROW_SRC, ROW_SERVER, ROW_CAM, ROW_IOMODULE, ROW_SPEAKER, ROW_DOOR, ROW_ACTION, ROW_TIMES}) {
        blocked.append(m_combos[row]);
    }
    blocked.append(m_cmbTimeUnit);
    BorvSignalBlocker blocker(blocked);

    const int src = JsonIn(record, "actSrc", 0);
    const int devId = JsonIn(record, "actDevId", 0);
    const int actId = JsonIn(record, "actId", 0);
    const int timeDur = ActRuleActCodes::ReadTimeDur(record);
    const int crvId = JsonIn(record, "actCrvId", 0);
    BorvServerList *servers = GlobalStore::GetServerList();
    const bool disconnected = crvId != 0 && !(servers && servers->IsRecServNormal(crvId));
    // An entry without a stored id gets -1; Export hands the value back unchanged.
    m_recordId = JsonIn(record, "id", -1);
    const Json::Value *item = VTRYJson::FindMember(record, "actItem");
    const int itemId = item ? JsonIn(*item, "id", 0) : 0;
    const Json::Value *retItem = VTRYJson::FindMember(record, "actRetItem");
    const int retPos = retItem ? JsonIn(*retItem, "id", 0) : 0;

    // The -1 leaves the list without a selection when the stored value is not in it, here and
    // below. A device or action that is gone thus shows as missing and can be stopped by IsLocked,
    // where the first entry would silently take its place.
    m_combos[ROW_SRC]->SelectByData(src, -1);
    SlotUpdateSourceDepend();
    m_combos[ROW_SERVER]->SelectByData(crvId, -1);
    CheckServerValid(ROW_SERVER, true);
    DoUpdateServerDepend();
    // The device lists start from their first entry, and then only the one belonging to the source
    // receives the stored device.
    for (ROW row : {ROW_CAM, ROW_IOMODULE, ROW_SPEAKER, ROW_DOOR}) {
        m_combos[row]->setCurrentIndex(0);
    }
    switch (src) {
        case ACTRULE_ACT_SRC_CAMERA:
            m_combos[ROW_CAM]->SelectByData(devId, -1);
            SlotUpdateCamDeviceDepend();
            break;
        case ACTRULE_ACT_SRC_IOMODULE:
            m_combos[ROW_IOMODULE]->SelectByData(devId, -1);
            SlotUpdateIOModuleDeviceDepend();
            break;
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            m_combos[ROW_SPEAKER]->SelectByData(devId, -1);
            SlotUpdateSpeakerDeviceDepend();
            break;
        case ACTRULE_ACT_SRC_DOOR:
            m_combos[ROW_DOOR]->SelectByData(devId, -1);
            break;
        default:
            break;
    }
    // Selected after the device update, which rebuilds the action list from the device's
    // capabilities.
    m_combos[ROW_ACTION]->SelectByData(actId, -1);
    SlotUpdateActDepend();
    // Clears an empty selection left by an earlier record, which UpdateCmbAdoPattern(true) would
    // otherwise have kept.
    for (ROW row : {ROW_PRESET, ROW_PATROL, ROW_ADO_PATTERN, ROW_DO}) {
        m_combos[row]->setCurrentIndex(0);
    }
    m_combos[ROW_SNAP_SERVER]->SelectByData(crvId, -1);
    UpdateCmbSendNotificationCamDevContent();
    switch (actId) {
        case ACTRULE_ACT_PRESET:
            m_combos[ROW_PRESET]->SelectByData(itemId, -1);
            break;
        case ACTRULE_ACT_PATROL:
            m_combos[ROW_PATROL]->SelectByData(itemId, -1);
            break;
        case ACTRULE_ACT_CAM_AUDIO:
        case ACTRULE_ACT_SERVER_AUDIO:
        case ACTRULE_ACT_LUMENBOX_AUDIO:
            m_combos[ROW_ADO_PATTERN]->SelectByData(itemId, -1);
            break;
        case ACTRULE_ACT_DO_ON:
        case ACTRULE_ACT_DO_OFF:
            m_combos[ROW_DO]->SelectByData(itemId, -1);
            break;
        case ACTRULE_ACT_INTERCOM:
            m_combos[ROW_INTERCOM]->SelectByData(itemId, -1);
            break;
        case ACTRULE_ACT_SEND_NOTI:
            // In a notification a nonzero device id is the snapshot camera, the counterpart of
            // GetDevId. Its server is selected before the camera, because a change of server
            // refills the camera list. With 0 the snapshot is off and the server goes back to 0.
            if (ActRuleUtils::IsSendNotiAttachSnapshot(devId)) {
                m_combos[ROW_SNAPSHOT]->SelectByData(1, -1);
                m_combos[ROW_SNAP_SERVER]->SelectByData(crvId, -1);
                m_combos[ROW_SNAP_CAM]->SelectByData(devId, -1);
            } else {
                m_combos[ROW_SNAPSHOT]->SelectByData(2, -1);
                m_combos[ROW_SNAP_SERVER]->SelectByData(0, -1);
            }
            break;
        default:
            break;
    }
    // The list runs from 1 to 10, so a record without this member, read as 0, leaves it without a
    // selection.
    m_combos[ROW_TIMES]->SelectByData(JsonIn(record, "actTimes", 0), -1);
    SlotUpdateRepeatTimesDepend();
    m_cmbTimeUnit->SelectByData(JsonIn(record, "actTimeUnit", 0), -1);
    SlotUpdateTimeUnitDepend();
    m_combos[ROW_RET_POS]->SelectByData(retPos, -1);

    auto text = [&record](const char *key) { return QString::fromStdString(JsonIn(record, key, "")); };
    m_edits[ROW_URL]->setText(text("extUrl"));
    m_edits[ROW_USER]->setText(text("userName"));
    m_edits[ROW_PASSWORD]->setText(text("password"));
    m_edits[ROW_DURATION]->setText(QString::number(timeDur));
    m_edits[ROW_KEY]->setText(text("iftttKey"));
    m_edits[ROW_EVENT]->setText(text("iftttEvent"));
    m_edits[ROW_VALUE1]->setText(text("param1"));
    m_edits[ROW_VALUE2]->setText(text("param2"));
    m_edits[ROW_VALUE3]->setText(text("param3"));
    m_combos[ROW_METHOD]->SelectByData(JsonIn(record, "webhookReqMethod", 1), -1);
    m_combos[ROW_CONTENT_TYPE]->SelectByData(JsonIn(record, "httpContentType", 0), -1);
    m_edits[ROW_BODY]->setText(text("httpBody"));
    UpdateTitleStatus(record);
    AdjustSize();
    return disconnected;
}

// Writes the same members for every source, hidden rows with whatever they hold. Item and return
// position go out flat as actItemId and actRetPos, whereas Import reads them from the nested
// actItem and actRetItem objects, so an exported record cannot be imported as it is.
Json::Value ActionFieldSet::Export() const
{
    const int src = Src();
    const int act = Act();
    // A notification's camera belongs to the snapshot server, so that server is saved and not the
    // one in the general server row.
    const int server = src == ACTRULE_ACT_SRC_VANTORY && act == ACTRULE_ACT_SEND_NOTI
                           ? Data(m_combos[ROW_SNAP_SERVER])
                           : Server();
    Json::Value out(Json::objectValue);
    out["id"] = m_recordId;
    out["actSrc"] = src;
    out["actCrvId"] = server;
    out["actDevId"] = GetDevId();
    out["actId"] = SavedActId();
    out["actItemId"] = GetActItemId();
    out["actTimes"] = Data(m_combos[ROW_TIMES]);
    out["actTimeUnit"] = Data(m_cmbTimeUnit);
    out["actTimeDur"] = Utf8(m_edits[ROW_DURATION]);
    out["actRetPos"] = Data(m_combos[ROW_RET_POS]);
    out["extUrl"] = Utf8(m_edits[ROW_URL]);
    out["userName"] = Utf8(m_edits[ROW_USER]);
    out["password"] = Utf8(m_edits[ROW_PASSWORD]);
    out["iftttKey"] = Utf8(m_edits[ROW_KEY]);
    out["iftttEvent"] = Utf8(m_edits[ROW_EVENT]);
    out["param1"] = Utf8(m_edits[ROW_VALUE1]);
    out["param2"] = Utf8(m_edits[ROW_VALUE2]);
    out["param3"] = Utf8(m_edits[ROW_VALUE3]);
    out["webhookReqMethod"] = Data(m_combos[ROW_METHOD]);
    out["httpContentType"] = Data(m_combos[ROW_CONTENT_TYPE]);
    out["httpBody"] = Utf8(m_edits[ROW_BODY]);
    return out;
}

// ---- test send ----

void ActionFieldSet::SlotTestSendReq()
{
    // IsLocked also validates the fields, so a click on an incomplete entry updates their state
    // and sends nothing.
    if (IsLocked() || !m_mgr) {
        return;
    }
    Json::Value params(Json::objectValue);
    if (Src() == ACTRULE_ACT_SRC_IFTTT) {
        params["event"] = Utf8(m_edits[ROW_EVENT]);
        params["value1"] = Utf8(m_edits[ROW_VALUE1]);
        params["value2"] = Utf8(m_edits[ROW_VALUE2]);
        params["value3"] = Utf8(m_edits[ROW_VALUE3]);
        if (VTRY_LOG_ENABLED(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG)) {
            VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "Test connection IFTTT params = '%s'",
                     VTRYJson::Write(params).c_str());
        }
        // Added after the log line, so that the key is not written with the other values. The
        // webhook branch adds its password at the same point; this order has to be kept.
        params["key"] = Utf8(m_edits[ROW_KEY]);
        m_mgr->TestSendReqIFTTT(this, params);
    } else if (Src() == ACTRULE_ACT_SRC_WEBHOOK) {
        params["extUrl"] = Utf8(m_edits[ROW_URL]);
        params["userName"] = Utf8(m_edits[ROW_USER]);
        params["webhookReqMethod"] = Data(m_combos[ROW_METHOD]);
        params["httpContentType"] = Data(m_combos[ROW_CONTENT_TYPE]);
        params["httpBody"] = Utf8(m_edits[ROW_BODY]);
        if (VTRY_LOG_ENABLED(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG)) {
            VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "Test connection WEBHOOK params = '%s'",
                     VTRYJson::Write(params).c_str());
        }
        params["password"] = Utf8(m_edits[ROW_PASSWORD]);
        m_mgr->TestSendReqWebhook(this, params);
    } else {
        // Leaves before the panel starts to show progress, as no reply would come to end it.
        return;
    }
    m_testPanel->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
    m_testPanel->GetSyncingWidget()->setToolTip(QString());
}

void ActionFieldSet::ShowTestResult(bool ok, const QString &failText)
{
    if (ok) {
        m_testPanel->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
        m_testPanel->GetSyncingWidget()->setToolTip(Tip(StrTable::LoadStr(StrTable::camera_conn_test_ok)));
        return;
    }
    // A failure returns the panel to idle and goes to a message box, while a success stays on the
    // panel with a tooltip. That tooltip is cleared here, or it would remain from an earlier
    // success.
    m_testPanel->SetSyncState(BorvSyncPanel::SYNC_IDLE);
    m_testPanel->GetSyncingWidget()->setToolTip(QString());
    BorvMsgWidget::ShowMsgBox(this, failText, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void ActionFieldSet::TestSendReqIFTTTCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    // The failure text is taken from the reply. The webhook callback below uses a fixed text
    // instead, which ShowTestResult ignores on success.
    ShowTestResult(ok, ok ? QString() : GetErrorMsg(data));
}

void ActionFieldSet::TestSendReqWebhookCallBack(bool ok, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    ShowTestResult(ok, StrTable::LoadStr(StrTable::action_rule_webhook_test_req_failed));
}

// ---- audio-pattern preview ----

void ActionFieldSet::SlotToggleAdoOut(bool blPlay)
{
    // blPlay is the button's state after the click. The slot hangs on clicked, which setChecked
    // does not emit, so SetAdoPatternBtnPlay can reset the button without coming back here.
    if (blPlay) {
        PlayAdoPattern(Data(m_combos[ROW_ADO_PATTERN]));
    } else if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        thread->Stop(nullptr);
    }
}

void ActionFieldSet::PlayAdoPattern(int patternId)
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    if (!thread) {
        // The click has already checked the button, so it is set back when there is no thread to
        // play on.
        SetAdoPatternBtnPlay();
        return;
    }
    AudioPatternInfo info;
    info.id = patternId;
    if (m_mgr) {
        m_mgr->GetAdoPatternInfo(Server(), info);
    }
    // One thread instance serves all previews, so what is playing ends before the new pattern is
    // set. The stop signal is connected after that and before Start, so the end of the old preview
    // is not taken for this one's and an early end is not missed. The unique connection keeps
    // repeated previews from running the slot twice.
    thread->Stop(nullptr);
    thread->SetPatternInfo(this, info);
    connect(thread, &AudioPatternThread::SigAudioStop, this, &ActionFieldSet::SlotStopAdoPattern,
            Qt::UniqueConnection);
    thread->Start();
}

void ActionFieldSet::SlotStopAdoPattern()
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    if (thread) {
        // Disconnected before Stop, so that a stop signal caused by it does not call this slot
        // again.
        disconnect(thread, nullptr, this, nullptr);
    }
    SetAdoPatternBtnPlay();
    if (thread) {
        thread->Stop(this);
    }
}

void ActionFieldSet::SlotAdoPatternChanged()
{
    // A running preview belongs to the pattern it was started with, so choosing another one ends
    // it. Without a selection there is nothing to play and the button is disabled.
    if (m_btnAdoPlay->isChecked()) {
        SlotStopAdoPattern();
    }
    m_btnAdoPlay->setEnabled(m_combos[ROW_ADO_PATTERN]->currentIndex() >= 0);
}

void ActionFieldSet::SetAdoPatternBtnPlay()
{
    m_btnAdoPlay->setChecked(false);
}
