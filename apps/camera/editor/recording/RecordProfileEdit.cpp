/*
 * Lays out the page once, then hands its widgets to the editor by index and its values by state
 * key. InitUi makes both field sets, fills in their texts and sets the flag without which
 * GetEditor, SetEditorVisible, SaveState and IsDirty return before touching a widget. The four
 * schedule rows live in parallel arrays, so one row number picks icon, label, combo box and state
 * key together. On the advanced set, the switch radio button decides whether its three dependants
 * are enabled and whether IsDirty looks at their values.
 */
#include "apps/camera/editor/recording/RecordProfileEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/recording/RecordEventMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"

namespace RecordProfileEditFile {

// Indexed by schedule row, in step with m_profiles and with the editor indexes from
// EDITOR_IDX_CONTINUOUS_PROFILE on. SaveState writes m_profiles[row] under kProfileKeys[row], so
// reordering one list alone would store a profile under another mode's key.
const char *const kProfileKeys[4] = {"continuousProfile", "motionDetectionProfile", "customize1Profile",
                                     "customize2Profile"};

// Rows 2 and 3 share the default branch and are numbered by row - 1: row 2 gives the customize
// text with "1:", row 3 the same text with "2:". The first two rows have strings of their own.
QString ModeText(int row)
{
    switch (row) {
        case 0:
            return CamEditFieldStyle::Label(StrTable::camera_abbre_camera_continuous_recording);
        case 1:
            return CamEditFieldStyle::Label(StrTable::camera_abbre_camera_motion_recording);
        default:
            return QStringLiteral("%1:").arg(
                QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::vtry_common_common_customize)).arg(row - 1));
    }
}

// The row indexes the table directly, without a range check, so callers must keep it between 0 and
// 3.
QString ModeIcon(int row)
{
    static const int icons[4] = {SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_CONTINUOUS,
                                 SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_MOTION_DETECTION,
                                 SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_CUSTOM1,
                                 SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_CUSTOM2};
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SCHEDULE_DELEGATE, icons[row]);
}

}  // namespace RecordProfileEditFile

// An editor passed in wins over the parent. Without one the parent is cast, and a null or
// unrelated parent leaves m_edit null, which InitAdvanceRecord tests before it asks for the
// camera. No field is built here.
RecordProfileEdit::RecordProfileEdit(QWidget *parent, AbstractCameraEdit *edit)
    : BorvScrollArea(parent, true), m_edit(edit ? edit : dynamic_cast<AbstractCameraEdit *>(parent))
{
    setWidgetResizable(true);
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Casting parent to camera edit failed");
    }
}

// A second call returns at once, so the show event, ExportState and an outside caller may all ask
// for the build in whatever order they come.
void RecordProfileEdit::InitUi()
{
    if (m_uiInited) {
        return;
    }
    m_content = new QWidget(viewport());
    auto *layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(layout);
    InitScheduleRecord();
    InitAdvanceRecord();
    // Must follow both Init calls: RetranslateUi tests m_scheduleSet alone but also writes to the
    // labels and the menu of the advanced set.
    RetranslateUi();
    layout->addWidget(m_scheduleSet);
    layout->addWidget(m_advanceSet);
    layout->addStretch(1);
    // Done once the layout is in place and filled, since a scroll area sizes its widget by that
    // widget's layout.
    setWidget(m_content);
    // Set before the signal: a directly connected slot that calls GetEditor would otherwise still
    // get null, and SaveOriginalState would keep nothing.
    m_uiInited = true;
    emit SigUiInited();
}

