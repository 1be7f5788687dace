/*
 * Drives the on-screen display fields of a camera editor: time stamp mode, text format and text
 * position. Load fills the lists from the model's capability, Select picks the default or saved
 * values in them, and Enable derives from the chosen time stamp mode which of the other fields can
 * be used. Clear comes before Load, which appends, and Enable comes after Select, whose committed
 * position it keeps and restores. The time stamp modes are recognised by their translated texts,
 * so the commands must use the same string entries.
 */
#include "apps/camera/command/CmdOsd.h"

#include "apps/camera/record/CamInfo.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "player/camera/CamCapUtils.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/optimization/OsdFormatMenuIf.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/input/BorvWidgetCombo.h"

namespace CmdOsdFile {

const QList<CAMERA_EDITOR_IDX> kOsdAll{EDITOR_IDX_OSD_TIMESTAMP_LABEL, EDITOR_IDX_OSD_TIMESTAMP, EDITOR_IDX_OSD_FORMAT,
                                    EDITOR_IDX_OSD_POSITION};

// The fields of one run, looked up together so that each command tests them in one place. The
// pointers belong to the editor and are not kept beyond the run, except that Select copies them to
// members while it works.
struct OsdWidgets
{
    QWidget *label = nullptr;
    BorvWidgetCombo *timeStamp = nullptr;
    OsdFormatMenuIf *format = nullptr;
    QWidget *formatWidget = nullptr;  // the menu itself, whose signals are blocked
    BorvComboBox *position = nullptr;

    // Returns true only when every field is there with the expected class. Callers must not use
    // the pointers after false, when some may be set and others null.
    bool Fetch(AbstractCameraEdit *edit)
    {
        label = edit->GetEditor(EDITOR_IDX_OSD_TIMESTAMP_LABEL, {});
        timeStamp = qobject_cast<BorvWidgetCombo *>(edit->GetEditor(EDITOR_IDX_OSD_TIMESTAMP, {}));
        formatWidget = edit->GetEditor(EDITOR_IDX_OSD_FORMAT, {});
        // The format menu is reached through an interface that is not a widget type here, hence
        // the second pointer to the same object for the signal blocker.
        format = qobject_cast<OsdFormatMenuIf *>(formatWidget);
        position = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_OSD_POSITION, {}));
        // The trigger button is tested as well, because the commands call setEnabled() on it
        // without a further test.
        return label && timeStamp && format && format->GetTriggerButton() && position;
    }
};

QString OsdText(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

}  // namespace CmdOsdFile

using namespace CmdOsdFile;

CmdOsdClear::CmdOsdClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_OSD)
{
}

void CmdOsdClear::Execute()
{
    OsdWidgets w;
    if (!CheckCameraEdit() || !CheckEditors(kOsdAll) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear osd command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear osd command start");
    BorvSignalBlocker b1(w.label), b2(w.timeStamp), b3(w.formatWidget), b4(w.position);
    w.label->setEnabled(false);
    w.timeStamp->setEnabled(false);
    w.timeStamp->Clear();
    // Only the button is disabled. The menu's list of formats stays until Load hides it.
    w.format->GetTriggerButton()->setEnabled(false);
    w.position->setEnabled(false);
    w.position->clear();
}

CmdOsdLoad::CmdOsdLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_OSD)
{
}

// Adds "by camera settings", a separator, then disable and enable. Select and Enable find these
// entries by text, so a changed string here must change there too.
void CmdOsdLoad::LoadEnableList(BorvWidgetCombo *combo)
{
    const QString bySettings = OsdText(StrTable::camera_by_camera_settings);
    combo->AddWidget(WIDGET_ACTION_BUTTON, bySettings, bySettings);
    combo->AddSeparator();
    for (StrTable::StringID id : {StrTable::camera_cam_param_disable, StrTable::camera_cam_param_enable})
        combo->AddWidget(WIDGET_ACTION_BUTTON, OsdText(id), OsdText(id));
}

