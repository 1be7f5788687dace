/*
 * Lets the user assign recording modes on a schedule grid, choose what the two customize modes
 * react to, and find out whether something changed. InitUI builds a picker, a legend attached to
 * it and a panel of menus; the type chosen in the legend decides which of the panel's buttons are
 * on show. The edit mode settles where the application list and the server id come from: the
 * edited camera, or the cameras of the home mode window's server. SaveState writes the fields into
 * a hash, and m_original and m_current are two such snapshots, which IsDirty compares and from
 * which Revert refills the menus. Two footnote links open other applications, the time-lapse one
 * after asking the recording server when there is one.
 */
#include "apps/camera/editor/recording/ScheduleEdit.h"

#include <QCursor>
#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace ScheduleEditFile {

// Keys of the snapshots m_original and m_current. SaveState writes them and IsDirty and Revert
// read them back; a key missing from a snapshot reads as 0 or as an empty text.
const QString kKeySchedule = QStringLiteral("recordSchedule");
const QString kKeyCustom1Detect = QStringLiteral("custom1Detect");
const QString kKeyCustom1DI = QStringLiteral("custom1DIDetect");
const QString kKeyCustom2Detect = QStringLiteral("custom2Detect");
const QString kKeyCustom2DI = QStringLiteral("custom2DIDetect");
const QString kKeyAppList = QStringLiteral("rec_sch_custom_det_app_list");
// Link targets of the two footnotes. Each label has its own slot, and the slots take no argument,
// so the target text does not choose the action.
const QString kTimeLapseLink = QStringLiteral("TimeLapse");
const QString kHomeModeLink = QStringLiteral("HomeMode");
// Compared with the service id in the server's application list. The number below goes to the
// application centre instead, so the two are not interchangeable.
constexpr int kTimeLapseService = 8;
// The time-lapse add-on's number in the application centre.
constexpr int kTimeLapseAddOn = 9;

int CameraSkin(SKIN_CAMERA::Id key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

// An absent key gives an invalid variant, so comparisons work even before an original state has
// been saved.
QVariant Value(const QHash<QString, QVariant> &state, const QString &key)
{
    return state.value(key);
}

// "{0}" of the text as a link to target around the link text, in the anchor colour, underlined.
QString LinkText(const QString &text, const QString &target, const QString &linkText)
{
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    QString marked = text;
    // Puts the link text between two markers: "See {0}." with "Time Lapse" becomes "See {0}Time
    // Lapse{1}.", and FillHyperText then turns the marked part into the link. A text without "{0}"
    // gets no markers and so no link.
    marked.replace(QStringLiteral("{0}"), QStringLiteral("{0}") + linkText + QStringLiteral("{1}"));
    return FillHyperText(marked, target, colour, QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

}  // namespace ScheduleEditFile

using namespace ScheduleEditFile;

// A given owner wins over the parent. The cast yields null for another kind of parent, so code
// that uses m_owner tests it first. Widgets are left to InitUI.
ScheduleEdit::ScheduleEdit(QWidget *parent, SCHEDULE_EDIT_MODE mode, FullCameraEdit *owner)
    : QWidget(parent), m_mode(mode), m_owner(owner ? owner : qobject_cast<FullCameraEdit *>(parent))
{
}

ScheduleEdit::~ScheduleEdit() = default;

// Returns a reference to a function-local static, which stays valid after the call and is built
// once even if threads meet here. Picker and legend receive this same list, so they agree on types
// and colours.
const QList<ScheduleInfo> &ScheduleEdit::ScheduleTypes()
{
    // Built once, with the language of the first build; every editor shares it.
    static const QList<ScheduleInfo> types = [] {
        const QString custom = StrTable::LoadStr(StrTable::vtry_common_common_customize);
        return QList<ScheduleInfo>{
            {TYPE_CONTINUOUS, SCHEDULE_COLOR_GRAY, StrTable::LoadStr(StrTable::vtry_common_trigger_continue)},
            {TYPE_MOTION, SCHEDULE_COLOR_GREEN, StrTable::LoadStr(StrTable::vtry_common_trigger_motion)},
            {-1, SCHEDULE_COLOR_NONE, QString()},
            {TYPE_CUSTOM1, SCHEDULE_COLOR_ORANGE, custom + QStringLiteral(" 1")},
            {TYPE_CUSTOM2, SCHEDULE_COLOR_BLUE, custom + QStringLiteral(" 2")},
            {TYPE_NONE, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)},
        };
    }();
    return types;
}

QString ScheduleEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("recording_settings_sche"));
}

