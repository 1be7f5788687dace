/*
 * Fills, selects and greys out the fields for retrieving edge recordings, each step being a
 * command of its own. Load only appends to the method list, so Clear has to run before it, and
 * Select needs the items that Load added. Select works with signals blocked and does not touch the
 * enabled state, so Enable has to follow it to bring the method list and the grid in line with the
 * switch. The commands share no members; they meet only in the widgets of the editor, which they
 * look up again on each run through the helpers at the top.
 */
#include "apps/camera/command/CmdEdgeRetrieve.h"

#include <QAbstractButton>

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace CmdEdgeRetrieveFile {

const QList<CAMERA_EDITOR_IDX> kErMethodField{EDITOR_IDX_RETRIEVE_METHOD};
const QList<CAMERA_EDITOR_IDX> kErAllFields{EDITOR_IDX_RETRIEVE_ENABLE, EDITOR_IDX_RETRIEVE_METHOD,
                                            EDITOR_IDX_RETRIEVE_SCHEDULE};

// Gives null for a null editor as well as for a field of another widget type, so the commands may
// call it before CheckCameraEdit has run and test the result together with the other checks.
template <typename T>
T *ErField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return edit ? qobject_cast<T *>(edit->GetEditor(index, {})) : nullptr;
}

// Collects the widgets to be blocked and skips fields that do not exist. Unlike ErField it
// dereferences the editor at once, so call it only after the checks.
QList<QObject *> ErObjects(AbstractCameraEdit *edit, const QList<CAMERA_EDITOR_IDX> &indices)
{
    QList<QObject *> objects;
    for (CAMERA_EDITOR_IDX index : indices) {
        if (QWidget *widget = edit->GetEditor(index, {}))
            objects << widget;
    }
    return objects;
}

// Passes a null on from either step, which lets callers test one pointer instead of the whole
// chain.
CamRecCap *ErRecCap(AbstractCameraEdit *edit)
{
    CameraCapInfo *info = edit ? edit->GetCapInfo() : nullptr;
    return info ? info->GetCamRecCap() : nullptr;
}

// The method of the code, else (logged) the last item.
void ErSelectMethod(BorvComboBox *box, int code, const char *line)
{
    // With -1 passed as the fallback, a negative result means that no item carries this code.
    if (box->SelectByData(code, -1) >= 0)
        return;
    // The caller's text is used as the format and gets one string argument, so it must contain
    // exactly one %s.
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, line, qUtf8Printable(CamCapUtils::MapEdgeRetrieve(code)));
    // With two items this picks index 1; with an empty list it sets -1, no selection.
    box->setCurrentIndex(box->count() > 0 ? box->count() - 1 : -1);
}

// Used for the defaults and for a saved schedule that cannot be imported, so both end in the same
// grid.
QList<QList<int>> ErEmptyWeek()
{
    QList<QList<int>> week;
    BorvSchedulePicker::ResetSchedule(week, 0);
    return week;
}

}  // namespace CmdEdgeRetrieveFile

using namespace CmdEdgeRetrieveFile;

CmdEdgeRetrieveClear::CmdEdgeRetrieveClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_RETRIEVE)
{
}

void CmdEdgeRetrieveClear::Execute()
{
    auto *box = ErField<BorvComboBox>(GetCameraEdit(), EDITOR_IDX_RETRIEVE_METHOD);
    if (!CheckCameraEdit() || !CheckEditors(kErMethodField) || !box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve clear command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve clear command start");
    // Emptying a combo box changes its current index; blocking keeps listeners from reacting to a
    // list that is about to be refilled.
    BorvSignalBlocker blocker(box);
    box->clear();
}

CmdEdgeRetrieveLoad::CmdEdgeRetrieveLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_RETRIEVE)
{
}

void CmdEdgeRetrieveLoad::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *box = ErField<BorvComboBox>(edit, EDITOR_IDX_RETRIEVE_METHOD);
    CamRecCap *cap = ErRecCap(edit);
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kErMethodField) || !box || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve load command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve load command start");
    BorvSignalBlocker blocker(box);
    // The order matters: ErSelectMethod falls back to the last item, so when both methods are
    // offered an unknown code ends on the schedule method, and when only this one is offered it
    // ends here.
    if (cap->edgeStgResumeRetrieve)
        box->addItem(StrTable::LoadStr(StrTable::edge_storage_retrieve_lost_rec),
                     static_cast<int>(EdgeRetrieveEdit::RETRIEVE_LOST_RECORDING));
    if (cap->edgeStgScheduleRetrieve)
        box->addItem(StrTable::LoadStr(StrTable::edge_storage_retrieve_on_sch),
                     static_cast<int>(EdgeRetrieveEdit::RETRIEVE_ON_SCHEDULE));
}

