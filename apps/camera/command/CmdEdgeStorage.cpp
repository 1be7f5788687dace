/*
 * Drives the camera storage fields through the same cycle of clearing, loading, selecting,
 * enabling and showing, with one command for each step. Capability data decides which modes and
 * time values can be chosen, and Select then picks among them, either from defaults or from the
 * saved camera, with a logged fallback when a value is not offered. Clear has to come before Load,
 * which appends, and Load before Select, which searches the lists. Select blocks the signals of
 * its fields, so Enable must run afterwards to match the greying to the new switch and mode. The
 * commands keep no common state except the widgets themselves.
 */
#include "apps/camera/command/CmdEdgeStorage.h"

#include <QStringList>

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/edge/EdgeDayMenu.h"
#include "apps/camera/editor/edge/EdgeModeMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdEdgeStorageFile {

// Clear empties only these three. The mode menu is not among them because Load hides and shows its
// entries itself.
const QList<CAMERA_EDITOR_IDX> kEsListFields{EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME,
                                             EDITOR_IDX_EDGE_RECORD_TIME};
const QList<CAMERA_EDITOR_IDX> kEsLoadFields{EDITOR_IDX_EDGE_REC_MODE, EDITOR_IDX_EDGE_PRERECORD_TIME,
                                             EDITOR_IDX_EDGE_POSTRECORD_TIME, EDITOR_IDX_EDGE_RECORD_TIME};
const QList<CAMERA_EDITOR_IDX> kEsSelectFields{
    EDITOR_IDX_EDGE_ENABLE,         EDITOR_IDX_EDGE_REC_MODE,        EDITOR_IDX_EDGE_REC_DAYS,
    EDITOR_IDX_EDGE_REC_START,      EDITOR_IDX_EDGE_REC_STOP,        EDITOR_IDX_EDGE_PROFILE,
    EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME, EDITOR_IDX_EDGE_RECORD_TIME};
// Enable calls setEnabled on several of these without a null test, so an index used there has to
// be in this list, where CheckEditors covers it.
const QList<CAMERA_EDITOR_IDX> kEsEnableFields{
    EDITOR_IDX_EDGE_ENABLE,          EDITOR_IDX_EDGE_REC_MODE,   EDITOR_IDX_EDGE_REC_DAYS,
    EDITOR_IDX_EDGE_REC_START,       EDITOR_IDX_EDGE_REC_STOP,   EDITOR_IDX_EDGE_FORMAT,
    EDITOR_IDX_EDGE_CHECK,           EDITOR_IDX_EDGE_PROFILE,    EDITOR_IDX_EDGE_PRERECORD_TIME,
    EDITOR_IDX_EDGE_POSTRECORD_TIME, EDITOR_IDX_EDGE_RECORD_TIME};
const QList<CAMERA_EDITOR_IDX> kEsShowFields{EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME};

// The profile entry of edge recording in the saved profile list.
constexpr int kEsEdgeProfileEntry = 9;
// This is the item data looked up in the profile list, not a position in it.
constexpr int kEsDefaultProfile = 1;
// 127 is 1+2+4+8+16+32+64, so seven bits are set, one for each day of the week.
constexpr int kEsEveryDay = 127;

// Dereferences the editor without a test, unlike ErField of the retrieve commands. Callers either
// run CheckCameraEdit first in the same condition or guard the call themselves, as Enable does.
template <typename T>
T *EsField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

// Skips absent fields, so the signal blocker is handed only existing widgets. The editor must not
// be null.
QList<QObject *> EsObjects(AbstractCameraEdit *edit, const QList<CAMERA_EDITOR_IDX> &indices)
{
    QList<QObject *> objects;
    for (CAMERA_EDITOR_IDX index : indices) {
        if (QWidget *widget = edit->GetEditor(index, {}))
            objects << widget;
    }
    return objects;
}

// Tolerates a null editor or capability, so it may be called ahead of the checks.
CamRecCap *EsRecCap(AbstractCameraEdit *edit)
{
    CameraCapInfo *info = edit ? edit->GetCapInfo() : nullptr;
    return info ? info->GetCamRecCap() : nullptr;
}