void CmdOsdLoad::Execute()
{
    OsdWidgets w;
    // The label is not in this list, but Fetch() demands it, so Load also aborts without one.
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_OSD_TIMESTAMP, EDITOR_IDX_OSD_FORMAT, EDITOR_IDX_OSD_POSITION}) ||
        !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Command osd load abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Command osd load start");
    const CamOptimizationCap &cap = *GetCameraEdit()->GetCapInfo()->GetCamOptimizationCap();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Osd cap = [%d], Osd position list = [%s], Osd format list = [%s]",
             cap.osdCap ? 1 : 0, qUtf8Printable(cap.osdPositionList.join(", ")),
             qUtf8Printable(cap.osdFormatList.join(", ")));
    // A model without the feature gets no entries, and what the fields already hold stays.
    if (!cap.osdCap)
        return;
    BorvSignalBlocker b1(w.timeStamp), b2(w.formatWidget), b3(w.position);
    LoadEnableList(w.timeStamp);
    // The capability lists keys while the box shows mapped values. Saved positions are compared
    // with these values directly, but the default is a key and has to be mapped before it is
    // selected.
    for (const QString &key : cap.osdPositionList)
        w.position->addItem(CamCapUtils::MapOsdPositionToValue(key));
    // Hiding everything first keeps formats of a previously loaded model from staying on offer.
    w.format->HideAllType();
    for (const QString &key : cap.osdFormatList)
        w.format->ShowType(CamCapUtils::MapOsdFormatToEnum(key));
}

CmdOsdSelect::CmdOsdSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_OSD), m_source(source)
{
}

void CmdOsdSelect::Execute()
{
    OsdWidgets w;
    if (!CheckCameraEdit() || !CheckEditors(kOsdAll) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Command osd select abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Command osd select start");
    // The members serve the two Select functions during this run only. They are reset below, so
    // those functions must not be called from elsewhere.
    m_edit = GetCameraEdit();
    m_timeStamp = w.timeStamp;
    m_format = w.format;
    m_formatWidget = w.formatWidget;
    m_position = w.position;
    {
        BorvSignalBlocker b1(m_timeStamp), b2(m_formatWidget), b3(m_position);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
    m_timeStamp = nullptr;
    m_format = nullptr;
    m_formatWidget = nullptr;
    m_position = nullptr;
}

void CmdOsdSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select osd from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select osd from cap info start");
    const CamOptimizationCap &cap = *m_edit->GetCapInfo()->GetCamOptimizationCap();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Osd format default = '%s', Osd position default = '%s'",
             qUtf8Printable(cap.defOSDFormat), qUtf8Printable(cap.defOSDPosition));
    // For a new camera the mode follows the capability alone: enable where the model has the
    // feature, otherwise disable.
    m_timeStamp->SelectByText(OsdText(cap.osdCap ? StrTable::camera_cam_param_enable : StrTable::camera_cam_param_disable),
                              -1);
    m_format->ResetTypes(CamCapUtils::MapOsdFormatToEnum(cap.defOSDFormat));
    m_position->SelectByText(CamCapUtils::MapOsdPositionToValue(cap.defOSDPosition), cap.hasOsdPosition ? 0 : -1);
    // Makes the default the kept choice, which Revert() in CmdOsdEnable brings back after the box
    // was emptied.
    m_position->CommitChange();
}

void CmdOsdSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo() || !CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select osd from cam abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select osd from cam start");
    const CamOptimizationCap &cap = *m_edit->GetCapInfo()->GetCamOptimizationCap();
    const CamOptimizationInfo &saved = m_edit->GetCamInfo()->GetCamOptimizationInfo();
    const OSD_FORMAT_TYPE defFormat = CamCapUtils::MapOsdFormatToEnum(cap.defOSDFormat);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Time stamp cap = '%d', Time stamp check = '%d', Time stamp = '%s'",
             cap.osdCap ? 1 : 0, saved.timeStampSupported ? 1 : 0, qUtf8Printable(saved.osdTimeStamp));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Osd format = '%d', Osd format default = '%d', Osd position = '%s', Osd position default = '%s'",
             saved.osdFormat, int(defFormat), qUtf8Printable(saved.osdPosition), qUtf8Printable(cap.defOSDPosition));
    // A record without time stamp support leaves the matter to the camera. The value is used only
    // if the model has the feature; without it, disable is chosen whatever the record says.
    const QString timeStamp =
        saved.timeStampSupported ? saved.osdTimeStamp : OsdText(StrTable::camera_by_camera_settings);
    if (cap.osdCap)
        m_timeStamp->SelectByText(timeStamp, 1);
    else
        m_timeStamp->SelectByText(OsdText(StrTable::camera_cam_param_disable), -1);
    // A record without a format (read as -1) would set every bit: it counts as none saved.
    m_format->Import(saved.osdFormat < 0 ? 0 : saved.osdFormat, defFormat);
    // Without a position capability the saved text is tried once, with neither a default nor a
    // commit.
    if (!cap.hasOsdPosition) {
        m_position->SelectByText(saved.osdPosition, -1);
        return;
    }
    // A result of 0 or more means that the saved position is among the items. It is committed, so
    // it becomes the choice to return to.
    if (m_position->SelectByText(saved.osdPosition, -1) >= 0) {
        m_position->CommitChange();
        return;
    }
    // Not offered: the default, left uncommitted so that the page shows the field as changed.
    m_position->SelectByText(CamCapUtils::MapOsdPositionToValue(cap.defOSDPosition), 0);
}

CmdOsdEnable::CmdOsdEnable() : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_OSD)
{
}

void CmdOsdEnable::Execute()
{
    OsdWidgets w;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kOsdAll) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable osd command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable osd command start");
    const CamOptimizationCap &cap = *GetCameraEdit()->GetCapInfo()->GetCamOptimizationCap();
    // Only the enable entry counts as on. Both disable and "by camera settings" take the off path
    // below.
    const bool on = w.timeStamp->GetText(w.timeStamp->GetCurrentIndex()) == OsdText(StrTable::camera_cam_param_enable);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Osd cap = '%d', Format cap = '%d', Position cap = '%d'",
             cap.osdCap ? 1 : 0, cap.hasOsdFormat ? 1 : 0, cap.hasOsdPosition ? 1 : 0);
    // The label and the time stamp box depend on the capability alone, so the user can still
    // switch the mode back on while the other fields are disabled.
    w.label->setEnabled(cap.osdCap);
    w.timeStamp->setEnabled(cap.osdCap);
    if (cap.osdCap && on) {
        // A field the model lacks is left in its present state here, not disabled; CmdOsdClear has
        // disabled it if it ran before.
        if (cap.hasOsdFormat)
            w.format->GetTriggerButton()->setEnabled(true);
        if (cap.hasOsdPosition) {
            // Only a box emptied while the time stamp was off takes its kept choice back: an
            // uncommitted choice of this run (a saved position the model lacks) stays.
            if (w.position->currentIndex() < 0)
                w.position->Revert();
            w.position->setEnabled(true);
        }
        return;
    }
    // The off path, also taken when the model lacks the feature. With item 2 chosen, the first run
    // commits 2 and empties the box; a second run finds index -1 in a filled box and commits
    // nothing; switching on then finds -1 and reverts to 2.
    w.format->GetTriggerButton()->setEnabled(false);
    // Kept once: a second run while off would otherwise keep the emptied box and lose the choice.
    if (w.position->currentIndex() >= 0 || w.position->count() == 0)
        w.position->CommitChange();
    w.position->setEnabled(false);
    // Must come after the commit above, or the empty state would become the kept choice. The items
    // stay in the list, only the selection goes.
    w.position->setCurrentIndex(-1);
}
