/*
 * Builds the page once, ties its widgets to slots, and translates between those widgets and two
 * outside views of them: editor indexes and a hash of named state values. A change of the switch
 * or mode goes through SlotUpdateEdgeEnable to the window's command queue, and commands reach the
 * fields again through GetEditor and SetEditorVisible. SaveState, IsDirty and Revert work on the
 * same set of keys and have to be changed together. Until InitUi has finished, m_uiInited is false
 * and the accessors return early, because the widget pointers are still null. Card check and
 * format each use a helper object created on first use and answered through a done slot.
 */
#include "apps/camera/editor/edge/EdgeStorageEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/cgi/CheckStorage.h"
#include "apps/camera/cgi/FormatStorage.h"
#include "apps/camera/command/CmdEdgeStorage.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/edge/EdgeDayMenu.h"
#include "apps/camera/editor/edge/EdgeModeMenu.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace EdgeStorageEditFile {

// Each key appears in SaveState, IsDirty and Revert. One added to SaveState alone would be
// exported, but a change to it would neither mark the page dirty nor be undone.
const char kEsEnabled[] = "edgeStgEnabled";
const char kEsMode[] = "edgeStgRecMode";
const char kEsDays[] = "edgeStgRecDays";
const char kEsStart[] = "edgeStgRecStartTime";
const char kEsStop[] = "edgeStgRecStopTime";
const char kEsProfile[] = "edgeRecordProfile";
const char kEsPre[] = "edgeStgPreRecTime";
const char kEsPost[] = "edgeStgPostRecTime";
const char kEsClip[] = "edgeStgRecTime";

// Ids given to the panel in SetButtons and used again in each GetButton call; the two must stay
// different.
constexpr int kEsFormatButton = 0;
constexpr int kEsCheckButton = 1;

int EsGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace EdgeStorageEditFile

using namespace EdgeStorageEditFile;

// Only the empty scroll area is made here. The window is kept in m_window even when another parent
// is given, because commands run on the window and not on the parent.
EdgeStorageEdit::EdgeStorageEdit(CamBaseEditWindow *window, QWidget *parent)
    : BorvScrollArea(parent ? parent : window, true), m_window(window)
{
    setWidgetResizable(true);
}

// The conversion to the base class needs the full CamBaseEditWindow type, which the header only
// forward declares, so it is done here and not inline.
AbstractCameraEdit *EdgeStorageEdit::Edit() const
{
    return m_window;
}

// Later calls return at once, so showEvent and ExportState can both call it in either order.
// m_content and m_layout come first because the two Init functions parent their widgets to
// m_content; the results are then stacked, with a stretch that keeps them at the top.
void EdgeStorageEdit::InitUi()
{
    if (m_uiInited)
        return;
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::LIVEVIEWEDIT_EDIT_MARGINS));
    m_layout->setSpacing(EsGeo(SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    InitEdgeFrequency();
    InitEdgeRecord();
    m_layout->addWidget(m_frequency);
    m_layout->addWidget(m_recordSet);
    m_layout->addStretch(1);
    setWidget(m_content);
    // Set before the signal goes out: a directly connected receiver that calls GetEditor would
    // otherwise still get null.
    m_uiInited = true;
    emit SigUiInited();
}

// The fixed width equals the minimum of grid column 0 set in InitFieldStyle, so a long translated
// text cannot widen that column.
BorvWrapLabel *EdgeStorageEdit::NewLabel(QWidget *parent, StrTable::StringID id)
{
    auto *label = new BorvWrapLabel(StrTable::LoadStr(id), parent);
    label->setFixedWidth(EsGeo(SKIN_CAMERA::EDGESTORAGE_GRID_LABEL_WIDTH));
    return label;
}

// Shared by both grids. It overwrites the grid's margins, so a caller that wants different ones
// has to set them after this call.
void EdgeStorageEdit::InitFieldStyle(QGridLayout *grid, QWidget *content)
{
    if (!grid || !content) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "layout or widget is null, init field style abort");
        return;
    }
    Skin *skin = GetSkinInstance();
    // Fixed vertically: the content keeps the height its rows ask for and does not stretch when
    // the page is taller.
    content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    content->setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MIN_SIZE));
    grid->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    const int spacing = EsGeo(SKIN_CAMERA::GENERAL_GRID_SPACING);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    grid->setColumnMinimumWidth(0, EsGeo(SKIN_CAMERA::EDGESTORAGE_GRID_LABEL_WIDTH));
    grid->setColumnMinimumWidth(1, EsGeo(SKIN_CAMERA::EDGESTORAGE_GRID_EDIT_WIDTH));
    // Column 2 holds no field of its own; it takes the spare width, so labels and fields stay at
    // the left at their set widths.
    grid->setColumnStretch(2, 1);
}

