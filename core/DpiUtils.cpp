#include "core/DpiUtils.h"

#include "core/DpiInfo.h"

double DpiUtils::GetDpr()
{
    const DpiInfo *info = DpiInfo::GetInstance();
    return info ? info->GetDpr() : 1.0;
}

int DpiUtils::GetImageDpr()
{
    const DpiInfo *info = DpiInfo::GetInstance();
    return info ? info->GetImageDpr() : 1;
}

bool DpiUtils::IsDprInt()
{
    const DpiInfo *info = DpiInfo::GetInstance();
    return info ? info->IsDprInt() : true;
}

QPixmap DpiUtils::GetScaledPixmap(const QString &path, const QSize &size)
{
    const DpiInfo *info = DpiInfo::GetInstance();
    if (info) {
        return info->GetScaledPixmap(path, size);
    }
    QString resolved = path;
    DpiInfo::ReplaceDprPlaceholder(resolved, 1);
    return DpiInfo::ScalePixmap(QPixmap(resolved), size);
}

QString DpiUtils::GetImageDprReplacedPath(const QString &path, int ratio)
{
    const DpiInfo *info = DpiInfo::GetInstance();
    if (info) {
        return info->GetImageDprReplacedPath(path, ratio);
    }
    QString resolved = path;
    DpiInfo::ReplaceDprPlaceholder(resolved, ratio == 0 ? 1 : ratio);
    return resolved;
}

QString DpiUtils::LoadQssStyleSheet(const QString &path)
{
    const DpiInfo *info = DpiInfo::GetInstance();
    if (info) {
        return info->LoadQssStyleSheet(path);
    }
    return DpiInfo::LoadQssStyleSheetFor(path, 1);
}
