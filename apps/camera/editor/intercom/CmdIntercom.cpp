/*
 * Empties, fills, selects and enables the intercom editors of a camera window, one command per
 * step. Each command fetches the widgets by editor index, logs an abort line and leaves if one is
 * missing, and changes them with their signals blocked. The steps build on each other: loading
 * appends to the boxes, so they have to be cleared first; selecting looks among the loaded items;
 * enabling counts them. Load and select take their values from the model's capabilities or from
 * the camera's saved info, as params.capSource says.
 */
#include "apps/camera/editor/intercom/CmdIntercom.h"

#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdIntercomFile {

// The three combo boxes that load and enable need. Clear and select write further fields and list
// their editors in full.
const QList<CAMERA_EDITOR_IDX> kWires{EDITOR_IDX_DOOR_LOCK, EDITOR_IDX_DOORBELL, EDITOR_IDX_REX_BUTTON};

// Gives null both for an editor that does not exist and for one of another widget class, so one
// test covers both. The edit pointer itself has to be valid.
template <class T>
T *IntercomAt(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

// Borrowed pointers to the three wiring boxes, fetched anew for each use and not kept between
// commands.
struct IntercomWires
{
    BorvComboBox *lock = nullptr;
    BorvComboBox *bell = nullptr;
    BorvComboBox *rex = nullptr;

    // True only if all three boxes were found. The LoadFrom and SelectFrom functions ignore the
    // result because Execute has already made the same fetch successfully.
    bool Fetch(AbstractCameraEdit *edit)
    {
        lock = IntercomAt<BorvComboBox>(edit, EDITOR_IDX_DOOR_LOCK);
        bell = IntercomAt<BorvComboBox>(edit, EDITOR_IDX_DOORBELL);
        rex = IntercomAt<BorvComboBox>(edit, EDITOR_IDX_REX_BUTTON);
        return lock && bell && rex;
    }
};

// The model's intercom flag, with its line; false (and the abort line) for a model without.
bool IsIntercom(AbstractCameraEdit *edit, const char *abortLine)
{
    // Reads through the capability pointers without a test, so callers run CheckCapInfo first.
    const bool cap = edit->GetCapInfo()->GetCamIntercomCap()->intercomCap;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Intercom cap = [%d]", cap ? 1 : 0);
    if (!cap)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "%s", abortLine);
    return cap;
}

// Queued, so the signal is emitted from the event loop after the running command has returned. The
// argument is the checked state at the time of posting.
void PostNotifyToggled(BorvCheckBox *box)
{
    QMetaObject::invokeMethod(box, "toggled", Qt::QueuedConnection, Q_ARG(bool, box->isChecked()));
}

}  // namespace CmdIntercomFile

using namespace CmdIntercomFile;

CmdIntercomClear::CmdIntercomClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_INTERCOM)
{
}

// Asks for neither capability info nor the intercom flag, so the fields are also emptied for a
// model without intercom.
void CmdIntercomClear::Execute(const CamEditCmdParams &)
{
    IntercomWires w;
    BorvLineEdit *duration = nullptr;
    BorvCheckBox *notify = nullptr;
    // The order of the conditions matters: the editor is checked before it is used, and the
    // assignments run only when everything before them succeeded. Past this test all five pointers
    // are set.
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_DOOR_LOCK, EDITOR_IDX_DOORBELL, EDITOR_IDX_REX_BUTTON, EDITOR_IDX_ACCESS_DURATION,
                       EDITOR_IDX_CALLING_NOTIFY}) ||
        !w.Fetch(GetCameraEdit()) || !(duration = IntercomAt<BorvLineEdit>(GetCameraEdit(), EDITOR_IDX_ACCESS_DURATION)) ||
        !(notify = IntercomAt<BorvCheckBox>(GetCameraEdit(), EDITOR_IDX_CALLING_NOTIFY))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear intercom command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear intercom command start");
    // The blockers last until the function returns, so nothing connected to these widgets reacts
    // to the half-cleared state.
    BorvSignalBlocker b1(w.lock), b2(w.bell), b3(w.rex), b4(duration), b5(notify);
    w.lock->clear();
    w.bell->clear();
    w.rex->clear();
    duration->setText(QStringLiteral("7"));
    notify->setChecked(true);
}

CmdIntercomLoad::CmdIntercomLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_NONE, CMD_WRITE_INTERCOM)
{
}