// Gives 0 for a missing camera as well as for an unknown mode. SlotLaunchTimeLapse takes 0 to mean
// that no server has to be asked and uses the local status instead.
int ScheduleEdit::GetOwnerCrvId() const
{
    switch (m_mode) {
        case SCHEDULE_EDIT_MODE_CAMERA:
            if (!m_owner || !m_owner->GetCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Schedule edit has no camera editor");
                return 0;
            }
            return m_owner->GetCamInfo()->GetOwnerCrvId();
        case SCHEDULE_EDIT_MODE_HOME_MODE:
            return GetAppCrvId(this);
        default:
            return 0;
    }
}

// An entry matches when vendor and index are both equal, or when it and the one sought both test
// as VMD, whatever their indexes. If indexes 3 and 5 are both VMD, looking for 5 in a list that
// holds 3 gives true.
bool ScheduleEdit::FindContains(const QList<AcapAppInfo> &apps, int index, const QString &vendor)
{
    const bool vmd = IsApplicationVMD(SetVMDValue(index, vendor));
    for (const AcapAppInfo &app : apps) {
        if (app.vendor == vendor && app.idx == index)
            return true;
        if (vmd && IsApplicationVMD(SetVMDValue(app.idx, app.vendor)))
            return true;
    }
    return false;
}

// The two modes filter differently: camera mode takes the camera's applications as they come,
// while home mode skips those without asEvent and those FindContains already knows. A missing
// camera or source list, or another mode, gives an empty list.
QList<AcapAppInfo> ScheduleEdit::CollectApps() const
{
    QList<AcapAppInfo> apps;
    if (m_mode == SCHEDULE_EDIT_MODE_CAMERA) {
        CamInfo *camera = m_owner ? m_owner->GetCamInfo() : nullptr;
        if (!camera)
            return apps;
        const QString vendor = camera->GetCamDeviceInfo().vendor;
        // Taken by value because the vendor is overwritten for the menus; the camera's own list
        // stays as it was.
        for (AcapAppInfo app : camera->GetAcapAppInfo()) {
            app.vendor = vendor;
            apps << app;
        }
    } else if (m_mode == SCHEDULE_EDIT_MODE_HOME_MODE) {
        BorvSrcList *sources = GlobalStore::GetSrcList();
        if (!sources)
            return apps;
        // One entry per vendor and index over the server's cameras; one VMD entry per vendor.
        for (const BorvDevInfo &camera : sources->GetServSrcInfo(GetOwnerCrvId()).cameras) {
            for (AcapAppInfo app : camera.addon.apps) {
                if (!app.asEvent)
                    continue;
                // Must come before the lookup, which compares the vendor along with the index.
                app.vendor = camera.vendor;
                if (!FindContains(apps, app.idx, app.vendor))
                    apps << app;
            }
        }
    }
    return apps;
}

// Builds on the first show, between a loading status and its end. SigUIInited is emitted inside
// InitUI, so work done in directly connected slots also falls under the loading status. Later
// shows change nothing.
void ScheduleEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_uiInited)
        return;
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    InitUI();
    emit SigSetStatusWidget(3, QString(), 2, 0);
}

