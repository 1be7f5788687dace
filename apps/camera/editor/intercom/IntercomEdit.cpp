/*
 * Builds the intercom tab as three field sets (wires, door access, doorbell notification) and
 * tracks what the user changed in them. InitUi creates the controls and then asks
 * AudioPatternLister for the patterns. The answer in SlotAudioPatternListed refills the pattern
 * box, reruns the select command, records a new baseline and puts the user's pending edits back on
 * top. Methods that touch the controls depend on m_uiInited, so they either build the page first
 * or return early. Playback goes through the AudioPatternThread instance shared with other
 * requesters, so the page connects to it only while starting a pattern and disconnects when it
 * ends.
 */
#include "apps/camera/editor/intercom/IntercomEdit.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/audio/AudioPatternThread.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/intercom/CmdIntercom.h"
#include "apps/camera/webapi/AudioPatternLister.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace IntercomEditFile {

// Placeholder shown while notifications are off. SaveState and SlotDesktopNotifyToggled recognise
// it by comparing the field's text, so it must never be a text that could also be a real duration.
const QString kNoDuration = QStringLiteral("--");
// SaveState writes these keys, IsDirty compares them and RestoreChoices maps them back to
// controls. A new control needs an entry in all three, or its edits go unnoticed or get lost when
// the pattern list arrives.
const QString kKeyDoorLock = QStringLiteral("doorLock");
const QString kKeyDoorbell = QStringLiteral("doorbell");
const QString kKeyRexButton = QStringLiteral("rexButton");
const QString kKeyAccess = QStringLiteral("acsDuration");
const QString kKeyNotify = QStringLiteral("enableCallingNotify");
const QString kKeyPattern = QStringLiteral("callingNotifyAudioPatternId");
const QString kKeyDuration = QStringLiteral("callingNotifyAudioDuration");
constexpr int kPlayButtonSize = 32;

// Without a skin the result is 0, so indents and minimum widths collapse but the page still
// builds.
int IeCameraInt(int key)
{
    const Skin *skin = GetSkinInstance();
    return skin ? skin->GetInt(SKIN_MODULE::CAMERA, key) : 0;
}

QString IePlayImage(int key)
{
    const Skin *skin = GetSkinInstance();
    return skin ? skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, key) : QString();
}

// With blank set, a text "A" and a unit "s" give "A (s):", without it "A(s):". The three texts are
// filled in by one arg call, so a percent sign inside a translation is not taken for a
// placeholder.
QString IeSecLabel(StrTable::StringID id, bool blank)
{
    return QStringLiteral("%1%2(%3):")
        .arg(StrTable::LoadStr(id), blank ? QStringLiteral(" ") : QString(), StrTable::LoadStr(StrTable::options_adv_sec));
}

}  // namespace IntercomEditFile

using namespace IntercomEditFile;

// Creates no controls, so the page is cheap until it is needed. All control pointers stay null
// until InitUi has run.
IntercomEdit::IntercomEdit(CamBaseEditWindow *window, QWidget *parent)
    : BorvScrollArea(parent ? parent : window, true), m_window(window)
{
    setWidgetResizable(true);
}

// Disconnects first, so that stopping the thread cannot call back into a page being destroyed. The
// requester check leaves a pattern started by someone else playing.
IntercomEdit::~IntercomEdit()
{
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        disconnect(thread, nullptr, this, nullptr);
        if (thread->GetRequester() == this) {
            thread->Stop(this);
        }
    }
}

// Styles the label indents and the seven looks of the play button. The checked state stands for
// playing and therefore uses the stop images.
QString IntercomEdit::PageStyleSheet() const
{
    const int indent = IeCameraInt(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT);
    const QString button = QStringLiteral("IntercomEdit QPushButton#PlayAudioButton");
    // Each call yields one complete rule; ":checked", for example, gives the button selector
    // followed by ":checked" and the image for that key. States with more conditions, such as
    // ":checked:hover:!pressed", are more specific and win over plain ":checked" or
    // ":hover:!pressed".
    auto rule = [&button](const QString &state, int key) {
        return QStringLiteral("%1%2{border: none; background: url(%3) no-repeat center;}")
            .arg(button, state, IePlayImage(key));
    };
    return QStringLiteral("IntercomEdit QLabel#AudioPatternLabel, IntercomEdit QLabel#AudioDurationLabel"
                          "{padding-left: %1px;}")
               .arg(indent) +
           rule(QString(), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_NORMAL) +
           rule(QStringLiteral(":disabled"), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_DISABLED) +
           rule(QStringLiteral(":hover:!pressed"), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_HOVER) +
           rule(QStringLiteral(":pressed"), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_PRESS) +
           rule(QStringLiteral(":checked"), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_NORMAL) +
           rule(QStringLiteral(":checked:hover:!pressed"), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_HOVER) +
           rule(QStringLiteral(":checked:pressed"), SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_PRESS);
}