// Only adds items. Run twice without a clear in between, it would list each port twice.
void CmdIntercomLoad::Execute(const CamEditCmdParams &params)
{
    IntercomWires w;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kWires) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load intercom command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load intercom command start");
    if (!IsIntercom(GetCameraEdit(), "Camera without intercom cap, load abort"))
        return;
    // Held here because neither of the two load functions blocks signals itself.
    BorvSignalBlocker b1(w.lock), b2(w.bell), b3(w.rex);
    SwitchDataSource(
        params.capSource, [this] { LoadFromCapInfo(); }, [this] { LoadFromCamInfo(); },
        "Unhandled data source '%d'");
}

// The text shown is the capability's own name and the item data is the number, which
// SelectFromCamInfo searches for later. The list order counts as well, since SelectFromCapInfo
// picks the first item.
void CmdIntercomLoad::LoadFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load from cap info start");
    IntercomWires w;
    w.Fetch(GetCameraEdit());
    const CamIntercomCap &cap = *GetCameraEdit()->GetCapInfo()->GetCamIntercomCap();
    for (const auto &item : cap.relayPortList) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Door lock item = [%d, %s]", item.first, qUtf8Printable(item.second));
        w.lock->addItem(item.second, item.first);
    }
    for (const auto &item : cap.doorbellList) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Door bell item = [%d, %s]", item.first, qUtf8Printable(item.second));
        w.bell->addItem(item.second, item.first);
    }
    for (const auto &item : cap.DIList) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Door button item = [%d, %s]", item.first,
                 qUtf8Printable(item.second));
        w.rex->addItem(item.second, item.first);
    }
}

void CmdIntercomLoad::LoadFromCamInfo()
{
    // Tested here and not in Execute, because loading from the capabilities works without camera
    // info.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load intercom from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load intercom from cam info start");
    IntercomWires w;
    w.Fetch(GetCameraEdit());
    const CamIntercomCap &cap = *GetCameraEdit()->GetCapInfo()->GetCamIntercomCap();
    const CamDiDoInfo &dido = GetCameraEdit()->GetCamInfo()->GetCamDiDoInfo();
    // The combo boxes take no empty text: an output or input the camera does not name, and the
    // rex button's "None" (number 0, no input), are left out.
    for (const auto &item : cap.relayPortList) {
        // Outputs are numbered from 1 and names from 0, so output 1 takes entry 0. A number with
        // no entry gives an empty name.
        const QString name = dido.doNames.value(item.first - 1);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Door lock item = [%d, %s]", item.first, qUtf8Printable(name));
        w.lock->addItem(name, item.first);
    }
    for (const auto &item : cap.doorbellList) {
        // Doorbells keep the capability's text; the camera's input and output names are not used
        // for them.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Door bell item = [%d, %s]", item.first, qUtf8Printable(item.second));
        w.bell->addItem(item.second, item.first);
    }
    for (const auto &item : cap.DIList) {
        // The same shift for inputs: input 2 takes entry 1, while number 0 asks for entry -1 and
        // gets an empty name.
        const QString name = dido.diNames.value(item.first - 1);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Door button item = [%d, %s]", item.first, qUtf8Printable(name));
        w.rex->addItem(name, item.first);
    }
}

CmdIntercomSelect::CmdIntercomSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_NONE, CMD_WRITE_INTERCOM)
{
}