void EdgeStorageEdit::InitFieldSet(BorvFieldSet *set, QWidget *content)
{
    if (!set || !content) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Field set or field set widget is null, init field set abort");
        return;
    }
    CamEditFieldStyle::InitFieldSet(set, content);
    // When the field set changes size, the surrounding content is fitted to its size hint again.
    // With the page as context object, the connection ends when the page is destroyed.
    connect(set, &BorvPanel::SigSizeChanged, this, [this] {
        if (m_content)
            m_content->adjustSize();
    });
}

// The trigger buttons are created before their menus, which take them as constructor argument, and
// the time cell before the widths are set. The days menu has no connection here, since picking
// days changes no other field's enabled state.
void EdgeStorageEdit::InitEdgeFrequency()
{
    m_frequency = new QWidget(m_content);
    m_frequencyGrid = new QGridLayout(m_frequency);
    m_enable = new BorvCheckBox(StrTable::LoadStr(StrTable::edge_storage_cam_enable_setting), m_frequency);
    m_modeLabel = NewLabel(m_frequency, StrTable::recording_recording_mode);
    m_modeButton = new BorvTriggerButton(m_frequency);
    m_modeMenu = new EdgeModeMenu(m_modeButton);
    m_daysLabel = NewLabel(m_frequency, StrTable::liveview_analytics_frequency);
    m_daysButton = new BorvTriggerButton(m_frequency);
    m_dayMenu = new EdgeDayMenu(m_daysButton);
    m_timeLabel = NewLabel(m_frequency, StrTable::camera_cam_param_time);
    InitEdgeRecordTimeCell();
    const int editWidth = EsGeo(SKIN_CAMERA::EDGESTORAGE_GRID_EDIT_WIDTH);
    m_modeButton->setFixedWidth(editWidth);
    m_daysButton->setFixedWidth(editWidth);
    m_timeCell->setFixedWidth(editWidth);
    InitFieldStyle(m_frequencyGrid, m_frequency);
    // Only the top margin is dropped and the other three keep the skin's values. This has to
    // follow InitFieldStyle, which would set the top margin again.
    QMargins margins = m_frequencyGrid->contentsMargins();
    margins.setTop(0);
    m_frequencyGrid->setContentsMargins(margins);
    m_frequencyGrid->addWidget(m_enable, 0, 0, 1, 3);
    m_frequencyGrid->addWidget(m_modeLabel, 1, 0);
    m_frequencyGrid->addWidget(m_modeButton, 1, 1);
    m_frequencyGrid->addWidget(m_daysLabel, 2, 0);
    m_frequencyGrid->addWidget(m_daysButton, 2, 1);
    m_frequencyGrid->addWidget(m_timeLabel, 3, 0);
    m_frequencyGrid->addWidget(m_timeCell, 3, 1);
    // Mode, days and both times start disabled, matching a switch that is still off; the edge
    // storage commands enable them later.
    m_modeButton->setEnabled(false);
    m_daysButton->setEnabled(false);
    connect(m_enable, &QAbstractButton::toggled, this, &EdgeStorageEdit::SlotEnableEdgeToggled);
    connect(m_modeMenu, &EdgeModeMenu::SigSelectionChanged, this,
            &EdgeStorageEdit::SlotEdgeRecordModeChanged);
}

