/*
 * Turns the questions an edit command asks about the chosen camera into look-ups of the editor's
 * widgets, and passes queue calls on to the executor. Nothing is cached: each call asks the
 * virtual GetEditor or GetCmdExecutor again, so an answer follows the fields as they are at that
 * moment. The camera tests fetch a combo box, cast it, and hand its key or text to the shared
 * camera helpers or compare it directly. One cast check covers both a missing widget and one of
 * another class, because qobject_cast passes null through.
 */
#include "apps/camera/editor/AbstractCameraEdit.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvComboBox.h"

namespace AbstractCameraEditFile {

// If the box hands back an invalid QVariant, toString gives an empty string, so the callers then
// test an empty key.
QString DataText(BorvComboBox *box)
{
    return box->GetCurrentData(QVariant()).toString();
}

}  // namespace AbstractCameraEditFile

using namespace AbstractCameraEditFile;

void AbstractCameraEdit::ShowEditor(CAMERA_EDITOR_IDX index)
{
    // Empty options carry no stream number, so to show a profile group field (28 to 36) of stream
    // 2, call SetEditorVisible with that number instead.
    SetEditorVisible(index, true, {});
}

void AbstractCameraEdit::HideEditor(CAMERA_EDITOR_IDX index)
{
    SetEditorVisible(index, false, {});
}

void AbstractCameraEdit::ClearCommands()
{
    if (CamEditCmdExecutor *executor = GetCmdExecutor())
        executor->Clear();
}

// Takes cmd over on both paths: the caller must not delete it, nor use it afterwards, since it may
// already be gone.
void AbstractCameraEdit::AddCommand(AbstractCamEditCmd *cmd)
{
    if (CamEditCmdExecutor *executor = GetCmdExecutor())
        executor->AddCommand(cmd);
    else
        delete cmd;
}

void AbstractCameraEdit::ExecuteAll()
{
    if (CamEditCmdExecutor *executor = GetCmdExecutor())
        executor->ExecuteAll();
}

bool AbstractCameraEdit::IsCurrentCameraGeneric()
{
    auto *vendor = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_BRAND, {}));
    auto *model = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_MODEL, {}));
    if (!vendor || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Vendor or model combo box is null, abort");
        return false;
    }
    return IsGenericCamera(DataText(vendor), DataText(model));
}

bool AbstractCameraEdit::IsCurrentCameraOnvif()
{
    auto *vendor = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_BRAND, {}));
    if (!vendor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Vendor combo box is null");
        return false;
    }
    return IsOnvifCamera(DataText(vendor));
}

// A null capability source or capability counts as no format, so the answer is meaningful only
// after the probe. An ONVIF camera with a null capability gives true, with one listed format
// false.
bool AbstractCameraEdit::IsProbedCapWithoutFormat()
{
    if (!IsCurrentCameraOnvif() && !IsCurrentCameraGeneric())
        return false;
    CameraCapInfo *info = GetCapInfo();
    const CamDeviceCap *cap = info ? info->GetCamDeviceCap() : nullptr;
    if (cap && !cap->videoCapList.isEmpty())
        return false;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "The camera's capability names no video format");
    return true;
}

bool AbstractCameraEdit::IsCurrentCameraUserDefined()
{
    auto *vendor = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_BRAND, {}));
    if (!vendor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Vendor combo box is null");
        return false;
    }
    return IsUserDefinedCamera(DataText(vendor));
}

bool AbstractCameraEdit::IsCurrentCameraVirtualCamera()
{
    auto *vendor = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_BRAND, {}));
    auto *model = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_MODEL, {}));
    if (!vendor || !model)
        return false;
    return DataText(vendor) == QLatin1String("AXIS") && DataText(model) == QLatin1String("Virtual Camera");
}

QString AbstractCameraEdit::GetCurrentVideoMode()
{
    auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_VIDEO_MODE, {}));
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Video mode is null");
        return QString();
    }
    // isHidden, unlike !isVisible, stays false for a box whose page is merely not on screen, so
    // its text still counts.
    return box->isHidden() ? QString() : box->currentText();
}

int AbstractCameraEdit::GetCurrentMountType()
{
    auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_MOUNT_TYPE, {}));
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "mount type editor is null");
        return 0;
    }
    return box->isHidden() ? 0 : CamCapUtils::MapMountType(box->currentText());
}

QString AbstractCameraEdit::GetCurrentChannelId()
{
    auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_CHANNEL, {}));
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Channel editor is null");
        return QStringLiteral("1");
    }
    // A hidden box that still holds "3" gives "1".
    return box->isHidden() ? QStringLiteral("1") : box->currentText();
}