// Selects the text, else (logged) the first item.
void EsSelectText(BorvComboBox *box, const QString &text, const char *line)
{
    // A null box is passed over silently: Select checks the type of only three fields up front,
    // and the combo boxes are covered here.
    if (!box || box->SelectByText(text, -1) >= 0)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, line, qUtf8Printable(text));
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// The time lists hold text, so the number is searched in its decimal form, 60 as "60". The log
// format receives an int here and needs %d, where EsSelectText needs %s.
void EsSelectNumber(BorvComboBox *box, int value, const char *line)
{
    if (!box || box->SelectByText(QString::number(value), -1) >= 0)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, line, value);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

}  // namespace CmdEdgeStorageFile

using namespace CmdEdgeStorageFile;

// ---- Clear and Load --------------------------------------------------------------------------

CmdEdgeStorageClear::CmdEdgeStorageClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_STORAGE)
{
}

void CmdEdgeStorageClear::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kEsListFields)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge storage clear command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge storage clear command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    QList<QObject *> objects = EsObjects(edit, kEsListFields);
    BorvSignalBlocker blocker(objects);
    for (CAMERA_EDITOR_IDX index : kEsListFields) {
        if (auto *box = EsField<BorvComboBox>(edit, index))
            box->clear();
    }
}

CmdEdgeStorageLoad::CmdEdgeStorageLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_STORAGE)
{
}

// Rebuilds the mode menu from scratch but only appends to the three time lists; running it twice
// without Clear in between would double their items.
void CmdEdgeStorageLoad::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    CamRecCap *cap = EsRecCap(edit);
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kEsLoadFields) || !cap ||
        !EsField<EdgeModeMenu>(edit, EDITOR_IDX_EDGE_REC_MODE)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge storage load command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge storage load command start");
    QList<QObject *> objects = EsObjects(edit, kEsLoadFields);
    BorvSignalBlocker blocker(objects);
    auto *menu = EsField<EdgeModeMenu>(edit, EDITOR_IDX_EDGE_REC_MODE);
    // Hiding the four modes first removes what an earlier capability had shown; the loop below
    // then brings back the offered ones. A list of 0, 2 and 16 leaves motion and tampering
    // visible.
    for (EDGE_STORAGE_MODE mode :
         {EDGE_MODE_MOTION, EDGE_MODE_DIGITAL_INPUT, EDGE_MODE_AUDIO, EDGE_MODE_TAMPERING})
        menu->HideMode(mode);
    for (int value : qAsConst(cap->edgeStgTrigModeList)) {
        switch (value) {
            // These two values are legal but have no menu entry to switch, so they pass without
            // the error logged for unknown ones.
            case 0:
            case 1:
                break;
            case 2:
                menu->ShowMode(EDGE_MODE_MOTION);
                break;
            case 4:
                menu->ShowMode(EDGE_MODE_DIGITAL_INPUT);
                break;
            case 8:
                menu->ShowMode(EDGE_MODE_AUDIO);
                break;
            case 16:
                menu->ShowMode(EDGE_MODE_TAMPERING);
                break;
            default:
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", value);
                break;
        }
    }
    // The table points at the lists inside the capability and copies nothing, so it is good only
    // while the capability lives, here within this call.
    const std::pair<CAMERA_EDITOR_IDX, const QStringList *> lists[] = {
        {EDITOR_IDX_EDGE_PRERECORD_TIME, &cap->edgeStgPreRecList},
        {EDITOR_IDX_EDGE_POSTRECORD_TIME, &cap->edgeStgPostRecList},
        {EDITOR_IDX_EDGE_RECORD_TIME, &cap->edgeStgClipLenList},
    };
    for (const auto &list : lists) {
        auto *box = EsField<BorvComboBox>(edit, list.first);
        if (!box)
            continue;
        for (const QString &text : *list.second)
            box->addItem(text, QVariant());
    }
}