void RecordProfileEdit::InitScheduleRecord()
{
    m_scheduleSet = new BorvFieldSet(m_content);
    auto *body = new QWidget(m_scheduleSet->GetBodyWidget());
    auto *grid = new QGridLayout(body);
    CamEditFieldStyle::InitFieldGrid(grid, body);
    const int iconSize = 16;
    for (int row = 0; row < 4; ++row) {
        auto *cell = new QWidget(body);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(6);
        m_profileIcons[row] = new QLabel(cell);
        m_profileIcons[row]->setFixedSize(iconSize, iconSize);
        // Scales the pixmap to the fixed 16 by 16 label, whatever size the skin's image has.
        m_profileIcons[row]->setScaledContents(true);
        m_profileIcons[row]->setPixmap(QPixmap(RecordProfileEditFile::ModeIcon(row)));
        m_profileLabels[row] = new QLabel(cell);
        m_profileLabels[row]->setWordWrap(true);
        cellLayout->addWidget(m_profileIcons[row]);
        cellLayout->addWidget(m_profileLabels[row], 1);
        // Widened by the icon's 16 pixels. With the spacing of 6 the text keeps LabelWidth() - 6,
        // so the combo boxes start 16 pixels further right than a plain label column would put
        // them.
        cell->setFixedWidth(CamEditFieldStyle::LabelWidth() + iconSize);
        m_profiles[row] = new BorvComboBox(body);
        CamCapUtils::LoadProfile(m_profiles[row]);
        m_profiles[row]->SelectByData(1, -1);
        grid->addWidget(cell, row, 0, Qt::AlignVCenter);
        grid->addWidget(m_profiles[row], row, 1, Qt::AlignVCenter);
    }
    CamEditFieldStyle::InitFieldSet(m_scheduleSet, body);
    connect(m_scheduleSet, &BorvPanel::SigSizeChanged, this, &RecordProfileEdit::SlotFieldSetSizeChanged);
}

// The switch radio button gets no text of its own. Its wording sits in m_eventLabel beside it,
// which can wrap within the fixed label column.
void RecordProfileEdit::InitAdvanceRecord()
{
    m_advanceSet = new BorvFieldSet(m_content);
    auto *body = new QWidget(m_advanceSet->GetBodyWidget());
    m_keep = new BorvRadioButton(body);
    m_switch = new BorvRadioButton(body);
    m_eventLabel = new QLabel(body);
    m_trigger = new BorvTriggerButton(body);
    // The button names the chosen events: it keeps the column's width whatever its text says.
    m_trigger->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QList<AcapAppInfo> apps;
    QString vendor;
    // Without an editor or a camera the list and the vendor stay empty, yet the menu is still
    // made, so SaveState and GetEditor need no null test for it. The camera is read at this point
    // alone; a later change of its applications does not reach the menu through this page.
    if (CamInfo *camera = m_edit ? m_edit->GetCamInfo() : nullptr) {
        apps = camera->GetAcapAppInfo();
        vendor = camera->GetCamDeviceInfo().vendor;
    }
    m_eventMenu = new RecordEventMenu(m_trigger, apps, vendor);
    m_switchProfileLabel = new QLabel(body);
    // Under the switch radio button, indented as its dependants.
    m_switchProfileLabel->setContentsMargins(CamEditFieldStyle::DependentIndent(), 0, 0, 0);
    m_switchProfile = new BorvComboBox(body);
    m_minDurationLabel = new QLabel(body);
    m_minDurationLabel->setContentsMargins(CamEditFieldStyle::DependentIndent(), 0, 0, 0);
    m_minDuration = new BorvComboBox(body);
    for (QLabel *label : {m_eventLabel, m_switchProfileLabel, m_minDurationLabel}) {
        label->setWordWrap(true);
    }

    auto *grid = new QGridLayout(body);
    CamEditFieldStyle::InitFieldGrid(grid, body);
    auto *eventRow = new QWidget(body);
    auto *eventLayout = new QHBoxLayout(eventRow);
    eventLayout->setContentsMargins(0, 0, 0, 0);
    eventLayout->setSpacing(0);
    eventLayout->addWidget(m_switch);
    eventLayout->addWidget(m_eventLabel, 1);
    eventRow->setFixedWidth(CamEditFieldStyle::LabelWidth());
    m_switchProfileLabel->setFixedWidth(CamEditFieldStyle::LabelWidth());
    m_minDurationLabel->setFixedWidth(CamEditFieldStyle::LabelWidth());
    // A column span of -1 stretches the button to the grid's right edge, as no field stands beside
    // it.
    grid->addWidget(m_keep, 0, 0, 1, -1);
    grid->addWidget(eventRow, 1, 0);
    grid->addWidget(m_trigger, 1, 1);
    grid->addWidget(m_switchProfileLabel, 2, 0);
    grid->addWidget(m_switchProfile, 2, 1);
    grid->addWidget(m_minDurationLabel, 3, 0);
    grid->addWidget(m_minDuration, 3, 1);
    CamEditFieldStyle::InitFieldSet(m_advanceSet, body);
    connect(m_advanceSet, &BorvPanel::SigSizeChanged, this, &RecordProfileEdit::SlotFieldSetSizeChanged);

    CamCapUtils::LoadProfile(m_switchProfile);
    m_switchProfile->SelectByData(1, -1);
    CamCapUtils::LoadMinDuration(m_minDuration);
    // Both buttons lead to the same slot, which reads m_switch afresh on each call, so neither the
    // sender nor a repeated run matters.
    connect(m_keep, &QAbstractButton::toggled, this, &RecordProfileEdit::SlotUpdateAdvanceRecordEnable);
    connect(m_switch, &QAbstractButton::toggled, this, &RecordProfileEdit::SlotUpdateAdvanceRecordEnable);
    // No toggle has happened yet, so the slot has not run and the starting state must be set by
    // hand.
    m_trigger->setEnabled(false);
    m_switchProfile->setEnabled(false);
    m_minDuration->setEnabled(false);
}

