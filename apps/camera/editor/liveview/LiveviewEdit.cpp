/*
 * Offers the stream profiles for live view and the mobile viewer, and the rules for switching the
 * live profile dynamically: no change, automatic, or on chosen events. InitUI builds the fields
 * once, on demand, and until then the other methods return early or call it themselves. A change
 * of the event option or of the event menu goes to the owner as a command, which sets what is
 * enabled. For the dirty check the fields are copied into keyed state and compared with the
 * original, the event details only while the event option is chosen.
 */
#include "apps/camera/editor/liveview/LiveviewEdit.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CamCapUtils.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"

// The owner may be null: the event menu then gets no camera details and SlotUpdateEnable does
// nothing.
LiveviewEdit::LiveviewEdit(AbstractCameraEdit *owner, QWidget *parent)
    : BorvScrollArea(parent, true), m_owner(owner)
{
    setWidgetResizable(true);
}

// The fixed width lines up the editors of all rows, and word wrap lets a longer text continue on
// the next line within it.
BorvElideLabel *LiveviewEdit::MakeLabel(const QString &text, QWidget *parent)
{
    auto *label = new BorvElideLabel(text, parent);
    label->setWordWrap(true);
    label->setFixedWidth(CamEditFieldStyle::LabelWidth());
    return label;
}

// Safe to repeat: only the first call builds. Callers that need widgets or state call it without
// asking whether the page was shown.
void LiveviewEdit::InitUI()
{
    if (m_uiInited) {
        return;
    }
    // Comes before the first widget, so a directly connected receiver is done before the build
    // begins.
    emit SigEnsureVideoEditInited();
    // Set with the fields it styles (see RecordEdit::InitUI).
    setStyleSheet(QStringLiteral("LiveviewEdit QRadioButton#AutoProfile{padding-left: %1px;}"
                                 "LiveviewEdit QRadioButton#CustomProfile{padding-left: %1px;}"
                                 "LiveviewEdit QLabel#AdvanceLiveProfile{padding-left: %2px;}"
                                 "LiveviewEdit QLabel#MinDuration{padding-left: %2px;}")
                      .arg(0)
                      .arg(CamEditFieldStyle::DependentIndent()));
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(m_layout);
    InitStreamProfileSettings();
    InitAdvanceLiveviewSettings();
    m_layout->addWidget(m_streamSet);
    m_layout->addWidget(m_dynamicSet);
    m_layout->addStretch(1);
    setWidget(m_content);
    // Must precede the signal: GetEditor and SetEditorVisible do nothing useful while the flag is
    // false, and receivers of SigUIInited may want them.
    m_uiInited = true;
    emit SigUIInited();
}

void LiveviewEdit::InitStreamProfileSettings()
{
    m_streamSet = new BorvFieldSet(m_content);
    auto *body = new QWidget(m_streamSet);
    auto *grid = new QGridLayout(body);
    m_liveProfileLabel = MakeLabel(CamEditFieldStyle::Label(StrTable::camera_stm_type_liveview), body);
    m_liveProfile = new BorvComboBox(body);
    m_mobileProfileLabel = MakeLabel(CamEditFieldStyle::Label(StrTable::camera_stm_type_mobile), body);
    m_mobileProfile = new BorvComboBox(body);
    CamEditFieldStyle::InitFieldGrid(grid, body);
    grid->addWidget(m_liveProfileLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_liveProfile, 0, 1, Qt::AlignTop);
    grid->addWidget(m_mobileProfileLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_mobileProfile, 1, 1, Qt::AlignTop);
    CamEditFieldStyle::InitFieldSet(m_streamSet, body);
    m_streamSet->SetTitle(StrTable::LoadStr(StrTable::camera_stream_profile));
    // Both lists are filled before the selection, since an entry can only be found by its data
    // once it exists.
    for (BorvComboBox *box : {m_liveProfile, m_mobileProfile}) {
        CamCapUtils::LoadProfile(box);
        box->SelectByData(1, -1);
    }
}

