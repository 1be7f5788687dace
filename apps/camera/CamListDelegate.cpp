/*
 * Turns a camera's raw values into the texts its row shows, with one wording for data that is not
 * known. The audio format and resolution go through the video format's rule, so a change there
 * changes all three.
 */
#include "apps/camera/CamListDelegate.h"

#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"

namespace CamListDelegateFile {

QString Unknown()
{
    return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
}

}  // namespace CamListDelegateFile

QString CamListDelegate::GetDisplayVendorModel(const int &flags, const QString &vendor, const QString &model)
{
    // Tested before the vendor, so flags 1 hide even a user-defined or ONVIF camera's own text.
    if (flags == 1 || (vendor.isEmpty() && model.isEmpty()))
        return CamListDelegateFile::Unknown();
    if (IsUserDefinedCamera(vendor))
        return StrTable::LoadStr(StrTable::camera_camera_model_u_define);
    if (IsOnvifCamera(vendor))
        return QStringLiteral("%1 %2").arg(vendor, CamCapUtils::MapOnvifModelName(model));
    return QStringLiteral("%1 %2").arg(vendor, model);
}

QString CamListDelegate::GetDisplayVideoFormat(const int &flags, const QString &format)
{
    return flags == 1 ? CamListDelegateFile::Unknown() : format;
}

QString CamListDelegate::GetDisplayAudioFormat(const int &flags, const QString &format)
{
    return GetDisplayVideoFormat(flags, format);
}

QString CamListDelegate::GetDisplayResolution(const int &flags, const QString &resolution)
{
    return GetDisplayVideoFormat(flags, resolution);
}

QString CamListDelegate::GetDisplayFps(const int &flags, const bool &userDefined, const int &fps)
{
    // Here the user-defined test comes first: such a camera with flags 1 gets "--", not the
    // unknown text.
    if (userDefined)
        return QStringLiteral("--");
    if (flags == 1)
        return CamListDelegateFile::Unknown();
    return fps != 0 ? QString::number(fps) : QStringLiteral("--");
}
