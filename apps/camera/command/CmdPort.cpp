/*
 * Fills, empties, enables and hides the port field, with the camera brand deciding the special
 * cases. A Select run caches the editor, the field and the brand key in members, silences the port
 * and brand widgets, and has SwitchDataSource call the branch that writes the text. A cloud brand
 * gets no port in any of the paths that write or enable the field. The brand must therefore be
 * selected before these commands run, as they read its key from the editor each time.
 */
#include "apps/camera/command/CmdPort.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {

// Null if the widget is absent or is no line edit; the callers that use the result check it before
// going on.
BorvLineEdit *PortEdit(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(CAMERA_EDITOR_PORT, {}));
}

// For the commands whose result depends on the brand as well as the port. Clear and Select demand
// the port field only.
const QList<CAMERA_EDITOR_IDX> kPortWithBrand{CAMERA_EDITOR_PORT, CAMERA_EDITOR_VENDOR};

}  // namespace

CmdPortClear::CmdPortClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_PORT)
{
}

void CmdPortClear::Execute(const CamEditCmdParams &)
{
    BorvLineEdit *port = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_PORT}) || !(port = PortEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear port command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear port command start");
    // Keeps the emptying from reaching slots that react to an edited port.
    port->blockSignals(true);
    port->clear();
    port->blockSignals(false);
}

CmdPortSelect::CmdPortSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_PORT)
{
}

void CmdPortSelect::Execute(const CamEditCmdParams &params)
{
    // m_port is assigned within the condition, after the editor checks, so it is non-null from
    // here on.
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_PORT}) || !(m_port = PortEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select port command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select port command start");
    m_edit = GetCameraEdit();
    // The brand box is optional in this command. When it is absent only its blocking is skipped,
    // and the port is still written.
    auto *brand = qobject_cast<BorvComboBox *>(m_edit->GetEditor(CAMERA_EDITOR_VENDOR, {}));
    // Read once before the switch, so both branches decide on the same brand.
    m_brand = CmdFieldKey(m_edit, CAMERA_EDITOR_VENDOR);
    // The earlier blocking state is remembered and put back afterwards. If a caller had already
    // blocked the widget, it stays blocked after this command.
    const bool portBlocked = m_port->blockSignals(true);
    const bool brandBlocked = brand ? brand->blockSignals(true) : false;
    SwitchDataSource(
        params.capSource, [&] { SelectFromCapInfo(); }, [&] { SelectFromCamInfo(); },
        "Unhandled data source [%d]");
    if (brand)
        brand->blockSignals(brandBlocked);
    m_port->blockSignals(portBlocked);
    // These members serve the two branches below and mean nothing outside a run.
    m_edit = nullptr;
    m_port = nullptr;
    m_brand.clear();
}

void CmdPortSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Select port from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select port from cap info");
    CamDeviceCap *cap = m_edit->GetCapInfo()->GetCamDeviceCap();
    // A cloud brand or missing device capabilities give an empty text, which is still written, so
    // an old port from another model does not stay in the field.
    const QString port = IsNetatmoCamera(m_brand) || !cap ? QString() : cap->defPort;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Default port = [%s]", qUtf8Printable(port));
    m_port->setText(port);
}

void CmdPortSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Select port from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select port from cam info");
    const QString saved = m_edit->GetCamInfo()->GetCamDeviceInfo().port;
    // This test comes before the brand is looked at: with no saved port the field keeps its
    // present text whatever the brand is.
    if (saved.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Port gotten from cam info is empty");
        return;
    }
    m_port->setText(IsNetatmoCamera(m_brand) ? QString() : saved);
}

CmdPortEnable::CmdPortEnable() : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_NONE, CMD_WRITE_PORT)
{
}

// Unlike Clear and Select, this does not block signals while it changes the field.
void CmdPortEnable::Execute()
{
    BorvLineEdit *port = nullptr;
    if (!CheckCameraEdit() || !CheckEditors(kPortWithBrand) || !(port = PortEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Port enable command abort");
        return;
    }
    const bool cloud = IsNetatmoCamera(CmdFieldKey(GetCameraEdit(), CAMERA_EDITOR_VENDOR));
    // Enabling does not bring back a port that was cleared for the cloud brand; a Select run or
    // the user has to supply it again.
    port->setEnabled(!cloud);
    if (cloud)
        port->clear();
}

CmdPortShow::CmdPortShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAM_INFO, CMD_WRITE_PORT)
{
}

void CmdPortShow::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors(kPortWithBrand)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "port, venodr select command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    // Only the visibility follows the brand here. The port text stays as it is while the field is
    // hidden.
    edit->SetEditorVisible(CAMERA_EDITOR_PORT, !IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)),
                           {});
}