// Does nothing before the build, so a language change may come at that time. InitUi uses it for
// the first texts too, which keeps the wording in one place. The items of the combo boxes are not
// reloaded here.
void RecordProfileEdit::RetranslateUi()
{
    if (!m_scheduleSet) {
        return;
    }
    using namespace RecordProfileEditFile;
    m_scheduleSet->SetTitle(StrTable::LoadStr(StrTable::camera_schedule_recording_type_header));
    for (int row = 0; row < 4; ++row) {
        m_profileLabels[row]->setText(ModeText(row));
    }
    m_advanceSet->SetTitle(StrTable::LoadStr(StrTable::camera_advanced_continuous_recording_header));
    m_keep->setText(StrTable::LoadStr(StrTable::camera_dont_change_stream_dynamic));
    m_eventLabel->setText(CamEditFieldStyle::Label(StrTable::camera_when_event_detected));
    m_switchProfileLabel->setText(CamEditFieldStyle::Label(StrTable::camera_switch_profile));
    m_minDurationLabel->setText(QStringLiteral("%1 (%2):").arg(StrTable::LoadStr(StrTable::camera_minimum_duration),
                                                               StrTable::LoadStr(StrTable::vtry_common_common_second)));
    m_eventMenu->RetranslateUi();
}

void RecordProfileEdit::SlotUpdateAdvanceRecordEnable()
{
    // During the build the flag is still false but m_switch may already exist, and a toggle is
    // then served. The return is taken just while there is no button to read.
    if (!m_uiInited && !m_switch) {
        return;
    }
    // The events, profile and duration only mean something while switching is chosen.
    const bool on = m_switch->isChecked();
    m_trigger->setEnabled(on);
    m_switchProfile->setEnabled(on);
    m_minDuration->setEnabled(on);
}

void RecordProfileEdit::SlotFieldSetSizeChanged()
{
    // The scroll area sizes its content: a size of the content's own would fight it.
    if (m_content) {
        // Tells the scroll area that the content's size hint has changed, so that it lays the
        // content out again after a field set grew or shrank.
        m_content->updateGeometry();
    }
}

void RecordProfileEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}

QWidget *RecordProfileEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    // Tested before the built flag, so a wrong index is logged even while the page is unbuilt. It
    // also leaves a single index, the minimum duration, for the default branch below.
    if (index < EDITOR_IDX_CONTINUOUS_PROFILE || index > EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Index '%d' unhandled in record profile edit",
                 static_cast<int>(index));
        return nullptr;
    }
    if (!m_uiInited) {
        return nullptr;
    }
    switch (index) {
        case EDITOR_IDX_CONTINUOUS_PROFILE:
        case EDITOR_IDX_MOTION_PROFILE:
        case EDITOR_IDX_CUSTOM1_PROFILE:
        case EDITOR_IDX_CUSTOM2_PROFILE:
            // The distance from the first index is the row: with the continuous profile at 54,
            // index 55 gives row 1 and 57 gives row 3.
            return m_profiles[index - EDITOR_IDX_CONTINUOUS_PROFILE];
        case EDITOR_IDX_ADVANCE_RECORD_ENABLE:
            return m_switch;
        case EDITOR_IDX_ADVANCE_RECORD_DISABLE:
            return m_keep;
        case EDITOR_IDX_ADVANCE_RECORD_EVENT:
            // The menu holds the choice; the trigger button that stands for it in the layout is
            // reached through GetTriggerButton.
            return m_eventMenu;
        case EDITOR_IDX_ADVANCE_RECORD_PROFILE:
            return m_switchProfile;
        default:
            return m_minDuration;
    }
}