// Start, dash and stop share one grid cell, with the two fields taking equal stretch. The cell is
// a widget of its own, so SetEditorVisible can hide all three through m_timeCell.
void EdgeStorageEdit::InitEdgeRecordTimeCell()
{
    m_timeCell = new QWidget(m_frequency);
    auto *row = new QHBoxLayout(m_timeCell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_start = new BorvPairTimeField(m_timeCell);
    m_dash = new QLabel(QStringLiteral("-"), m_timeCell);
    m_stop = new BorvPairTimeField(m_timeCell);
    m_stop->EnableMidnightReplace();
    BorvPairTimeField::PairTimeField(m_start, m_stop);
    row->addWidget(m_start, 1);
    row->addWidget(m_dash);
    row->addWidget(m_stop, 1);
    m_start->setEnabled(false);
    m_stop->setEnabled(false);
}

// The list of pairs decides the row numbers: the four label and box pairs take rows 0 to 3, and
// rows.size(), which is 4, becomes the row of the card panel. A pair added to the list moves the
// panel down by itself.
void EdgeStorageEdit::InitEdgeRecord()
{
    m_recordSet = new BorvFieldSet(m_content);
    m_recordContent = new QWidget(m_recordSet->GetBodyWidget());
    m_recordGrid = new QGridLayout(m_recordContent);
    m_profileLabel = NewLabel(m_recordContent, StrTable::camera_stream_profile);
    m_profile = new BorvComboBox(m_recordContent);
    m_preLabel = NewLabel(m_recordContent, StrTable::recording_prerecording_time_before_event);
    m_pre = new BorvComboBox(m_recordContent);
    m_postLabel = NewLabel(m_recordContent, StrTable::recording_postrecording_time_after_event);
    m_post = new BorvComboBox(m_recordContent);
    m_clipLabel = NewLabel(m_recordContent, StrTable::camera_truncate_recording_time);
    m_clip = new BorvComboBox(m_recordContent);
    const QList<std::pair<BorvWrapLabel *, BorvComboBox *>> rows{
        {m_profileLabel, m_profile}, {m_preLabel, m_pre}, {m_postLabel, m_post}, {m_clipLabel, m_clip}};
    for (int row = 0; row < rows.size(); ++row) {
        m_recordGrid->addWidget(rows[row].first, row, 0);
        m_recordGrid->addWidget(rows[row].second, row, 1);
        rows[row].second->setFixedWidth(EsGeo(SKIN_CAMERA::EDGESTORAGE_GRID_EDIT_WIDTH));
        rows[row].second->setEnabled(false);
    }
    InitCheckFormatPanel(m_recordContent, m_recordGrid, rows.size());
    InitFieldStyle(m_recordGrid, m_recordContent);
    InitFieldSet(m_recordSet, m_recordContent);
    m_recordSet->SetTitle(StrTable::LoadStr(StrTable::camera_event_recording));
    // Only the profile box gets its choices during the build. The pre, post and clip boxes are
    // left for the commands to fill.
    CamCapUtils::LoadProfile(m_profile);
}

// SetButtons has to run before the connections, because GetButton is asked for the buttons by the
// ids given there. The panel spans all three columns, as it has no label.
void EdgeStorageEdit::InitCheckFormatPanel(QWidget *content, QGridLayout *grid, int row)
{
    m_panel = new BorvSyncPanel(content, BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS);
    m_panel->SetButtons({{kEsFormatButton, StrTable::LoadStr(StrTable::edge_storage_format_camera_storage)},
                         {kEsCheckButton, StrTable::LoadStr(StrTable::edge_storage_check_storage_space)}},
                        true);
    grid->addWidget(m_panel, row, 0, 1, 3);
    connect(m_panel->GetButton(kEsFormatButton), &QAbstractButton::clicked, this,
            &EdgeStorageEdit::SlotFormatStorageClicked);
    connect(m_panel->GetButton(kEsCheckButton), &QAbstractButton::clicked, this,
            &EdgeStorageEdit::SlotCheckStorageClicked);
}

// Null has two meanings here: the page is not built yet, which is silent, or the index does not
// belong to this page, which is logged as an error. For mode and days the menu is returned and not
// the trigger button, because the menu holds the value that SaveState exports.
QWidget *EdgeStorageEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited)
        return nullptr;
    switch (static_cast<int>(index)) {
        case EDITOR_IDX_EDGE_ENABLE:
            return m_enable;
        case EDITOR_IDX_EDGE_REC_MODE:
            return m_modeMenu;
        case EDITOR_IDX_EDGE_REC_DAYS:
            return m_dayMenu;
        case EDITOR_IDX_EDGE_REC_START:
            return m_start;
        case EDITOR_IDX_EDGE_REC_STOP:
            return m_stop;
        case EDITOR_IDX_EDGE_FORMAT:
            return m_panel->GetButton(kEsFormatButton);
        case EDITOR_IDX_EDGE_CHECK:
            return m_panel->GetButton(kEsCheckButton);
        case EDITOR_IDX_EDGE_PROFILE:
            return m_profile;
        case EDITOR_IDX_EDGE_PRERECORD_TIME:
            return m_pre;
        case EDITOR_IDX_EDGE_POSTRECORD_TIME:
            return m_post;
        case EDITOR_IDX_EDGE_RECORD_TIME:
            return m_clip;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Index [%d] unhandled in edge storage edit",
                     static_cast<int>(index));
            return nullptr;
    }
}