// ---- Select --------------------------------------------------------------------------------

CmdEdgeStorageSelect::CmdEdgeStorageSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_STORAGE), m_source(source)
{
}

void CmdEdgeStorageSelect::Execute()
{
    // Checks only the source that will be read, so that defaults can be selected when there is no
    // saved camera.
    const bool dataOk = m_source == CMD_SOURCE_CAM_INFO ? CheckCamInfo() : CheckCapInfo();
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!CheckCameraEdit() || !dataOk || !CheckEditors(kEsSelectFields) ||
        !EsField<QAbstractButton>(edit, EDITOR_IDX_EDGE_ENABLE) ||
        !EsField<EdgeModeMenu>(edit, EDITOR_IDX_EDGE_REC_MODE) ||
        !EsField<EdgeDayMenu>(edit, EDITOR_IDX_EDGE_REC_DAYS)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge storage select command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge storage select command start");
    // Valid only until the end of this call. The Select methods dereference it and the switch,
    // mode and day fields without testing them, because the condition above has already done so.
    m_edit = edit;
    {
        // The inner scope ends the blocking before the midnight replacement below, which therefore
        // runs with the signals of the stop field active again.
        QList<QObject *> objects = EsObjects(m_edit, kEsSelectFields);
        BorvSignalBlocker blocker(objects);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    // The stop field shows "24:00" as "23:59" on its own text change, which the blocked
    // signals did not deliver.
    if (auto *stop = EsField<BorvPairTimeField>(m_edit, EDITOR_IDX_EDGE_REC_STOP))
        stop->SlotReplaceMidnight();
    m_edit = nullptr;
}

void CmdEdgeStorageSelect::SelectFromCapInfo()
{
    CamRecCap *cap = EsRecCap(m_edit);
    if (!CheckCapInfo() || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select edge from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select edge from cap info start");
    int mode = 0;
    QStringList values;
    for (int value : qAsConst(cap->defEdgeStgTrigModeList)) {
        // The list holds single flags and the menu imports their combination: 2 and 8 give 10,
        // logged in hexadecimal as a. An empty list gives 0.
        mode |= value;
        values << QString::number(value);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Default edge mode = [%s], flags = [%x]",
             qUtf8Printable(values.join(QStringLiteral(", "))), mode);
    EsField<QAbstractButton>(m_edit, EDITOR_IDX_EDGE_ENABLE)->setChecked(false);
    EsField<EdgeModeMenu>(m_edit, EDITOR_IDX_EDGE_REC_MODE)->Import(mode);
    EsField<EdgeDayMenu>(m_edit, EDITOR_IDX_EDGE_REC_DAYS)->Import(kEsEveryDay);
    EsSelectText(EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_REC_START), QStringLiteral("00:00"),
                 "Select edge time from default [%s] failed");
    // Selected as "24:00", the form this list is searched for; Execute turns the shown text into
    // "23:59" at the end.
    EsSelectText(EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_REC_STOP), QStringLiteral("24:00"),
                 "Select edge time to default [%s] failed");
    if (auto *profile = EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_PROFILE)) {
        // The lookup goes by item data, so the item's text may change freely. If the profile is
        // absent the first item is taken, or none in an empty list.
        if (profile->SelectByData(kEsDefaultProfile, -1) < 0) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Default edge profile [%d] is not in combo box",
                     kEsDefaultProfile);
            profile->setCurrentIndex(profile->count() > 0 ? 0 : -1);
        }
    }
    // The default lengths are 5, 5 and 60. A model whose list lacks the value gets its first item,
    // so the field still shows something the camera offers.
    EsSelectNumber(EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_PRERECORD_TIME), 5,
                   "Default edge prerecord [%d] is not in combo box");
    EsSelectNumber(EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_POSTRECORD_TIME), 5,
                   "Default edge postrecord [%d] is not in combo box");
    EsSelectNumber(EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_RECORD_TIME), 60,
                   "Default edge clip length [%d] is not in combo box");
}

void CmdEdgeStorageSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge select from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge select from cam info start");
    CamInfo *info = m_edit->GetCamInfo();
    const CamRecInfo &rec = info->GetCamRecInfo();
    const QList<int> &profiles = info->GetCamRecProfileInfo().profileList;
    // Entry 9 is the tenth, so a list of nine or fewer entries has no edge profile and the default
    // of 1 is used instead of reading past the end.
    const int profileValue =
        profiles.size() > kEsEdgeProfileEntry ? profiles.at(kEsEdgeProfileEntry) : kEsDefaultProfile;
    // Undoes the display form: a saved "23:59" is searched as "24:00" and, once selected, shown as
    // "23:59" again by Execute. Without this the lookup would use a text that stands only for the
    // display.
    QString stopText = rec.edgeRecStopTime;
    stopText.replace(QStringLiteral("23:59"), QStringLiteral("24:00"));
    VTRY_LOG(
        LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
        "Edge check = [%d], Edge Day = [%d], Edge Mode = [%d], Edge time from = [%s], Edge time to = [%s]",
        rec.edgeStgEnabled ? 1 : 0, rec.edgeRecDays, rec.edgeRecMode, qUtf8Printable(rec.edgeRecStartTime),
        qUtf8Printable(stopText));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Edge profile = [%d], prerecord = [%d], postrecord = [%d], clip length = [%d]", profileValue,
             rec.edgePreRecTime, rec.edgePostRecTime, rec.edgeRecTime);
    EsField<QAbstractButton>(m_edit, EDITOR_IDX_EDGE_ENABLE)->setChecked(rec.edgeStgEnabled);
    EsField<EdgeModeMenu>(m_edit, EDITOR_IDX_EDGE_REC_MODE)->Import(rec.edgeRecMode);
    EsField<EdgeDayMenu>(m_edit, EDITOR_IDX_EDGE_REC_DAYS)->Import(rec.edgeRecDays);
    // The start has to be set before the stop. Its change signal is blocked, so the stop list does
    // not follow by that route and is recomputed explicitly below.
    EsSelectText(EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_REC_START), rec.edgeRecStartTime,
                 "Edge time from from cam info '%s' is not in time from combo box");
    auto *stop = EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_REC_STOP);
    // The stop field lists the times after the start: recompute first, then select.
    if (auto *pair = qobject_cast<BorvPairTimeField *>(stop))
        pair->SlotPairUpdate();
    EsSelectText(stop, stopText, "Edge time to from cam info '%s' is not in time to combo box");
    if (auto *profile = EsField<BorvComboBox>(m_edit, EDITOR_IDX_EDGE_PROFILE)) {
        // The fallback differs from the one for defaults: a saved profile that is not offered, say
        // 4, leads to a search for profile 1 rather than to the first item.
        if (profile->SelectByData(profileValue, -1) < 0) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Edge profile [%d] unselectable", profileValue);
            profile->SelectByData(kEsDefaultProfile, -1);
        }
    }
    // Each row holds the field, the saved value, the default to try next and the log format, which
    // takes the saved value as its one %d.
    const std::tuple<CAMERA_EDITOR_IDX, int, int, const char *> times[] = {
        {EDITOR_IDX_EDGE_PRERECORD_TIME, rec.edgePreRecTime, 5,
         "Edge prerecord from cam info [%d] is not in combo box"},
        {EDITOR_IDX_EDGE_POSTRECORD_TIME, rec.edgePostRecTime, 5,
         "Edge postrecord from cam info [%d] is not in combo box"},
        {EDITOR_IDX_EDGE_RECORD_TIME, rec.edgeRecTime, 60,
         "Edge clip length from cam info [%d] is not in combo box"},
    };
    for (const auto &time : times) {
        auto *box = EsField<BorvComboBox>(m_edit, std::get<0>(time));
        if (!box || box->SelectByText(QString::number(std::get<1>(time)), -1) >= 0)
            continue;
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, std::get<3>(time), std::get<1>(time));
        // A second attempt with the default comes before the first item. With a list of 1, 5 and
        // 10, a saved 7 ends on 5 and not on 1, which is why EsSelectNumber is not used here.
        box->SelectByText(QString::number(std::get<2>(time)), 0);
    }
}

