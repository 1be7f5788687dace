#include "apps/camera/editor/device/DeviceEditRules.h"

#include <QPointer>
#include <QSet>

#include <memory>

#include "core/JournalSender.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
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

DeviceTakenNames::DeviceTakenNames(const BorvSrcInfo &set)
{
    m_holders.reserve(set.cameras.size() + set.deletedCameras.size());
    for (const BorvDevInfo &camera : set.cameras) {
        auto it = m_holders.find(camera.name.toCaseFolded());
        if (it == m_holders.end())
            m_holders.insert(camera.name.toCaseFolded(), camera.id);
        else if (*it != camera.id)
            *it = kShared;
    }
    const QString suffix = QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::camera_camera_deleted));
    for (const BorvDevInfo &camera : set.deletedCameras) {
        QString name = camera.name;
        m_holders.insert(name.remove(suffix).toCaseFolded(), kShared);
    }
}

bool DeviceTakenNames::Takes(const QString &name, int camId) const
{
    const auto it = m_holders.constFind(name.toCaseFolded());
    return it != m_holders.constEnd() && *it != camId;
}

std::function<bool(const QString &)> DeviceEditRules::TakenNameRule(BorvSrcList *list, int crvId, int camId)
{
    struct Gathered
    {
        QPointer<BorvSrcList> list;
        quint64 changeCount = 0;
        std::unique_ptr<const DeviceTakenNames> names;
    };
    auto gathered = std::make_shared<Gathered>();
    gathered->list = list;
    return [gathered, crvId, camId](const QString &name) {
        BorvSrcList *now = gathered->list.data();
        if (!now)
            return false;
        if (!gathered->names || gathered->changeCount != now->GetChangeCount()) {
            gathered->names = std::make_unique<const DeviceTakenNames>(now->GetServSrcInfo(crvId));
            gathered->changeCount = now->GetChangeCount();
        }
        return gathered->names->Takes(name, camId);
    };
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