void CmdIntercomSelect::Execute(const CamEditCmdParams &params)
{
    IntercomWires w;
    AbstractCameraEdit *edit = nullptr;
    BorvLineEdit *duration = nullptr;
    BorvCheckBox *notify = nullptr;
    BorvWidgetCombo *pattern = nullptr;
    BorvLineEdit *notifyDuration = nullptr;
    // The first Fetch also sets edit, which the later conditions use; they are evaluated left to
    // right, so Fetch has to stay ahead of them.
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_DOOR_LOCK, EDITOR_IDX_DOORBELL, EDITOR_IDX_REX_BUTTON, EDITOR_IDX_ACCESS_DURATION,
                       EDITOR_IDX_CALLING_NOTIFY, EDITOR_IDX_CALLING_PATTERN, EDITOR_IDX_CALLING_DURATION}) ||
        !w.Fetch(edit = GetCameraEdit()) || !(duration = IntercomAt<BorvLineEdit>(edit, EDITOR_IDX_ACCESS_DURATION)) ||
        !(notify = IntercomAt<BorvCheckBox>(edit, EDITOR_IDX_CALLING_NOTIFY)) ||
        !(pattern = IntercomAt<BorvWidgetCombo>(edit, EDITOR_IDX_CALLING_PATTERN)) ||
        !(notifyDuration = IntercomAt<BorvLineEdit>(edit, EDITOR_IDX_CALLING_DURATION))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select intercom command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select intercom command start");
    if (!IsIntercom(edit, "Camera without intercom cap, select abort"))
        return;
    {
        // Blocks all seven fields while the values change one by one. The blockers end with this
        // block, before the notify signal is posted.
        BorvSignalBlocker b1(w.lock), b2(w.bell), b3(w.rex), b4(duration), b5(notify), b6(pattern), b7(notifyDuration);
        SwitchDataSource(
            params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    // The checkbox changed silently, so its toggled signal is sent afterwards to let the fields
    // depending on it follow. It is also posted when SelectFromCamInfo left early, then with the
    // state the box already had.
    PostNotifyToggled(notify);
}

void CmdIntercomSelect::SelectFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select intercom from cap info");
    AbstractCameraEdit *edit = GetCameraEdit();
    IntercomWires w;
    w.Fetch(edit);
    // The first item is the default: a box with two items gets index 0, an empty one gets -1, no
    // selection.
    for (BorvComboBox *box : {w.lock, w.bell, w.rex})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    // The same default duration that CmdIntercomClear sets; the two should be changed together.
    IntercomAt<BorvLineEdit>(edit, EDITOR_IDX_ACCESS_DURATION)->setText(QStringLiteral("7"));
    IntercomAt<BorvCheckBox>(edit, EDITOR_IDX_CALLING_NOTIFY)->setChecked(true);
    IntercomAt<BorvWidgetCombo>(edit, EDITOR_IDX_CALLING_PATTERN)->SelectByData(7, -1);
    IntercomAt<BorvLineEdit>(edit, EDITOR_IDX_CALLING_DURATION)->setText(QStringLiteral("30"));
}

void CmdIntercomSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select intercom from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select intercom from cam info start");
    AbstractCameraEdit *edit = GetCameraEdit();
    const CamIntercomInfo &saved = edit->GetCamInfo()->GetCamIntercomInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Door lock id = [%d], door bell id = [%d], door button id = [%d], unlock time = [%s]", saved.doorLock,
             saved.doorbell, saved.rexButton, qUtf8Printable(saved.acsDuration));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Desktop notify = [%d], notify audio pattern = [%d], notify audio duration = [%d]",
             saved.enableCallingNotify ? 1 : 0, saved.callingNotifyAdoSrcId, saved.callingNotifyDuration);
    IntercomWires w;
    w.Fetch(edit);
    // Looks for the saved number in the item data, not for a position: doorLock 2 means the item
    // loaded with number 2, wherever it stands. Items the load left out, such as input number 0,
    // cannot be found here.
    w.lock->SelectByData(saved.doorLock, -1);
    w.bell->SelectByData(saved.doorbell, -1);
    w.rex->SelectByData(saved.rexButton, -1);
    IntercomAt<BorvLineEdit>(edit, EDITOR_IDX_ACCESS_DURATION)->setText(saved.acsDuration);
    IntercomAt<BorvCheckBox>(edit, EDITOR_IDX_CALLING_NOTIFY)->setChecked(saved.enableCallingNotify);
    IntercomAt<BorvWidgetCombo>(edit, EDITOR_IDX_CALLING_PATTERN)->SelectByData(saved.callingNotifyAdoSrcId, -1);
    // This duration is stored as a number and has to be converted, while acsDuration is already
    // text.
    IntercomAt<BorvLineEdit>(edit, EDITOR_IDX_CALLING_DURATION)->setText(QString::number(saved.callingNotifyDuration));
}

CmdIntercomEnable::CmdIntercomEnable() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_INTERCOM)
{
}

// Decides by the number of items, so it has to run after the load. On boxes just cleared it would
// disable all three.
void CmdIntercomEnable::Execute(const CamEditCmdParams &)
{
    IntercomWires w;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kWires) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable intercom command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable intercom command start");
    if (!IsIntercom(GetCameraEdit(), "Camera without intercom cap, enable abort"))
        return;
    BorvSignalBlocker b1(w.lock), b2(w.bell), b3(w.rex);
    // With one item each, the lock and rex boxes are enabled and the doorbell box is not; with
    // none, all three are disabled.
    w.lock->setEnabled(w.lock->count() >= 1);
    // A single doorbell is no choice.
    w.bell->setEnabled(w.bell->count() > 1);
    w.rex->setEnabled(w.rex->count() >= 1);
}