// ---- Enable and Show -----------------------------------------------------------------------

CmdEdgeStorageEnable::CmdEdgeStorageEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_EDGE_STORAGE, CMD_WRITE_EDGE_STORAGE)
{
}

// Works out the greying from the switch, the mode menu and the capability flags. It writes no
// values, so it can be repeated whenever one of these changes.
void CmdEdgeStorageEnable::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    CamRecCap *cap = EsRecCap(edit);
    // EsField would dereference a null editor, and these lookups come before CheckCameraEdit,
    // hence the guard on each.
    auto *check = edit ? EsField<QAbstractButton>(edit, EDITOR_IDX_EDGE_ENABLE) : nullptr;
    auto *modes = edit ? EsField<EdgeModeMenu>(edit, EDITOR_IDX_EDGE_REC_MODE) : nullptr;
    auto *days = edit ? EsField<EdgeDayMenu>(edit, EDITOR_IDX_EDGE_REC_DAYS) : nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kEsEnableFields) || !cap || !check || !modes ||
        !days) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable edge storage abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable edge storage start");
    const bool enabled = check->isChecked();
    // By the menu's value: the button's text is elided to its width and translated.
    const bool timed = enabled && modes->Export() != 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Edge enable = [%d], edge check storage cap = [%d], edge enable time options = [%d]",
             enabled ? 1 : 0, cap->edgeStgCheckSpace ? 1 : 0, timed ? 1 : 0);
    // The menu is opened through its button, so the button is what gets disabled. It depends on
    // the switch alone, otherwise a user with no mode chosen could not choose one.
    if (BorvTriggerButton *button = modes->GetTriggerButton())
        button->setEnabled(enabled);
    // The days have a capability flag of their own. A model with edgeStgSetTime but without
    // edgeStgSetDay keeps this button grey while the fields below are enabled.
    if (BorvTriggerButton *button = days->GetTriggerButton())
        button->setEnabled(timed && cap->edgeStgSetDay);
    // One flag governs the whole group, so a model without edgeStgSetTime also has its profile and
    // lengths disabled, not just the start and stop times.
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_EDGE_REC_START, EDITOR_IDX_EDGE_REC_STOP, EDITOR_IDX_EDGE_PROFILE,
          EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME, EDITOR_IDX_EDGE_RECORD_TIME})
        edit->GetEditor(index, {})->setEnabled(timed && cap->edgeStgSetTime);
    // Checking and formatting depend on the capability only and stay available while edge
    // recording is switched off.
    edit->GetEditor(EDITOR_IDX_EDGE_CHECK, {})->setEnabled(cap->edgeStgCheckSpace);
    edit->GetEditor(EDITOR_IDX_EDGE_FORMAT, {})->setEnabled(cap->edgeStgFormat);
}

CmdEdgeStorageShow::CmdEdgeStorageShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_EDGE_STORAGE, CMD_WRITE_EDGE_STORAGE)
{
}

// Decides from the capability lists rather than from the items in the combo boxes, so the result
// does not depend on Load having run.
void CmdEdgeStorageShow::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    CamRecCap *cap = EsRecCap(edit);
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kEsShowFields) || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show edge storage abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show edge storage start");
    // A row is shown only if the model has edge storage and offers at least one value; an empty
    // list would leave a combo box with nothing to choose. The clip length field is not changed
    // here.
    edit->SetEditorVisible(EDITOR_IDX_EDGE_PRERECORD_TIME,
                           cap->hasEdgeStg && !cap->edgeStgPreRecList.isEmpty(), {});
    edit->SetEditorVisible(EDITOR_IDX_EDGE_POSTRECORD_TIME,
                           cap->hasEdgeStg && !cap->edgeStgPostRecList.isEmpty(), {});
}