// ---- Building -----------------------------------------------------------------------------------

void IntercomEdit::InitUi()
{
    // InitUi is called from several entry points, so a repeated call must not build a second set
    // of controls.
    if (m_uiInited) {
        return;
    }
    // Set with the fields it styles (see RecordEdit::InitUI).
    setStyleSheet(PageStyleSheet());
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(m_layout);
    InitDoorConnection();
    InitDoorLock();
    InitVntSettings();
    m_layout->addWidget(m_wireSet);
    m_layout->addWidget(m_accessSet);
    m_layout->addWidget(m_vntSet);
    m_layout->addStretch(1);
    m_notify->setChecked(false);
    m_pattern->setEnabled(false);
    m_notifyDuration->setEnabled(false);
    m_playBtn->setEnabled(false);
    // Qt asks for the content's layout to be in place before setWidget, so this comes after the
    // field sets are added.
    setWidget(m_content);
    // Set before the signal, so that a receiver of SigUiInited can already use GetEditor and
    // SetEditorVisible. Until this point SlotDesktopNotifyToggled ignores the check box.
    m_uiInited = true;
    emit SigUiInited();
    if (!m_lister) {
        m_lister = new AudioPatternLister(this, m_window ? m_window->GetCrvId() : 0);
        // Connected before List starts, so that no answer can be missed. The lister is a child of
        // the page.
        connect(m_lister, &AudioPatternLister::SigListed, this, &IntercomEdit::SlotAudioPatternListed);
        m_lister->List();
    }
}

// Column 0 holds labels, column 1 editors, and column 2 takes the spare width. Without the stretch
// there, extra width would be spread over the labels and editors too.
void IntercomEdit::InitFieldStyle(QGridLayout *grid)
{
    grid->setColumnMinimumWidth(0, IeCameraInt(SKIN_CAMERA::INTERCOMEDIT_GRID_LABEL_STRETCH));
    grid->setColumnMinimumWidth(1, IeCameraInt(SKIN_CAMERA::INTERCOMEDIT_GRID_EDIT_STRETCH));
    grid->setColumnMinimumWidth(2, 0);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 0);
}

// Whenever a field set changes its size, the content widget is resized as well, so the scroll area
// works with the current height.
void IntercomEdit::InitFieldSet(BorvFieldSet *set, QWidget *body)
{
    CamEditFieldStyle::InitFieldSet(set, body);
    connect(set, &BorvPanel::SigSizeChanged, this, &IntercomEdit::SlotFieldSetSizeChanged);
}

// The fixed width makes long translations wrap instead of pushing the editor column to the right.
// Labels can grow taller than their editors, hence the top alignment in the grids.
BorvWrapLabel *IntercomEdit::NewLabel(const QString &text, QWidget *body)
{
    auto *label = new BorvWrapLabel(text, body);
    label->setFixedWidth(CamEditFieldStyle::LabelWidth());
    return label;
}

void IntercomEdit::InitDoorConnection()
{
    m_wireSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_wireSet);
    InitFieldStyle(grid);
    QWidget *body = grid->parentWidget();
    m_lockLabel = NewLabel(CamEditFieldStyle::Label(StrTable::camera_intercom_door_lock), body);
    m_bellLabel = NewLabel(CamEditFieldStyle::Label(StrTable::camera_intercom_doorbell), body);
    m_rexLabel = NewLabel(CamEditFieldStyle::Label(StrTable::camera_intercom_rex_button), body);
    m_doorLock = new BorvComboBox(body);
    m_doorbell = new BorvComboBox(body);
    m_rexButton = new BorvComboBox(body);
    int row = 0;
    // The explicit QWidget pointer types are needed because all elements of a braced list must
    // have one type, while labels and combo boxes differ.
    for (auto pair : {qMakePair<QWidget *, QWidget *>(m_lockLabel, m_doorLock),
                      qMakePair<QWidget *, QWidget *>(m_bellLabel, m_doorbell),
                      qMakePair<QWidget *, QWidget *>(m_rexLabel, m_rexButton)}) {
        grid->addWidget(pair.first, row, 0, Qt::AlignTop);
        grid->addWidget(pair.second, row, 1, Qt::AlignTop);
        ++row;
    }
    for (QWidget *editor : {static_cast<QWidget *>(m_doorLock), static_cast<QWidget *>(m_doorbell),
                            static_cast<QWidget *>(m_rexButton)}) {
        editor->setMinimumWidth(IeCameraInt(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH));
    }
    InitFieldSet(m_wireSet, body);
    m_wireSet->SetTitle(StrTable::LoadStr(StrTable::intercom_connected_wires));
}