// Works on whole rows, label included. Start and stop share one row, and format and check share
// one panel, so the last call for either index decides for both: hiding start and then showing
// stop leaves both times visible.
void EdgeStorageEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    QList<QWidget *> widgets;
    switch (static_cast<int>(index)) {
        case EDITOR_IDX_EDGE_ENABLE:
            widgets << m_enable;
            break;
        case EDITOR_IDX_EDGE_REC_MODE:
            widgets << m_modeLabel << m_modeButton;
            break;
        case EDITOR_IDX_EDGE_REC_DAYS:
            widgets << m_daysLabel << m_daysButton;
            break;
        case EDITOR_IDX_EDGE_REC_START:
        case EDITOR_IDX_EDGE_REC_STOP:
            widgets << m_timeLabel << m_timeCell;
            break;
        case EDITOR_IDX_EDGE_FORMAT:
        case EDITOR_IDX_EDGE_CHECK:
            widgets << m_panel;
            break;
        case EDITOR_IDX_EDGE_PROFILE:
            widgets << m_profileLabel << m_profile;
            break;
        case EDITOR_IDX_EDGE_PRERECORD_TIME:
            widgets << m_preLabel << m_pre;
            break;
        case EDITOR_IDX_EDGE_POSTRECORD_TIME:
            widgets << m_postLabel << m_post;
            break;
        case EDITOR_IDX_EDGE_RECORD_TIME:
            widgets << m_clipLabel << m_clip;
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Index [%d] unhandled in edge storage edit",
                     static_cast<int>(index));
            return;
    }
    for (QWidget *widget : qAsConst(widgets))
        widget->setVisible(visible);
}

// An unbuilt page adds no keys at all, so a reader of the hash has to cope with missing ones. Mode
// and days are stored as the menus' exported numbers, times and durations as the texts shown in
// the fields.
void EdgeStorageEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state[kEsEnabled] = m_enable->isChecked();
    state[kEsMode] = m_modeMenu->Export();
    state[kEsDays] = m_dayMenu->Export();
    state[kEsStart] = m_start->currentText();
    state[kEsStop] = m_stop->currentText();
    // Without a selected row there is no data to take, so an empty variant is stored.
    state[kEsProfile] = m_profile->currentIndex() >= 0 ? m_profile->currentData() : QVariant();
    state[kEsPre] = m_pre->currentText();
    state[kEsPost] = m_post->currentText();
    state[kEsClip] = m_clip->currentText();
}