// Runs once, from the first show or earlier from ExportState. The picker has to exist before the
// legend attaches to it, and the panel before the legend's type can be applied to it.
void ScheduleEdit::InitUI()
{
    if (m_uiInited)
        return;
    // Set with the labels it styles (see RecordEdit::InitUI).
    const int indent = CameraSkin(SKIN_CAMERA::SCHEDULEEDIT_LABEL_LEFT_INDENT);
    // The last two selectors match object names set in BuildCustomPanel; renaming a label there
    // would lose its indent. One arg call fills all three places, as they share the number %1.
    setStyleSheet(
        QStringLiteral("QLabel#CustomSetting{padding-left: %1px;}QLabel#EventDetection{padding-left: "
                       "%1px;}QLabel#DigitalInput{padding-left: %1px;}")
            .arg(indent));
    // Collected once and given to both detection menus, so an entry's position means the same
    // application in each. SaveState relies on that when it merges their exports.
    const QList<AcapAppInfo> apps = CollectApps();
    const QList<ScheduleInfo> &types = ScheduleTypes();
    m_picker = new BorvSchedulePicker(this, types);
    m_legend = new BorvScheduleLegend(this, types, 3, false, -1, -1);
    m_legend->Attach(m_picker);
    // May fire before the panel is built; the slot returns while m_customPanel is null.
    connect(m_legend, &BorvScheduleLegend::SigScheduleTypeChanged, this,
            [this](int type) { SlotUpdateCustomVisible(type); });
    BuildCustomPanel(apps);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    layout->setSpacing(CameraSkin(SKIN_CAMERA::SCHEDULE_EDIT_VERTICAL_SPACING));
    layout->addWidget(m_legend);
    layout->addWidget(m_customPanel);
    layout->addWidget(m_picker);
    layout->addStretch(1);
    // The tool tip is set for home mode alone, as SlotUpdateCustomVisible shows the icon in no
    // other mode.
    if (m_mode == SCHEDULE_EDIT_MODE_HOME_MODE)
        m_infoIcon->setToolTip(StrTable::LoadStr(StrTable::camera_schedule_check_event_detection));
    if (m_mode == SCHEDULE_EDIT_MODE_CAMERA)
        BuildFootnotes(layout);
    // The legend chose its first type before the panel existed.
    SlotUpdateCustomVisible(m_legend->GetCurrentType());
    // Has to be true before the signal, or a directly connected slot would get null from GetEditor
    // and could not save the original state.
    m_uiInited = true;
    emit SigUIInited();
}

// Both customize modes share one row for detection and one for digital input. Their buttons lie in
// the same grid cells and visibility picks the one on show, while the two labels and the icon
// serve both modes.
void ScheduleEdit::BuildCustomPanel(const QList<AcapAppInfo> &apps)
{
    m_customPanel = new QWidget(this);
    auto *grid = new QGridLayout(m_customPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    const int editWidth = CameraSkin(SKIN_CAMERA::SCHEDULEEDIT_GRID_EDIT_STRETCH);
    grid->setColumnMinimumWidth(0, CameraSkin(SKIN_CAMERA::SCHEDULEEDIT_GRID_LABEL_STRETCH));
    grid->setColumnMinimumWidth(1, editWidth);
    grid->setColumnMinimumWidth(2, CameraSkin(SKIN_CAMERA::SCHEDULEEDIT_GRID_INFO_ICON_STRETCH));
    // The empty fourth column takes up the spare width, so the label, button and icon columns keep
    // their skin widths at the left.
    grid->setColumnStretch(3, 1);
    const int spacing = CameraSkin(SKIN_CAMERA::GENERAL_GRID_SPACING);
    grid->setVerticalSpacing(spacing);
    grid->setHorizontalSpacing(spacing);

    m_detectionLabel = new BorvWrapLabel(StrTable::LoadStr(StrTable::time_lapse_detection), m_customPanel);
    m_detectionLabel->setObjectName(QStringLiteral("EventDetection"));
    m_inputLabel = new BorvWrapLabel(StrTable::LoadStr(StrTable::vtry_common_trigger_digital_input), m_customPanel);
    m_inputLabel->setObjectName(QStringLiteral("DigitalInput"));
    m_infoIcon = new BorvInfoIcon(m_customPanel);
    for (int i = 0; i < 2; ++i) {
        m_detectionButtons[i] = new BorvTriggerButton(m_customPanel);
        m_detectionButtons[i]->setFixedWidth(editWidth);
        m_detectionMenus[i] = new DetectionModeMenu(m_detectionButtons[i], apps);
        m_inputButtons[i] = new BorvTriggerButton(m_customPanel);
        m_inputButtons[i]->setFixedWidth(editWidth);
        m_inputMenus[i] = new DigitalInputMenu(m_inputButtons[i]);
        // The loop adds two buttons to this same cell, so they would overlap if both were visible.
        grid->addWidget(m_detectionButtons[i], 0, 1, Qt::AlignTop);
        grid->addWidget(m_inputButtons[i], 1, 1, Qt::AlignTop);
    }
    grid->addWidget(m_detectionLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_infoIcon, 0, 2, Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(m_inputLabel, 1, 0, Qt::AlignTop);
    // Hidden explicitly, since child widgets would otherwise appear together with the panel. The
    // last step of InitUI then shows those that fit the legend's type.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_detectionLabel, m_inputLabel, m_infoIcon,
                                                            m_detectionButtons[0], m_detectionButtons[1],
                                                            m_inputButtons[0], m_inputButtons[1]})
        widget->hide();
}