// Creates the widgets, lays them out, connects them and only then sets the defaults. The three
// radio buttons share one parent, and that is what makes them exclude each other.
void LiveviewEdit::InitAdvanceLiveviewSettings()
{
    m_dynamicSet = new BorvFieldSet(m_content);
    auto *body = new QWidget(m_dynamicSet->GetBodyWidget());
    m_noDynamic = new BorvRadioButton(body);
    m_noDynamic->setText(StrTable::LoadStr(StrTable::camera_dont_change_stream_dynamic));
    m_autoProfile = new BorvRadioButton(body);
    m_autoProfile->setObjectName(QStringLiteral("AutoProfile"));
    m_autoProfile->setText(StrTable::LoadStr(StrTable::camera_auto_adjust_live_profile));
    m_customProfile = new BorvRadioButton(body);
    m_customProfile->setObjectName(QStringLiteral("CustomProfile"));
    m_customProfile->setText(CamEditFieldStyle::Label(StrTable::camera_when_event_detected));
    m_eventTrigger = new BorvTriggerButton(body);
    // The button names the chosen events: it keeps the column's width whatever its text says.
    m_eventTrigger->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    QList<AcapAppInfo> apps;
    QString vendor;
    // Without an owner or a camera the list and the vendor stay empty, and the menu is still made.
    // Both are read once, so details that change after the build don't reach the menu.
    if (CamInfo *camera = m_owner ? m_owner->GetCamInfo() : nullptr) {
        apps = camera->GetAcapAppInfo();
        vendor = camera->GetCamDeviceInfo().vendor;
    }
    m_eventMenu = new LiveviewEventMenu(m_eventTrigger, apps, vendor);

    m_switchProfileLabel = MakeLabel(CamEditFieldStyle::Label(StrTable::camera_switch_profile), body);
    m_switchProfileLabel->setObjectName(QStringLiteral("AdvanceLiveProfile"));
    m_switchProfile = new BorvComboBox(body);
    m_minDurationLabel = MakeLabel(QStringLiteral("%1 (%2):")
                                       .arg(StrTable::LoadStr(StrTable::camera_minimum_duration),
                                            StrTable::LoadStr(StrTable::vtry_common_common_second)),
                                   body);
    m_minDurationLabel->setObjectName(QStringLiteral("MinDuration"));
    m_minDuration = new BorvComboBox(body);
    m_minDurationInfo = new BorvInfoIcon(body);
    m_minDurationInfo->setToolTip(
        QStringLiteral("<a>%1</a>")
            .arg(StrTable::LoadStr(StrTable::camera_advanced_live_view_minimum_duration_info)));

    auto *grid = new QGridLayout(body);
    CamEditFieldStyle::InitFieldGrid(grid, body);
    // A column span of -1 reaches to the right edge of the grid, so the long option texts aren't
    // squeezed into the label column.
    grid->addWidget(m_noDynamic, 0, 0, 1, -1);
    grid->addWidget(m_autoProfile, 1, 0, 1, -1);
    grid->addWidget(m_customProfile, 2, 0);
    grid->addWidget(m_eventTrigger, 2, 1);
    grid->addWidget(m_switchProfileLabel, 3, 0, Qt::AlignTop);
    grid->addWidget(m_switchProfile, 3, 1, Qt::AlignTop);
    grid->addWidget(m_minDurationLabel, 4, 0, Qt::AlignTop);
    grid->addWidget(m_minDuration, 4, 1, Qt::AlignTop);
    grid->addWidget(m_minDurationInfo, 4, 2, Qt::AlignTop);
    CamEditFieldStyle::InitFieldSet(m_dynamicSet, body);

    // Watching this one button is enough: it toggles when it is chosen and also when one of the
    // other two options takes over.
    connect(m_customProfile, &QAbstractButton::toggled, this, &LiveviewEdit::SlotUpdateEnable);
    // Connected before the defaults below, so a change they signal already runs SlotUpdateEnable,
    // at a time when GetEditor still returns null.
    connect(m_eventMenu, &LiveviewEventMenu::SigSelectionChanged, this, &LiveviewEdit::SlotUpdateEnable);
    m_dynamicSet->SetTitle(StrTable::LoadStr(StrTable::camera_dynamic_stream_settings));

    // Checking this button unchecks the others in its group, so the page starts with automatic
    // adjustment.
    m_autoProfile->setChecked(true);
    m_customProfile->setChecked(false);
    m_eventMenu->SlotAllEventClicked();
    CamCapUtils::LoadProfile(m_switchProfile);
    m_switchProfile->SelectByData(1, -1);
    CamCapUtils::LoadMinDuration(m_minDuration);
}