void IntercomEdit::InitDoorLock()
{
    m_accessSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_accessSet);
    InitFieldStyle(grid);
    QWidget *body = grid->parentWidget();
    m_accessLabel = NewLabel(IeSecLabel(StrTable::axis_access_controller_access_time, true), body);
    m_accessDuration = new BorvLineEdit(body, VTYPE_NUMBER, false, kMaxDigits);
    // Refuses a leading zero while typing but sets no upper limit: 1001 matches this expression,
    // and the bound of 1000 comes from SetIntRange below.
    m_accessDuration->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]*")),
                                                                   m_accessDuration));
    m_accessDuration->SetIntRange(kAccessMin, kAccessMax);
    // A start value below kAccessMin that stands until a command fills the field. Setting text
    // from code does not pass through the validator, which would refuse a typed "0".
    m_accessDuration->setText(QStringLiteral("0"));
    m_accessDuration->setMinimumWidth(IeCameraInt(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH));
    grid->addWidget(m_accessLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_accessDuration, 0, 1, Qt::AlignTop);
    InitFieldSet(m_accessSet, body);
    m_accessSet->SetTitle(StrTable::LoadStr(StrTable::intercom_door_access));
}

void IntercomEdit::InitVntSettings()
{
    m_vntSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_vntSet);
    InitFieldStyle(grid);
    QWidget *body = grid->parentWidget();
    m_notify = new BorvCheckBox(StrTable::LoadStr(StrTable::intercom_enable_audio_notify), body);
    m_patternLabel = NewLabel(StrTable::LoadStr(StrTable::intercom_audio_pattern), body);
    m_patternLabel->setObjectName(QStringLiteral("AudioPatternLabel"));
    m_pattern = new BorvWidgetCombo(body);
    m_playBtn = new QPushButton(body);
    m_playBtn->setObjectName(QStringLiteral("PlayAudioButton"));
    m_playBtn->setCheckable(true);
    m_playBtn->setFixedSize(kPlayButtonSize, kPlayButtonSize);
    // Clicking the button leaves the keyboard focus where it was, for example in the duration
    // field.
    m_playBtn->setFocusPolicy(Qt::NoFocus);
    m_durationLabel = NewLabel(IeSecLabel(StrTable::audio_pattern_duration, false), body);
    m_durationLabel->setObjectName(QStringLiteral("AudioDurationLabel"));
    m_notifyDuration = new BorvLineEdit(body, VTYPE_NUMBER, false, kMaxDigits);
    m_notifyDuration->SetIntRange(kNotifyMin, kNotifyMax);
    grid->addWidget(m_notify, 0, 0, 1, 3, Qt::AlignTop);
    grid->addWidget(m_patternLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_pattern, 1, 1, Qt::AlignTop);
    // Sits in the stretching column, so the left alignment is what keeps the button next to the
    // pattern box.
    grid->addWidget(m_playBtn, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(m_durationLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_notifyDuration, 2, 1, Qt::AlignTop);
    for (QWidget *editor : {static_cast<QWidget *>(m_pattern), static_cast<QWidget *>(m_notifyDuration)}) {
        editor->setMinimumWidth(IeCameraInt(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH));
    }
    InitFieldSet(m_vntSet, body);
    m_vntSet->SetTitle(StrTable::LoadStr(StrTable::intercom_vantory_settings));
    connect(m_notify, &QAbstractButton::toggled, this, &IntercomEdit::SlotDesktopNotifyToggled);
    // Uses clicked rather than toggled: clicked comes from the user, while setChecked in
    // SlotAudioPatternStopped emits only toggled and so cannot start or stop playback again.
    connect(m_playBtn, &QAbstractButton::clicked, this, &IntercomEdit::SlotPlayClicked);
}

void IntercomEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}

void IntercomEdit::SlotFieldSetSizeChanged()
{
    if (m_content) {
        m_content->adjustSize();
    }
}

// A width given before the controls exist is dropped, not remembered, so the caller has to set it
// again after SigUiInited.
void IntercomEdit::SetFieldSetWidth(const int &width)
{
    if (!m_uiInited) {
        return;
    }
    for (BorvFieldSet *set : {m_wireSet, m_accessSet, m_vntSet}) {
        if (QWidget *body = set->GetContentWidget()) {
            body->setFixedWidth(width);
        }
        set->adjustSize();
    }
    SlotFieldSetSizeChanged();
}

// ---- Editors --------------------------------------------------------------------------------------

QWidget *IntercomEdit::GetEditor(CAMERA_EDITOR_IDX idx, QList<QVariant>)
{
    if (!m_uiInited) {
        return nullptr;
    }
    switch (idx) {
    case EDITOR_IDX_DOOR_LOCK: return m_doorLock;
    case EDITOR_IDX_DOORBELL: return m_doorbell;
    case EDITOR_IDX_REX_BUTTON: return m_rexButton;
    case EDITOR_IDX_ACCESS_DURATION: return m_accessDuration;
    case EDITOR_IDX_CALLING_NOTIFY: return m_notify;
    case EDITOR_IDX_CALLING_PATTERN: return m_pattern;
    case EDITOR_IDX_CALLING_DURATION: return m_notifyDuration;
    default:
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Intercom edit get editer unhandled index = [%d]", int(idx));
        return nullptr;
    }
}

void IntercomEdit::SetEditorVisible(CAMERA_EDITOR_IDX idx, bool visible, QList<QVariant>)
{
    if (!m_uiInited) {
        return;
    }
    // Remembers which field set holds the changed row, since that is the one whose height changes.
    BorvFieldSet *set = nullptr;
    switch (idx) {
    case EDITOR_IDX_DOOR_LOCK:
        m_lockLabel->setVisible(visible);
        m_doorLock->setVisible(visible);
        set = m_wireSet;
        break;
    case EDITOR_IDX_DOORBELL:
        m_bellLabel->setVisible(visible);
        m_doorbell->setVisible(visible);
        set = m_wireSet;
        break;
    case EDITOR_IDX_REX_BUTTON:
        m_rexLabel->setVisible(visible);
        m_rexButton->setVisible(visible);
        set = m_wireSet;
        break;
    case EDITOR_IDX_ACCESS_DURATION:
        m_accessLabel->setVisible(visible);
        m_accessDuration->setVisible(visible);
        set = m_accessSet;
        break;
    case EDITOR_IDX_CALLING_NOTIFY:
        m_notify->setVisible(visible);
        set = m_vntSet;
        break;
    case EDITOR_IDX_CALLING_PATTERN:
        m_patternLabel->setVisible(visible);
        m_pattern->setVisible(visible);
        set = m_vntSet;
        break;
    case EDITOR_IDX_CALLING_DURATION:
        m_durationLabel->setVisible(visible);
        m_notifyDuration->setVisible(visible);
        set = m_vntSet;
        break;
    default:
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Intercom edit set editer visible = [%d], unhandled index = [%d]",
                 visible ? 1 : 0, int(idx));
        return;
    }
    // The field set shrinks or grows first, then the content around it, because the content's size
    // is computed from its children.
    set->adjustSize();
    SlotFieldSetSizeChanged();
}

bool IntercomEdit::UpdateValidate()
{
    if (!m_uiInited) {
        return false;
    }
    m_accessDuration->Validate();
    return m_accessDuration->IsLegal();
}

// Builds the page first because UpdateValidate answers false for an unbuilt one, which would make
// every page not yet shown count as locked.
bool IntercomEdit::IsLocked()
{
    InitUi();
    return !UpdateValidate();
}

// Handles the notification duration alone, and takes it from the current state, not the original
// one, so an edit made before notifications were switched off comes back. With no recorded value
// the field becomes empty.
void IntercomEdit::Revert(const CAMERA_EDITOR_IDX &idx)
{
    if (idx != EDITOR_IDX_CALLING_DURATION) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled index for revert in intercom edit [%d]", int(idx));
        return;
    }
    if (!m_uiInited) {
        return;
    }
    const QVariant value = GetCurrentState().value(kKeyDuration);
    m_notifyDuration->setText(value.isValid() ? value.toString() : QString());
}