// InitUI calls this in camera mode alone; GetFootnotes therefore has nothing to return in home
// mode.
void ScheduleEdit::BuildFootnotes(QLayout *layout)
{
    auto *notes = new QVBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(0);
    m_timeLapseNote = new BorvFootnoteLabel(this);
    m_timeLapseNote->SetFootnote(LinkText(StrTable::LoadStr(StrTable::camera_schedule_time_lapse_hint),
                                          kTimeLapseLink, StrTable::LoadStr(StrTable::time_lapse_time_lapse)));
    m_homeModeNote = new BorvFootnoteLabel(this);
    m_homeModeNote->SetFootnote(LinkText(StrTable::LoadStr(StrTable::camera_schedule_affected_hint), kHomeModeLink,
                                         StrTable::LoadStr(StrTable::home_mode_home_mode)));
    for (BorvFootnoteLabel *note : {m_timeLapseNote, m_homeModeNote}) {
        // As plain text the label would show the anchor's markup, and without link access by mouse
        // a click would not emit linkActivated.
        note->setTextFormat(Qt::RichText);
        note->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        notes->addWidget(note);
    }
    connect(m_timeLapseNote, &QLabel::linkActivated, this, &ScheduleEdit::SlotLaunchTimeLapse);
    connect(m_homeModeNote, &QLabel::linkActivated, this, &ScheduleEdit::SlotLaunchHomeMode);
    // The one-argument addLayout belongs to QBoxLayout, not to QLayout, hence the cast; InitUI
    // passes a QVBoxLayout.
    if (auto *box = qobject_cast<QBoxLayout *>(layout))
        box->addLayout(notes);
}

// Both notes are made together, so testing the first one is enough. The list is either empty or
// holds the two, time lapse first.
QList<BorvFootnoteLabel *> ScheduleEdit::GetFootnotes() const
{
    QList<BorvFootnoteLabel *> notes;
    if (m_timeLapseNote)
        notes << m_timeLapseNote << m_homeModeNote;
    return notes;
}

// Customize modes count from 1 and the array from 0: 1 gives m_detectionButtons[0], 2 gives
// m_detectionButtons[1], and another number gives null instead of reading outside the array.
BorvTriggerButton *ScheduleEdit::GetDetectionButton(int custom) const
{
    return custom == 1 || custom == 2 ? m_detectionButtons[custom - 1] : nullptr;
}

BorvTriggerButton *ScheduleEdit::GetDigitalInputButton(int custom) const
{
    return custom == 1 || custom == 2 ? m_inputButtons[custom - 1] : nullptr;
}

// ---- Custom panel ----------------------------------------------------------------------------

void ScheduleEdit::SlotUpdateCustomVisible(const int &SceheduleType)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Update custom visible, type = [%d]", SceheduleType);
    // The legend picks a type while InitUI is still building, before there is a panel to adjust.
    // InitUI repeats the call at its end to make up for it.
    if (!m_customPanel)
        return;
    switch (SceheduleType) {
        case TYPE_CUSTOM1:
        case TYPE_CUSTOM2: {
            // Position in the button arrays: customize 1 gives 0, customize 2 gives 1. The loop
            // below shows that pair and hides the other in the same pass.
            const int shown = SceheduleType == TYPE_CUSTOM1 ? 0 : 1;
            m_detectionLabel->show();
            m_inputLabel->show();
            for (int i = 0; i < 2; ++i) {
                m_detectionButtons[i]->setVisible(i == shown);
                m_inputButtons[i]->setVisible(i == shown);
            }
            m_infoIcon->setVisible(m_mode == SCHEDULE_EDIT_MODE_HOME_MODE);
            break;
        }
        case TYPE_NONE:
        case TYPE_CONTINUOUS:
        case TYPE_MOTION:
            // Empties the panel without hiding the panel itself, so IsCustomPanelShown still
            // answers true and IsDirty goes on counting the menus while a plain recording type is
            // chosen.
            for (QWidget *widget : std::initializer_list<QWidget *>{m_detectionLabel, m_inputLabel, m_infoIcon,
                                                                    m_detectionButtons[0], m_detectionButtons[1],
                                                                    m_inputButtons[0], m_inputButtons[1]})
                widget->hide();
            break;
        // An unknown type is logged and leaves the panel as it was.
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled schedule type [%d]", SceheduleType);
            break;
    }
}

