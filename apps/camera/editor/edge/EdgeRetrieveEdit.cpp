/*
 * Shows and edits how recordings are fetched from the camera, and keeps the page's values as a
 * keyed state that can be compared, restored and exported. The widgets are made once by InitUi,
 * which the first show or the first ExportState calls; until then the other methods that need them
 * return early. SaveState reads the controls into the state, IsDirty compares that with the stored
 * original, and Revert writes the original back. A change of the switch or the method goes through
 * SlotUpdateUIStatus to the window's command queue.
 */
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/command/CmdEdgeRetrieve.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace EdgeRetrieveEditFile {

// These keys tie SaveState, IsDirty and Revert together, and EdgeSettingsGroup looks up the same
// strings in the exported state. A key renamed on one side alone would raise no error there: the
// lookup would just give an empty value, saved as false, an empty text or the fallback method.
const char kErEnabled[] = "edgeStgRetEnabled";
const char kErMethod[] = "edgeStgRetrieve";
const char kErSchedule[] = "edgeStgDownloadSch";

int ErGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace EdgeRetrieveEditFile

using namespace EdgeRetrieveEditFile;

EdgeRetrieveEdit::EdgeRetrieveEdit(CamBaseEditWindow *window, QWidget *parent)
    : BorvScrollArea(parent ? parent : window, true), m_window(window)
{
    setWidgetResizable(true);
}

const QList<ScheduleInfo> &EdgeRetrieveEdit::ScheduleTypes()
{
    static const QList<ScheduleInfo> types{
        {1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::edge_storage_cam_download)},
        {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::camera_camera_no_recording)},
    };
    return types;
}

void EdgeRetrieveEdit::InitUi()
{
    // A second call must not build a second set of widgets over the pointers held here; both
    // showEvent and ExportState may come first.
    if (m_uiInited)
        return;
    const QList<ScheduleInfo> &types = ScheduleTypes();
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    m_layout->setSpacing(ErGeo(SKIN_CAMERA::GENERAL_GRID_SPACING));
    m_enable = new BorvCheckBox(StrTable::LoadStr(StrTable::edge_storage_enable_retrieve), m_content);
    m_methodRow = new QWidget(m_content);
    m_methodLayout = new QHBoxLayout(m_methodRow);
    m_methodLayout->setContentsMargins(0, 0, 0, 0);
    m_methodLayout->setSpacing(ErGeo(SKIN_CAMERA::GENERAL_GRID_SPACING));
    const int labelWidth = ErGeo(SKIN_CAMERA::EDGERETRIEVE_GRID_LABEL_WIDTH);
    const int editWidth = ErGeo(SKIN_CAMERA::EDGERETRIEVE_GRID_EDIT_WIDTH);
    const int spaceWidth = ErGeo(SKIN_CAMERA::EDGERETRIEVE_GRID_SPACE_WIDTH);
    // The label's share of the row. The cast keeps the division from being done in integers: 200
    // of 500 gives 0.4 rather than 0. A total of 0 takes one half instead of dividing by zero.
    const int total = labelWidth + editWidth + spaceWidth;
    m_methodLabel = new BorvWrapLabel(m_methodRow, m_methodRow,
                                      total > 0 ? static_cast<float>(labelWidth) / total : 0.5f);
    m_methodLabel->setText(StrTable::LoadStr(StrTable::edge_storage_retrieve_recording));
    m_method = new BorvComboBox(m_methodRow);
    m_legend = new BorvScheduleLegend(m_content, types, 3, true);
    m_schedule = new BorvSchedulePicker(m_content, types);
    m_footnote = new BorvFootnoteLabel(m_content);
    m_footnote->SetFootnote(StrTable::LoadStr(StrTable::edge_storage_retrieve_from_camera_tip));
    m_methodLabel->setFixedWidth(labelWidth);
    m_method->setFixedWidth(editWidth);
    m_method->SetDisabledText(QStringLiteral("--"));
    m_methodLayout->addWidget(m_methodLabel);
    m_methodLayout->addWidget(m_method);
    m_methodLayout->addStretch(1);
    m_layout->addWidget(m_enable);
    m_layout->addWidget(m_methodRow);
    m_layout->addWidget(m_legend);
    m_layout->addWidget(m_schedule);
    m_layout->addStretch(1);
    m_layout->addWidget(m_footnote);
    connect(m_enable, &QAbstractButton::toggled, this, &EdgeRetrieveEdit::SlotUpdateUIStatus);
    m_legend->Attach(m_schedule);
    connect(m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EdgeRetrieveEdit::SlotUpdateUIStatus);
    // From here the scroll area owns the content widget, and with it the controls parented below
    // it.
    setWidget(m_content);
    // Set before the signal, since a listener that calls GetEditor or SlotUpdateUIStatus would
    // otherwise be turned away as if the page were not built.
    m_uiInited = true;
    emit SigUiInited();
}