// Passes the question of what is enabled to a command of the owner instead of setting the widgets
// here.
void LiveviewEdit::SlotUpdateEnable()
{
    if (!m_owner) {
        return;
    }
    // Empties the owner's list so that only the enabling command runs now. Commands someone else
    // has queued but not yet executed are dropped.
    m_owner->ClearCommands();
    m_owner->AddCommand(new CmdLiveviewAdvanceEnable);
    m_owner->ExecuteAll();
}

// ---- Editor indices ------------------------------------------------------------------------

QWidget *LiveviewEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited) {
        return nullptr;
    }
    switch (index) {
        case EDITOR_IDX_LIVE_PROFILE:
            return m_liveProfile;
        case EDITOR_IDX_MOBILE_PROFILE:
            return m_mobileProfile;
        case EDITOR_IDX_ADV_LIVE_DISABLE:
            return m_noDynamic;
        case EDITOR_IDX_ADV_LIVE_AUTO:
            return m_autoProfile;
        case EDITOR_IDX_ADV_LIVE_EVENT:
            return m_customProfile;
        case EDITOR_IDX_ADV_LIVE_EVENT_MENU:
            // Gives the menu that holds the chosen events, not the button that opens it;
            // SetEditorVisible acts on the button for the same index.
            return m_eventMenu;
        case EDITOR_IDX_ADV_LIVE_PROFILE_LABEL:
            return m_switchProfileLabel;
        case EDITOR_IDX_ADV_LIVE_PROFILE:
            return m_switchProfile;
        case EDITOR_IDX_ADV_LIVE_MIN_DURATION_LABEL:
            return m_minDurationLabel;
        case EDITOR_IDX_ADV_LIVE_MIN_DURATION:
            return m_minDuration;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
            return nullptr;
    }
}

// Label and editor share a case, so either index shows or hides both. Calls made before the build
// have no effect.
void LiveviewEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited) {
        return;
    }
    QList<QWidget *> widgets;
    switch (index) {
        case EDITOR_IDX_LIVE_PROFILE:
            widgets = {m_liveProfileLabel, m_liveProfile};
            break;
        case EDITOR_IDX_MOBILE_PROFILE:
            widgets = {m_mobileProfileLabel, m_mobileProfile};
            break;
        case EDITOR_IDX_ADV_LIVE_DISABLE:
            widgets = {m_noDynamic};
            break;
        case EDITOR_IDX_ADV_LIVE_AUTO:
            widgets = {m_autoProfile};
            break;
        case EDITOR_IDX_ADV_LIVE_EVENT:
        case EDITOR_IDX_ADV_LIVE_EVENT_MENU:
            // The event option and its button belong together: one without the other would leave a
            // choice that can't be made or a menu that has no use.
            widgets = {m_customProfile, m_eventTrigger};
            break;
        case EDITOR_IDX_ADV_LIVE_PROFILE_LABEL:
        case EDITOR_IDX_ADV_LIVE_PROFILE:
            widgets = {m_switchProfileLabel, m_switchProfile};
            break;
        case EDITOR_IDX_ADV_LIVE_MIN_DURATION_LABEL:
        case EDITOR_IDX_ADV_LIVE_MIN_DURATION:
            widgets = {m_minDurationLabel, m_minDuration};
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
            return;
    }
    // The const view keeps the loop from detaching, and so copying, the shared list.
    for (QWidget *widget : qAsConst(widgets)) {
        widget->setVisible(visible);
    }
}

// ---- State -----------------------------------------------------------------------------------

void LiveviewEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited) {
        return;
    }
    // The two stream profiles are stored by list position, while the profile to switch to is
    // stored by its item data further down. The kinds must not be mixed when the state is read.
    state.insert(QStringLiteral("camLiveProfile"), m_liveProfile->currentIndex());
    state.insert(QStringLiteral("camMobileProfile"), m_mobileProfile->currentIndex());
    state.insert(QStringLiteral("disableAdvLive"), m_noDynamic->isChecked());
    state.insert(QStringLiteral("advLiveTrigAuto"), m_autoProfile->isChecked());
    state.insert(QStringLiteral("customProfile"), m_customProfile->isChecked());
    state.insert(QStringLiteral("advLiveTrigEvt"), m_eventMenu->Export());
    state.insert(QStringLiteral("advLiveTrigSingle"), m_eventMenu->ExportSingle());
    state.insert(QStringLiteral("advanceLiveProfile"), m_switchProfile->GetCurrentData(QVariant()));
    // A disabled duration keeps its original value, so whatever the box happens to show isn't
    // taken for a change: with an original of 30 and a disabled box showing 5, 30 is stored. If
    // there is no original yet, the value is an invalid QVariant.
    state.insert(QStringLiteral("advLiveMinDuration"),
                 m_minDuration->isEnabled() ? m_minDuration->GetCurrentData(QVariant())
                                            : GetOriginalState().value(QStringLiteral("advLiveMinDuration")));
}

void LiveviewEdit::SaveOriginalState()
{
    // Before the build there is nothing to record, and an original without keys would be of no use
    // to the comparisons in IsDirty.
    if (!m_uiInited) {
        return;
    }
    BorvStateSaver::SaveOriginalState();
}

QHash<QString, QVariant> LiveviewEdit::ExportState()
{
    // Builds first because SaveState adds no keys for an unbuilt page.
    InitUI();
    return BorvStateSaver::ExportState();
}

// Takes a new snapshot and compares it key by key; a page that was never built counts as
// unchanged.
bool LiveviewEdit::IsDirty()
{
    if (!m_uiInited) {
        return false;
    }
    SaveCurrentState();
    bool dirty = false;
    dirty |= CompareState<int>(QStringLiteral("camLiveProfile"));
    dirty |= CompareState<int>(QStringLiteral("camMobileProfile"));
    dirty |= CompareState<bool>(QStringLiteral("disableAdvLive"));
    dirty |= CompareState<bool>(QStringLiteral("advLiveTrigAuto"));
    dirty |= CompareState<bool>(QStringLiteral("customProfile"));
    // The event details matter only with this option. Events picked earlier don't make the page
    // dirty after the user goes back to automatic; that switch shows up in the comparisons above.
    if (GetCurrentState().value(QStringLiteral("customProfile")).toBool()) {
        dirty |= CompareState<QString>(QStringLiteral("advLiveTrigEvt"));
        dirty |= CompareState<int>(QStringLiteral("advLiveTrigSingle"));
        dirty |= CompareState<int>(QStringLiteral("advanceLiveProfile"));
        dirty |= CompareState<int>(QStringLiteral("advLiveMinDuration"));
    }
    return dirty;
}

// No value on this page can block a save, so the answer is false in each case. The call still
// builds the page as a side effect.
bool LiveviewEdit::IsLocked()
{
    InitUI();
    return false;
}

// Acts on the collapse state of both groups and leaves the chosen values alone; an unbuilt page
// has no groups to touch.
void LiveviewEdit::Reset()
{
    if (!m_uiInited) {
        return;
    }
    m_streamSet->SetCollapse(false, true);
    m_dynamicSet->SetCollapse(false, true);
}

QString LiveviewEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("camera_settings_liveview_setting_general"));
}

void LiveviewEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    // Runs at each show; a repeated build is ruled out by the flag InitUI tests.
    CamEditFieldStyle::BuildOnFirstShow(this);
}

void LiveviewEdit::hideEvent(QHideEvent *event)
{
    BorvScrollArea::hideEvent(event);
    // An empty status text goes out on each hide, so leaving the tab is enough to trigger it.
    emit SigSetStatusWidget(3, QString(), 0, 0);
}