// Skipped before the build, when there are no fields whose values could serve as the original.
void EdgeStorageEdit::SaveOriginalState()
{
    if (m_uiInited)
        BorvStateSaver::SaveOriginalState();
}

// The build has to come first, since SaveState writes nothing on an unbuilt page. Directly
// connected receivers of SigUiInited also run before the values are read.
QHash<QString, QVariant> EdgeStorageEdit::ExportState()
{
    InitUi();
    return BorvStateSaver::ExportState();
}

// An unbuilt page cannot have been edited and reports false. Otherwise the current values are read
// afresh before comparing, and the type in each CompareState has to fit what SaveState stores
// under that key.
bool EdgeStorageEdit::IsDirty()
{
    if (!m_uiInited)
        return false;
    SaveCurrentState();
    bool dirty = false;
    dirty |= CompareState<bool>(kEsEnabled);
    dirty |= CompareState<int>(kEsMode);
    dirty |= CompareState<int>(kEsDays);
    dirty |= CompareState<QString>(kEsStart);
    dirty |= CompareState<QString>(kEsStop);
    dirty |= CompareState<int>(kEsProfile);
    dirty |= CompareState<QString>(kEsPre);
    dirty |= CompareState<QString>(kEsPost);
    dirty |= CompareState<QString>(kEsClip);
    return dirty;
}

void EdgeStorageEdit::Revert()
{
    if (!m_uiInited)
        return;
    // A local copy, so nothing the signals below set off can alter the values still to be
    // restored.
    const QHash<QString, QVariant> original = GetOriginalState();
    // If this turns the switch back on, the toggled signal runs SlotEnableEdgeToggled, so a revert
    // can start a card check too.
    m_enable->setChecked(original.value(kEsEnabled).toBool());
    m_modeMenu->Import(original.value(kEsMode).toInt());
    m_dayMenu->Import(original.value(kEsDays).toInt());
    m_start->SelectByText(original.value(kEsStart).toString(), -1);
    m_stop->SelectByText(original.value(kEsStop).toString(), -1);
    // Comes after the stop time is selected, so that a restored "24:00" is shown in its replaced
    // form again.
    m_stop->SlotReplaceMidnight();
    m_profile->SelectByData(original.value(kEsProfile), -1);
    m_pre->SelectByText(original.value(kEsPre).toString(), -1);
    m_post->SelectByText(original.value(kEsPost).toString(), -1);
    m_clip->SelectByText(original.value(kEsClip).toString(), -1);
    // The enabled states follow the restored switch and mode in any case.
    SlotUpdateEdgeEnable();
}

// Concerns the recording field set's collapsed state alone; the field values stay as they are.
void EdgeStorageEdit::Reset()
{
    if (m_uiInited)
        m_recordSet->SetCollapse(false, true);
}

QString EdgeStorageEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("edge_storage_settings"));
}

// The loading status surrounds the build, which blocks until done. If ExportState has built the
// page already, or on any later show, no status is sent.
void EdgeStorageEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    if (!m_uiInited) {
        emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        InitUi();
        emit SigSetStatusWidget(3, QString(), 2, 0);
    }
}

// An empty status goes out on each hide, whether or not the page was ever built.
void EdgeStorageEdit::hideEvent(QHideEvent *event)
{
    BorvScrollArea::hideEvent(event);
    emit SigSetStatusWidget(3, QString(), 0, 0);
}

// ---- Reactions -------------------------------------------------------------------------------

void EdgeStorageEdit::SlotEnableEdgeToggled(const bool &enabled)
{
    // The order matters: SlotCheckStorageClicked does nothing while the check button is disabled,
    // so the enable command is started first. Swapped, the check would look at the button's state
    // from before the toggle.
    SlotUpdateEdgeEnable();
    if (enabled)
        SlotCheckStorageClicked();
}

void EdgeStorageEdit::SlotEdgeRecordModeChanged(const QString &)
{
    SlotUpdateEdgeEnable();
}