// Null means either that the page is not built yet or that the index is not one of its three, so
// callers have to test the result.
QWidget *EdgeRetrieveEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited)
        return nullptr;
    switch (static_cast<int>(index)) {
        case EDITOR_IDX_RETRIEVE_ENABLE:
            return m_enable;
        case EDITOR_IDX_RETRIEVE_METHOD:
            return m_method;
        case EDITOR_IDX_RETRIEVE_SCHEDULE:
            return m_schedule;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Index [%d] unhandled in edge retrieve edit",
                     static_cast<int>(index));
            return nullptr;
    }
}

void EdgeRetrieveEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    switch (static_cast<int>(index)) {
        case EDITOR_IDX_RETRIEVE_ENABLE:
            m_enable->setVisible(visible);
            break;
        case EDITOR_IDX_RETRIEVE_METHOD:
            // Label and box go together, or a caption would stay behind without its control.
            m_methodLabel->setVisible(visible);
            m_method->setVisible(visible);
            break;
        case EDITOR_IDX_RETRIEVE_SCHEDULE:
            m_schedule->setVisible(visible);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Index [%d] unhandled in edge retrieve edit",
                     static_cast<int>(index));
            break;
    }
}

void EdgeRetrieveEdit::SlotUpdateUIStatus()
{
    if (!m_window || !m_uiInited)
        return;
    // The queue is emptied first so that ExecuteAll does not also run commands queued earlier.
    m_window->ClearCommands();
    m_window->AddCommand(new CmdEdgeRetrieveEnable);
    m_window->ExecuteAll();
}

void EdgeRetrieveEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state[kErEnabled] = m_enable->isChecked();
    // Saves the item's code, not its row: an item with code 2 saves 2 wherever it stands in the
    // list. The 0 for no current item matches no method code.
    state[kErMethod] = m_method->currentIndex() >= 0 ? m_method->currentData().toInt() : 0;
    state[kErSchedule] = m_schedule->ExportSchedule();
}

void EdgeRetrieveEdit::SaveOriginalState()
{
    if (m_uiInited)
        BorvStateSaver::SaveOriginalState();
}

// Builds the page first because SaveState adds no keys without the controls, and a save of a page
// that was never opened would then lack its values.
QHash<QString, QVariant> EdgeRetrieveEdit::ExportState()
{
    InitUi();
    return BorvStateSaver::ExportState();
}

bool EdgeRetrieveEdit::IsDirty()
{
    if (!m_uiInited)
        return false;
    // Takes a fresh reading of the controls, as the compares below work on stored states. Each
    // compare names the type that SaveState put under that key.
    SaveCurrentState();
    bool dirty = false;
    dirty |= CompareState<bool>(kErEnabled);
    dirty |= CompareState<int>(kErMethod);
    dirty |= CompareState<QString>(kErSchedule);
    return dirty;
}

void EdgeRetrieveEdit::Revert()
{
    if (!m_uiInited)
        return;
    const QHash<QString, QVariant> original = GetOriginalState();
    m_enable->setChecked(original.value(kErEnabled).toBool());
    m_method->SelectByData(original.value(kErMethod).toInt(), -1);
    // A missing or short text reads as no download in the slots it lacks.
    m_schedule->ImportSchedule(
        BorvSchedulePicker::ConvertGeneralToList(original.value(kErSchedule).toString()));
    // Called outright because setChecked and the selection signal only real changes; when the
    // schedule alone was edited, neither would start an update.
    SlotUpdateUIStatus();
}

QString EdgeRetrieveEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("edge_storage_retrieve"));
}

void EdgeRetrieveEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    // Holds for the first show only, and not even then if ExportState has already built the page.
    if (!m_uiInited) {
        emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        InitUi();
        emit SigSetStatusWidget(3, QString(), 2, 0);
    }
}

void EdgeRetrieveEdit::hideEvent(QHideEvent *event)
{
    BorvScrollArea::hideEvent(event);
    emit SigSetStatusWidget(3, QString(), 0, 0);
}
