#include "apps/camera/command/CmdFirmware.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamEditCmdParams.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

const QList<CAMERA_EDITOR_IDX> kFirmwareEditors{CAMERA_EDITOR_FIRMWARE};

BorvComboBox *FirmwareBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_FIRMWARE, {}));
}

QString AtLeast(const QString &version)
{
    return QStringLiteral(">= FW %1").arg(version);
}

}  // namespace

CmdFirmwareClear::CmdFirmwareClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_FIRMWARE)
{
}

void CmdFirmwareClear::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors(kFirmwareEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear firmware command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear firmware command start");
    if (BorvComboBox *box = FirmwareBox(GetCameraEdit())) {
        BorvSignalBlocker blocker(box);
        box->clear();
    }
}

CmdFirmwareLoad::CmdFirmwareLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_FIRMWARE)
{
}

void CmdFirmwareLoad::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kFirmwareEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load firmware command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load firmware command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = FirmwareBox(edit);
    CamDeviceCap *cap = edit->GetCapInfo()->GetCamDeviceCap();
    if (!box || !cap)
        return;
    BorvSignalBlocker blocker(box);
    const QStringList versions = cap->FirmwareList;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Firmware list = [%s]", qUtf8Printable(versions.join(", ")));
    if (versions.isEmpty())
        return;
    box->addItem(QStringLiteral("< FW %1").arg(versions.first()), QString());
    for (const QString &version : versions)
        box->addItem(AtLeast(version), version);
}

CmdFirmwareSelect::CmdFirmwareSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_FIRMWARE)
{
}

void CmdFirmwareSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors(kFirmwareEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select firmware command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select firmware command start");
    m_edit = GetCameraEdit();
    m_box = FirmwareBox(m_edit);
    if (m_box) {
        BorvSignalBlocker blocker(m_box);
        SwitchDataSource(
            params.capSource, [&] { SelectFromCapInfo(params); }, [&] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdFirmwareSelect::SelectFromCapInfo(const CamEditCmdParams &params)
{
    if (m_box->count() == 0)
        return;
    if (params.editorType == CAM_EDITOR_BATCH_ADD)
        m_box->SelectByData(params.firmware, -1);
    else
        m_box->setCurrentIndex(m_box->count() - 1);
}

void CmdFirmwareSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select firmware from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select firmware from cam info start");
    const QString firmware = m_edit->GetCamInfo()->GetCamDeviceInfo().firmware;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select firmware = '%s'", qUtf8Printable(firmware));
    if (m_box->SelectByData(firmware, -1) >= 0)
        return;
    // A saved firmware the model no longer lists stays the camera's: it is added and selected,
    // so that the box shows it and a save keeps it.
    if (firmware.isEmpty())
        m_box->addItem(QStringLiteral("default_firmware"), QString());
    else
        m_box->addItem(AtLeast(firmware), firmware);
    m_box->setCurrentIndex(m_box->count() - 1);
}

CmdFirmwareShow::CmdFirmwareShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_FIRMWARE)
{
}

void CmdFirmwareShow::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kFirmwareEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show firmware command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show firmware command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    CamDeviceCap *cap = edit->GetCapInfo()->GetCamDeviceCap();
    edit->SetEditorVisible(CAMERA_EDITOR_FIRMWARE, cap && !cap->FirmwareList.isEmpty(), {});
}