// isHidden looks at the panel's own state, so it also works while the page is on a tab that is not
// on screen; isVisible would be false there and IsDirty would skip the menus.
bool ScheduleEdit::IsCustomPanelShown() const
{
    return m_customPanel && !m_customPanel->isHidden();
}

// ---- Editor indexes --------------------------------------------------------------------------

QWidget *ScheduleEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    // No widget exists yet, so the answer is null without a log entry, even for an index this
    // editor does not handle.
    if (!m_uiInited)
        return nullptr;
    switch (index) {
        case EDITOR_IDX_SCHEDULE:
            return m_picker;
        case EDITOR_IDX_SCHEDULE_CUSTOM:
            return m_customPanel;
        // The detection and digital input indexes lead to the menus, which hold the values, not to
        // the buttons the user sees.
        case EDITOR_IDX_CUSTOM1_DETECT:
            return m_detectionMenus[0];
        case EDITOR_IDX_CUSTOM2_DETECT:
            return m_detectionMenus[1];
        case EDITOR_IDX_CUSTOM1_DI_DETECT:
            return m_inputMenus[0];
        case EDITOR_IDX_CUSTOM2_DI_DETECT:
            return m_inputMenus[1];
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "request index '%d' unhandled in schedule edit",
                     static_cast<int>(index));
            return nullptr;
    }
}

void ScheduleEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    switch (index) {
        case EDITOR_IDX_SCHEDULE:
            // The legend chooses the type that is drawn on the picker, so the two come and go
            // together.
            m_picker->setVisible(visible);
            m_legend->setVisible(visible);
            break;
        case EDITOR_IDX_SCHEDULE_CUSTOM:
            m_customPanel->setVisible(visible);
            break;
        case EDITOR_IDX_CUSTOM1_DETECT:
        case EDITOR_IDX_CUSTOM2_DETECT:
            // The label serves both customize modes, so the latest call decides for it. The next
            // type change in the legend sets label and buttons anew through
            // SlotUpdateCustomVisible.
            m_detectionLabel->setVisible(visible);
            m_detectionButtons[index == EDITOR_IDX_CUSTOM1_DETECT ? 0 : 1]->setVisible(visible);
            break;
        case EDITOR_IDX_CUSTOM1_DI_DETECT:
        case EDITOR_IDX_CUSTOM2_DI_DETECT:
            m_inputLabel->setVisible(visible);
            m_inputButtons[index == EDITOR_IDX_CUSTOM1_DI_DETECT ? 0 : 1]->setVisible(visible);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "request index '%d' unhandled in schedule edit",
                     static_cast<int>(index));
            break;
    }
}

// ---- State -----------------------------------------------------------------------------------

void ScheduleEdit::SaveState(QHash<QString, QVariant> &state)
{
    // Leaves the given hash untouched, so a caller keeps whatever the snapshot held before.
    if (!m_uiInited) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Schedule edit not built, state not saved");
        return;
    }
    state[kKeySchedule] = m_picker->ExportSchedule();
    state[kKeyCustom1Detect] = m_detectionMenus[0]->Export();
    state[kKeyCustom1DI] = m_inputMenus[0]->Export();
    state[kKeyCustom2Detect] = m_detectionMenus[1]->Export();
    state[kKeyCustom2DI] = m_inputMenus[1]->Export();
    // Each menu exports one list for its own customize mode. The first list is the base, and the
    // second menu's "custom2_app_det" values are copied into it by position, which gives one entry
    // per application with both settings.
    Json::Value apps = m_detectionMenus[0]->ExportForHomeMode(1);
    const Json::Value second = m_detectionMenus[1]->ExportForHomeMode(2);
    // Stops at the shorter list, so neither one is read past its end and jsoncpp does not append
    // entries through the index.
    for (Json::ArrayIndex i = 0; i < apps.size() && i < second.size(); ++i)
        apps[i]["custom2_app_det"] = second[i]["custom2_app_det"];
    // Kept as text, so that IsDirty can compare the whole list as one string.
    state[kKeyAppList] = QString::fromStdString(VTRYJson::Write(apps, true));
}