// Shows or hides a field together with its label. A call before the build is dropped, not
// remembered, so visibility has to be set after SigUiInited.
void RecordProfileEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (index < EDITOR_IDX_CONTINUOUS_PROFILE || index > EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Index '%d' unhandled in record profile edit",
                 static_cast<int>(index));
        return;
    }
    if (!m_uiInited) {
        return;
    }
    QList<QWidget *> widgets;
    switch (index) {
        case EDITOR_IDX_CONTINUOUS_PROFILE:
        case EDITOR_IDX_MOTION_PROFILE:
        case EDITOR_IDX_CUSTOM1_PROFILE:
        case EDITOR_IDX_CUSTOM2_PROFILE: {
            const int row = index - EDITOR_IDX_CONTINUOUS_PROFILE;
            widgets = {m_profileIcons[row], m_profileLabels[row], m_profiles[row]};
            break;
        }
        case EDITOR_IDX_ADVANCE_RECORD_ENABLE:
            // Moves the radio button alone: the label to its right belongs to the event index, so
            // hiding the whole row takes both indexes.
            widgets = {m_switch};
            break;
        case EDITOR_IDX_ADVANCE_RECORD_DISABLE:
            widgets = {m_keep};
            break;
        case EDITOR_IDX_ADVANCE_RECORD_EVENT:
            widgets = {m_eventLabel, m_trigger};
            if (!visible) {
                // The menu is not in the widget list, so an open one would stay on screen after
                // its button had gone. Making the field visible again does not open it.
                m_eventMenu->hide();
            }
            break;
        case EDITOR_IDX_ADVANCE_RECORD_PROFILE:
            widgets = {m_switchProfileLabel, m_switchProfile};
            break;
        default:
            widgets = {m_minDurationLabel, m_minDuration};
            break;
    }
    for (QWidget *widget : qAsConst(widgets)) {
        widget->setVisible(visible);
    }
}

QString RecordProfileEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("recording_settings_profile"));
}

// Writes the eight keys even while switching is off; IsDirty decides which of them count. An
// unbuilt page adds no key. The profiles and the duration are saved as item data, not as list
// positions, and toInt turns an invalid value into 0.
void RecordProfileEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited) {
        return;
    }
    for (int row = 0; row < 4; ++row) {
        state.insert(QString::fromLatin1(RecordProfileEditFile::kProfileKeys[row]),
                     m_profiles[row]->GetCurrentData(QVariant()).toInt());
    }
    // IsDirty reads the value back under this same spelling, so the two places can only be changed
    // together.
    state.insert(QStringLiteral("blEnableAdvnaceRecord"), m_switch->isChecked());
    state.insert(QStringLiteral("eventDetect"), m_eventMenu->Export());
    state.insert(QStringLiteral("switchProfile"), m_switchProfile->GetCurrentData(QVariant()).toInt());
    state.insert(QStringLiteral("advContMinDuration"), m_minDuration->GetCurrentData(QVariant()).toInt());
}

void RecordProfileEdit::SaveOriginalState()
{
    if (!m_uiInited) {
        return;
    }
    BorvStateSaver::SaveOriginalState();
}

// Builds the page first if need be, because SaveState would otherwise leave the exported state
// without this page's keys.
QHash<QString, QVariant> RecordProfileEdit::ExportState()
{
    InitUi();
    return BorvStateSaver::ExportState();
}

// Takes a fresh snapshot before comparing, as the fields do not report their edits here. The |=
// does not short-circuit, so the remaining keys are still compared after a first difference.
bool RecordProfileEdit::IsDirty()
{
    if (!m_uiInited) {
        return false;
    }
    SaveCurrentState();
    bool dirty = false;
    for (const char *key : RecordProfileEditFile::kProfileKeys) {
        dirty |= CompareState<int>(QString::fromLatin1(key));
    }
    dirty |= CompareState<bool>(QStringLiteral("blEnableAdvnaceRecord"));
    // Uses the current choice, not the original one. Turning switching off is already caught by
    // the line above; with it off before and after, a changed duration leaves the page unchanged.
    if (GetCurrentState().value(QStringLiteral("blEnableAdvnaceRecord")).toBool()) {
        dirty |= CompareState<QString>(QStringLiteral("eventDetect"));
        dirty |= CompareState<int>(QStringLiteral("switchProfile"));
        dirty |= CompareState<int>(QStringLiteral("advContMinDuration"));
    }
    return dirty;
}