// The queue belongs to the window and may hold other commands. Clearing it first makes ExecuteAll
// run the enable command alone. The new command is handed over to the editor; the page keeps no
// pointer to it.
void EdgeStorageEdit::SlotUpdateEdgeEnable()
{
    AbstractCameraEdit *edit = Edit();
    if (!edit || !m_uiInited)
        return;
    edit->ClearCommands();
    edit->AddCommand(new CmdEdgeStorageEnable);
    edit->ExecuteAll();
}

// Runs on a click and also from SlotEnableEdgeToggled. A click cannot reach a disabled button but
// the direct call can, hence the isEnabled test.
void EdgeStorageEdit::SlotCheckStorageClicked()
{
    if (!m_uiInited)
        return;
    BorvButton *check = m_panel->GetButton(kEsCheckButton);
    if (!check || !check->isEnabled())
        return;
    // Created and connected once, then reused. Connecting on each call would run SlotEdgeCheckDone
    // several times for one result.
    if (!m_checker) {
        m_checker = new CheckStorage(this, Edit());
        connect(m_checker, &CheckStorage::SigCheckDone, this, &EdgeStorageEdit::SlotEdgeCheckDone);
    }
    // Busy first: a check that cannot be sent reports at once and ends the busy state again.
    m_panel->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
    m_panel->GetSyncingWidget()->setToolTip(QString());
    m_checker->Check();
}

// Ends the busy state before showing the text, for results and failures alike. A strColor of
// "red", for example, gives the label the style "BorvElideLabel{color: red;}".
void EdgeStorageEdit::SlotEdgeCheckDone(const QString &strMessage, const QString &strColor)
{
    m_panel->SetSyncState(BorvSyncPanel::SYNC_IDLE);
    m_panel->GetSyncingWidget()->setToolTip(QString());
    BorvElideLabel *label = m_panel->GetMessageLabel();
    // The colour comes with the result (the card's state decides it), not from a state the style
    // sheet could match: set on the label itself.
    label->setStyleSheet(QStringLiteral("BorvElideLabel{color: %1;}").arg(strColor));
    label->setText(strMessage);
    label->show();
}

void EdgeStorageEdit::SlotFormatStorageClicked()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::edge_storage_format_warning_message),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // No box (no window to show it over): nothing to confirm, the buttons stay usable.
    if (!box)
        return;
    // The box does not block, so the answer arrives through these signals. Until then the panel's
    // buttons are disabled, which keeps a second format question from being opened. No enables
    // them again at once; Yes leaves them disabled until SlotEdgeFormatDone.
    connect(box, &BorvMsgWidget::SigYesClicked, this, &EdgeStorageEdit::SlotFormatStorage);
    connect(box, &BorvMsgWidget::SigNoClicked, this, &EdgeStorageEdit::SlotCancelFormat);
    m_panel->SetButtonEnabled(false);
}

void EdgeStorageEdit::SlotCancelFormat()
{
    m_panel->SetButtonEnabled(true);
}

// The overlay is shown before the request starts, because a request that cannot be sent reports
// its result right away. In the opposite order the hide signal would come before the show signal
// and the overlay would stay.
void EdgeStorageEdit::SlotFormatStorage()
{
    emit SigShowFormatProcess(StrTable::LoadStr(StrTable::edge_storage_formating));
    if (!m_formatter) {
        m_formatter = new FormatStorage(this, Edit());
        connect(m_formatter, &FormatStorage::SigFormatDone, this, &EdgeStorageEdit::SlotEdgeFormatDone);
    }
    m_formatter->Format();
}

// Success and failure both end here and differ only in the text, which is why the box has no icon.
// Buttons and overlay are restored before the message appears.
void EdgeStorageEdit::SlotEdgeFormatDone(const QString &strMessage)
{
    m_panel->SetButtonEnabled(true);
    emit SigHideFormatProcess();
    BorvMsgWidget::ShowMsgBox(this, strMessage, ICON_TYPE_NONE, MSG_BTNS_OK);
}