CmdEdgeRetrieveSelect::CmdEdgeRetrieveSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_RETRIEVE), m_source(source)
{
}

void CmdEdgeRetrieveSelect::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    // Only the source that is going to be read has to be present; the defaults can be shown
    // without a saved camera.
    const bool dataOk = m_source == CMD_SOURCE_CAM_INFO ? CheckCamInfo() : CheckCapInfo();
    if (!CheckCameraEdit() || !dataOk || !CheckEditors(kErAllFields) ||
        !ErField<QAbstractButton>(edit, EDITOR_IDX_RETRIEVE_ENABLE) ||
        !ErField<BorvComboBox>(edit, EDITOR_IDX_RETRIEVE_METHOD) ||
        !ErField<BorvSchedulePicker>(edit, EDITOR_IDX_RETRIEVE_SCHEDULE)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve select command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve select command start");
    // Set only for the duration of the call. The two Select methods use it and the results of
    // ErField without null tests, relying on the checks above, so they must not be called from
    // elsewhere.
    m_edit = edit;
    {
        QList<QObject *> objects = ErObjects(m_edit, kErAllFields);
        BorvSignalBlocker blocker(objects);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
}

void CmdEdgeRetrieveSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve select from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve select from cap info start");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Default retrieve checked = [%d], retrieve = [%s]", 0,
             qUtf8Printable(StrTable::LoadStr(StrTable::edge_storage_retrieve_lost_rec)));
    ErField<QAbstractButton>(m_edit, EDITOR_IDX_RETRIEVE_ENABLE)->setChecked(false);
    ErSelectMethod(ErField<BorvComboBox>(m_edit, EDITOR_IDX_RETRIEVE_METHOD),
                   EdgeRetrieveEdit::RETRIEVE_LOST_RECORDING, "Select edge retrieve default '%s' failed");
    ErField<BorvSchedulePicker>(m_edit, EDITOR_IDX_RETRIEVE_SCHEDULE)->ImportSchedule(ErEmptyWeek());
}

void CmdEdgeRetrieveSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve select from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve select from cam info start");
    CamInfo *info = m_edit->GetCamInfo();
    const CamRecInfo &rec = info->GetCamRecInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge retrieve enable = [%d], retrieve = [%s]",
             rec.edgeRetEnabled ? 1 : 0, qUtf8Printable(rec.edgeRetrieveAction));
    ErField<QAbstractButton>(m_edit, EDITOR_IDX_RETRIEVE_ENABLE)->setChecked(rec.edgeRetEnabled);
    ErSelectMethod(ErField<BorvComboBox>(m_edit, EDITOR_IDX_RETRIEVE_METHOD), rec.edgeRetrieveMethod,
                   "Edge retrieve from cam info '%s' is not in edge retrieve combo box");
    auto *grid = ErField<BorvSchedulePicker>(m_edit, EDITOR_IDX_RETRIEVE_SCHEDULE);
    // A false result means the saved schedule was not accepted; the empty week then gives the grid
    // a defined content.
    if (!grid->ImportSchedule(info->GetCamRecScheduleInfo().edgeDownloadSchedule))
        grid->ImportSchedule(ErEmptyWeek());
}

CmdEdgeRetrieveEnable::CmdEdgeRetrieveEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_EDGE_STORAGE, CMD_WRITE_EDGE_RETRIEVE)
{
}

// Derives the enabled state from what the widgets show now, so it serves both after a Select and
// after a click by the user.
void CmdEdgeRetrieveEnable::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *check = ErField<QAbstractButton>(edit, EDITOR_IDX_RETRIEVE_ENABLE);
    auto *box = ErField<BorvComboBox>(edit, EDITOR_IDX_RETRIEVE_METHOD);
    auto *grid = ErField<BorvSchedulePicker>(edit, EDITOR_IDX_RETRIEVE_SCHEDULE);
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kErAllFields) || !check || !box || !grid) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable edge retrieve abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable edge retrieve start");
    // The switch is only read here, so it is not among the blocked objects.
    QList<QObject *> objects{box, grid};
    BorvSignalBlocker blocker(objects);
    const bool on = check->isChecked();
    box->setEnabled(on);
    // By the method's code: the shown text is translated.
    const bool scheduled =
        box->currentIndex() >= 0 && box->currentData().toInt() == EdgeRetrieveEdit::RETRIEVE_ON_SCHEDULE;
    // With the switch on and code 2 current, the list is enabled and the grid is not; with code 1
    // both are. An empty list has index -1 and leaves the grid disabled.
    grid->setEnabled(on && scheduled);
}