void ScheduleEdit::SaveCurrentState()
{
    SaveState(m_current);
}

// Makes the current fields the starting point for later comparisons. An unbuilt editor keeps its
// earlier original state.
void ScheduleEdit::SaveOriginalState()
{
    if (!m_uiInited) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Schedule edit not built, original state not saved");
        return;
    }
    SaveState(m_original);
    // IsDirty reads the same widgets again into m_current, so a difference right here means that
    // two exports in a row did not agree. It is logged but does not undo the save.
    const bool dirty = IsDirty();
    if (dirty)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Is dirty is true right after data initialized");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Dirty value after data init: '%d'", dirty ? 1 : 0);
}

// Builds the widgets first, as SaveState would otherwise write nothing. The caller gets its own
// copy of m_current.
QHash<QString, QVariant> ScheduleEdit::ExportState()
{
    InitUI();
    SaveCurrentState();
    return m_current;
}

// A missing key counts as 0, so it equals a stored 0: original 5 against a missing current value
// differs, original 0 does not.
bool ScheduleEdit::CompareStateInt(const QString &key) const
{
    const int original = Value(m_original, key).toInt();
    const int current = Value(m_current, key).toInt();
    if (original == current)
        return false;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "State '%s' is different, (ori, cur) = ('%d', '%d')",
             qPrintable(key), original, current);
    return true;
}

// Compares the exported texts exactly, so even another order of the same content counts as a
// change.
bool ScheduleEdit::CompareStateString(const QString &key) const
{
    const QString original = Value(m_original, key).toString();
    const QString current = Value(m_current, key).toString();
    if (original == current)
        return false;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "State '%s' is different, (ori, cur) = ('%s', '%s')",
             qPrintable(key), qPrintable(original), qPrintable(current));
    return true;
}

bool ScheduleEdit::IsDirty()
{
    if (!m_uiInited)
        return false;
    SaveCurrentState();
    bool dirty = false;
    // A hidden panel's menus are not saved as the user sees them: only its schedule counts.
    if (IsCustomPanelShown()) {
        // The comparison stands before the || on purpose: it runs and logs its difference even
        // when dirty is already true. The other way round, the first difference would silence the
        // rest.
        for (const QString &key : {kKeyCustom1Detect, kKeyCustom1DI, kKeyCustom2Detect, kKeyCustom2DI})
            dirty = CompareStateInt(key) || dirty;
    }
    // The schedule and the application list are compared whether or not the panel is hidden.
    dirty = CompareStateString(kKeySchedule) || dirty;
    dirty = CompareStateString(kKeyAppList) || dirty;
    return dirty;
}

// The picker goes back by its own Revert, not from the schedule text in m_original, while the four
// menus are refilled from that snapshot. Without a saved original they would be given 0.
void ScheduleEdit::Revert()
{
    if (!m_uiInited)
        return;
    m_picker->Revert();
    m_picker->update();
    m_detectionMenus[0]->Import(Value(m_original, kKeyCustom1Detect).toInt());
    m_detectionMenus[1]->Import(Value(m_original, kKeyCustom2Detect).toInt());
    m_inputMenus[0]->Import(Value(m_original, kKeyCustom1DI).toInt());
    m_inputMenus[1]->Import(Value(m_original, kKeyCustom2DI).toInt());
    ResetTriggerButton();
}

void ScheduleEdit::ResetTriggerButton()
{
    if (!m_uiInited)
        return;
    for (int i = 0; i < 2; ++i) {
        m_detectionButtons[i]->Reset();
        m_inputButtons[i]->Reset();
    }
}

// Takes the legend back to its start and reverts the picker, but unlike Revert does not import the
// saved menu values.
void ScheduleEdit::Reset()
{
    if (!m_uiInited)
        return;
    ResetTriggerButton();
    {
        // Holds back the legend's signals inside these braces alone, so its reset does not run the
        // connected slot halfway. The calls that follow bring picker and panel in step by hand,
        // once the legend has settled.
        BorvSignalBlocker blocker(m_legend);
        m_legend->Reset();
    }
    // The grid and the panel follow the legend's first type, as after the build.
    m_picker->SlotSelectorChange(m_legend->GetCurrentType());
    SlotUpdateCustomVisible(m_legend->GetCurrentType());
    m_picker->Revert();
    m_picker->update();
}