// ---- State ---------------------------------------------------------------------------------------------

void IntercomEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited) {
        return;
    }
    state[kKeyDoorLock] = m_doorLock->currentData().toInt();
    state[kKeyDoorbell] = m_doorbell->currentData().toInt();
    state[kKeyRexButton] = m_rexButton->currentData().toInt();
    state[kKeyAccess] = m_accessDuration->text();
    state[kKeyNotify] = m_notify->isChecked();
    // The id is the chosen entry's own: two patterns may share a display name.
    state[kKeyPattern] = m_pattern->GetCurrentData().toInt();
    // The placeholder must not overwrite the recorded duration, which Revert needs when
    // notifications are switched on again.
    if (m_notifyDuration->text() != kNoDuration) {
        state[kKeyDuration] = m_notifyDuration->text();
    }
}

bool IntercomEdit::IsDirty()
{
    if (!m_uiInited) {
        return false;
    }
    // Refreshes the current state from the controls, so callers such as SlotAudioPatternListed may
    // read GetCurrentState right after this call.
    SaveCurrentState();
    bool dirty = CompareState<int>(kKeyDoorLock);
    // The comparison stands left of the or operator, so it runs even when an earlier key already
    // differs.
    dirty = CompareState<int>(kKeyDoorbell) || dirty;
    dirty = CompareState<int>(kKeyRexButton) || dirty;
    dirty = CompareState<QString>(kKeyAccess) || dirty;
    dirty = CompareState<bool>(kKeyNotify) || dirty;
    if (m_notify->isChecked()) {
        dirty = CompareState<int>(kKeyPattern) || dirty;
        dirty = CompareState<int>(kKeyDuration) || dirty;
    }
    return dirty;
}

void IntercomEdit::SaveOriginalState()
{
    BorvStateSaver::SaveOriginalState();
    // A self-check: right after the baseline is taken the controls should match it, so a
    // difference points to a value that does not survive being saved and compared. It is only
    // logged.
    if (IsDirty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "is dirty is true right after data initialized");
    }
}

QHash<QString, QVariant> IntercomEdit::ExportState()
{
    // SaveState writes nothing for an unbuilt page, so the controls must exist before the state is
    // exported.
    InitUi();
    return BorvStateSaver::ExportState();
}

QString IntercomEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("camera_settings_intercom_setting"));
}

// ---- Patterns and playback -----------------------------------------------------------------------

AudioPatternData IntercomEdit::FindPatternDataById(int id) const
{
    for (const AudioPatternData &pattern : m_patterns) {
        if (pattern.id == id) {
            return pattern;
        }
    }
    return AudioPatternData();
}

// On an error the patterns and the selection stay as they were. On success the order matters:
// collect the user's edits, refill the box, let the select command apply the camera's values,
// record them as baseline, then put the edits back.
void IntercomEdit::SlotAudioPatternListed(QString strErrorMessage, QList<AudioPatternData> PatternList)
{
    if (!strErrorMessage.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMessage, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (!m_uiInited) {
        return;
    }
    // What the user changed on the filled page before the list came stays chosen: the list and
    // the camera's values below become the baseline under it.
    QHash<QString, QVariant> changed;
    // An empty original state means the page was never filled, so there is nothing of the user's
    // to keep. IsDirty also brings the current state up to date for the comparison below.
    if (!GetOriginalState().isEmpty() && IsDirty()) {
        const QHash<QString, QVariant> original = GetOriginalState();
        const QHash<QString, QVariant> current = GetCurrentState();
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            if (original.value(it.key()) != it.value()) {
                changed.insert(it.key(), it.value());
            }
        }
    }
    m_patterns = PatternList;
    m_pattern->Clear();
    // "None" carries the data 0 and is the first entry, so index 0 below means no pattern.
    m_pattern->AddWidget(WIDGET_ACTION_BUTTON, StrTable::LoadStr(StrTable::liveview_liveview_no_emap), 0);
    m_pattern->AddSeparator();
    for (const AudioPatternData &pattern : qAsConst(m_patterns)) {
        // The box offers just the default patterns, while m_patterns keeps the whole list for
        // GetPatterns and FindPatternDataById.
        if (pattern.isDefault) {
            m_pattern->AddWidget(WIDGET_ACTION_BUTTON, pattern.displayName, pattern.id);
        }
    }
    m_pattern->SetCurrentIndex(0);
    if (m_window) {
        // Drops queued commands so that only the select command runs. It has to run after the box
        // is filled, because a saved pattern id cannot be selected in a box without entries.
        m_window->ClearCommands();
        m_window->AddCommand(new CmdIntercomSelect);
        m_window->ExecuteAll();
    }
    // Taken before the edits return, so that they still count as changes. If the camera has wire 1
    // and the user had picked wire 2, the baseline holds 1, the box shows 2 again and IsDirty
    // answers true.
    SaveOriginalState();
    RestoreChoices(changed);
}

