#include "apps/camera/editor/device/DeviceEditRules.h"

#include <QSet>

#include "core/JournalSender.h"
#include "store/BorvSrcInfo.h"
#include "strings/StrTable.h"

QStringList DeviceEditRules::UniqueNames(const BorvSrcInfo &set, int camId)
{
    QStringList names;
    for (const BorvDevInfo &camera : set.cameras) {
        if (camera.id != camId)
            names.append(camera.name);
    }
    const QString suffix = QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::camera_camera_deleted));
    for (const BorvDevInfo &camera : set.deletedCameras) {
        QString name = camera.name;
        names.append(name.remove(suffix));
    }
    return names;
}

QStringList DeviceEditRules::UniqueFolders(const BorvSrcInfo &set, int camId)
{
    QStringList folders;
    QSet<QString> seen;
    auto add = [&](const BorvDevInfo &camera) {
        if (!camera.folder.isEmpty() && !seen.contains(camera.folder)) {
            seen.insert(camera.folder);
            folders.append(camera.folder);
        }
    };
    for (const BorvDevInfo &camera : set.cameras) {
        if (camera.id != camId)
            add(camera);
    }
    for (const BorvDevInfo &camera : set.deletedCameras)
        add(camera);
    return folders;
}

QString DeviceEditRules::UserDefineFootnote(int sourceType)
{
    switch (sourceType) {
        case 1:
            return StrTable::LoadStr(StrTable::camera_note_support_streaming_rtsp_format);
        case 2:
            return StrTable::LoadStr(StrTable::camera_note_support_streaming_http_format);
        case 3:
            return StrTable::LoadStr(StrTable::camera_note_support_mp4_file);
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unsupport streaming type");
            return QString();
    }
}

QString DeviceEditRules::FileNameOfPath(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