// Takes the current fields as the new original, so that IsDirty measures later edits from here.
void ScheduleEdit::CommitChange()
{
    SaveOriginalState();
}

// ---- Links -----------------------------------------------------------------------------------

void ScheduleEdit::SlotLaunchHomeMode()
{
    LaunchApp(APP_HOME_MODE, GetOwnerCrvId(), this);
}

// With a server id the answer comes later: the request is sent, the slot returns, and
// CheckRecTimeLapse does the launching. With 0 the local add-on status decides at once.
void ScheduleEdit::SlotLaunchTimeLapse()
{
    const int server = GetOwnerCrvId();
    if (server != 0) {
        // The loading status stays up until the reply arrives; CheckRecTimeLapse takes it down.
        emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        SendWebApi(QStringLiteral("BORV.Vantory.AppCenter"), QStringLiteral("List"), 1, server,
                   Json::Value(Json::nullValue),
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<ScheduleEdit>(this, &ScheduleEdit::CheckRecTimeLapse)));
        return;
    }
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    // A missing status object counts like a disabled add-on and leads to the application centre.
    if (status && status->IsServiceEnabled(ADDON_SERVICE_TIMELAPSE))
        LaunchApp(APP_TIME_LAPSE, 0, this);
    else
        LaunchAppCntrSelectTimeLapse();
}

void ScheduleEdit::CheckRecTimeLapse(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Comes before the returns below, so the loading status also ends on a failed or malformed
    // reply.
    emit SigSetStatusWidget(3, QString(), 2, 0);
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Failed to list recserver addons.");
        return;
    }
    // A reply without "appList" gives a null value, which is no array, so the method ends there
    // without opening a window.
    const Json::Value &list = VTRYJson::MemberOrNull(data, "appList");
    if (!list.isArray())
        return;
    // The reply is the recording server's: read at most its first entries, by type.
    constexpr Json::ArrayIndex kMaxEntries = 1024;
    // With 2000 entries, those at 0 to 1023 are looked at. A service further on is treated as
    // absent, and the application centre opens.
    for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxEntries; ++i) {
        const Json::Value &service = VTRYJson::MemberOrNull(list[i], "service");
        // The fallback id of -1 cannot equal 8, so an entry without an id is passed over like an
        // unrelated one.
        if (!service.isObject() || JsonIn(service, "id", -1) != kTimeLapseService)
            continue;
        // The first matching entry decides: an enabled add-on is launched, a disabled one leads to
        // its page in the application centre. The return below keeps a second match from opening
        // another window.
        if (JsonIn(service, "blEnabled", false))
            LaunchApp(APP_TIME_LAPSE, GetOwnerCrvId(), this);
        else
            LaunchAppCntrSelectTimeLapse();
        return;
    }
    // Reached when the list holds no such service, which is handled like a disabled one.
    LaunchAppCntrSelectTimeLapse();
}

void ScheduleEdit::LaunchAppCntrSelectTimeLapse()
{
    // The application centre opens on the time-lapse add-on's page once its list has come.
    const int server = GetOwnerCrvId();
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    // A centre already open for this server is used again; a new one is made only when there is
    // none.
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_APP_CENTER, server);
    BorvBaseWindow *window = nullptr;
    if (!open.isEmpty()) {
        window = open.first();
    } else {
        MainDialogBase *main = GetMainDialog();
        // Opens the new window on the screen under the mouse pointer. Without a main dialog the
        // screen is null and is passed on as such.
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        window = windows->CreateApp(screen, APP_APP_CENTER, server, nullptr);
    }
    if (!window)
        return;
    // Only an application window takes launch parameters; another kind of window is still shown,
    // just without a chosen page.
    if (auto *app = qobject_cast<BorvAppWindow *>(window)) {
        Json::Value launch(Json::objectValue);
        // Indexing creates the inner object on the way, giving {"param": {"defaultOpenApp": 9}}.
        launch["param"]["defaultOpenApp"] = kTimeLapseAddOn;
        app->LaunchCustom(launch);
    }
    // Runs for a reused window as well as a new one, after the launch parameters have been handed
    // over.
    window->Show(nullptr);
}