void IntercomEdit::RestoreChoices(const QHash<QString, QVariant> &choices)
{
    for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (key == kKeyDoorLock || key == kKeyDoorbell || key == kKeyRexButton) {
            BorvComboBox *combo = key == kKeyDoorLock ? m_doorLock : key == kKeyDoorbell ? m_doorbell : m_rexButton;
            const int index = combo->findData(value);
            // When the wire is no longer offered, the selection made by the select command stays.
            if (index >= 0) {
                combo->setCurrentIndex(index);
            }
        } else if (key == kKeyAccess) {
            m_accessDuration->setText(value.toString());
        } else if (key == kKeyNotify) {
            // A changed check state emits toggled, so SlotDesktopNotifyToggled runs at once and
            // enables or disables the pattern, duration and play controls.
            m_notify->setChecked(value.toBool());
        } else if (key == kKeyPattern) {
            m_pattern->SelectByData(value, m_pattern->GetCurrentIndex());
        } else if (key == kKeyDuration) {
            m_notifyDuration->setText(value.toString());
        }
    }
}

void IntercomEdit::SlotDesktopNotifyToggled(bool blChecked)
{
    if (!m_uiInited) {
        return;
    }
    m_pattern->setEnabled(blChecked);
    m_notifyDuration->setEnabled(blChecked);
    m_playBtn->setEnabled(blChecked);
    if (blChecked) {
        // Replaces only the placeholder; a number already in the field, such as one written by a
        // command, is kept.
        if (m_notifyDuration->text() == kNoDuration) {
            Revert(EDITOR_IDX_CALLING_DURATION);
        }
        return;
    }
    // Must come before the placeholder is written: with "30" in the field, "30" is recorded here,
    // the field then shows "--", and switching on again brings "30" back through Revert.
    SaveCurrentState();
    m_notifyDuration->setText(kNoDuration);
    // Switching notifications off also ends a running preview and unchecks the button, which could
    // no longer be clicked once disabled.
    SlotAudioPatternStopped();
}

void IntercomEdit::SlotPlayClicked()
{
    const AudioPatternData pattern = FindPatternDataById(m_pattern ? m_pattern->GetCurrentData().toInt() : 0);
    // Reached, for example, when "None" is chosen and no pattern has the id 0. The click has
    // already flipped the button, so the stop slot is called to uncheck it and to end a pattern
    // still playing.
    if (!pattern.IsValid()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cannot find audio pattern data to play, play abort");
        SlotAudioPatternStopped();
        return;
    }
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    if (!thread) {
        SlotAudioPatternStopped();
        return;
    }
    // The button has already changed state when clicked arrives, so checked means start and
    // unchecked means stop.
    if (m_playBtn->isChecked()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Play audio pattern");
        thread->Stop(nullptr);
        // Clears any connection left from an earlier start, so repeated plays do not stack up
        // calls. Connecting only after the stop above also keeps a signal emitted during it from
        // reaching the new connection.
        disconnect(thread, nullptr, this, nullptr);
        connect(thread, &AudioPatternThread::SigAudioStop, this, &IntercomEdit::SlotAudioPatternStopped);
        thread->SetPatternInfo(this, PatternDataToInfo(pattern));
        thread->Start();
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Stop audio pattern");
        thread->Stop(this);
    }
}

// Serves both as the receiver of the thread's stop signal and as a direct call to end playback. It
// disconnects before Stop so that a signal from that call does not enter this slot again.
void IntercomEdit::SlotAudioPatternStopped()
{
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        disconnect(thread, nullptr, this, nullptr);
        thread->Stop(this);
    }
    if (m_playBtn) {
        m_playBtn->setChecked(false);
    }
}
