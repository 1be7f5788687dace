#include "apps/camera/batch/CamBatchNaming.h"

#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

QString CamBatchNaming::Candidate(const QString &base, int number)
{
    return QStringLiteral("%1-%2").arg(base).arg(number, 3, 10, QLatin1Char('0'));
}

bool CamBatchNaming::FitsRule(const QString &base, const QString &name)
{
    // Cheaper than a pattern and literal by construction: the base, "-", three ASCII digits.
    if (name.size() != base.size() + 4 || !name.startsWith(base) ||
        name.at(base.size()) != QLatin1Char('-')) {
        return false;
    }
    for (int i = base.size() + 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

QString CamBatchNaming::FindValidBatchName(const QString &base, const QString &name,
                                           const std::function<bool(const QString &)> &isFree)
{
    if (FitsRule(base, name) && isFree(name)) {
        return name;
    }
    QString candidate;
    for (int number = 1; number <= kMaxNumber; ++number) {
        candidate = Candidate(base, number);
        if (isFree(candidate)) {
            return candidate;
        }
    }
    return candidate;
}

QSet<QString> CamBatchNaming::ServerNames(int serverId)
{
    QSet<QString> names;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return names;
    }
    const BorvSrcInfo info = sources->GetServSrcInfo(serverId);
    for (const BorvDevInfo &camera : info.cameras) {
        names.insert(camera.name);
    }
    const QString suffix = QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::camera_camera_deleted));
    for (const BorvDevInfo &camera : info.deletedCameras) {
        QString name = camera.name;
        names.insert(name.remove(suffix));
    }
    return names;
}
