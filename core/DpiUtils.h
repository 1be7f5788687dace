#pragma once
// Static shortcuts over the process-wide DpiInfo, used by most widgets. The application
// object creates the DpiInfo before any widget exists; without it the functions answer as
// for a plain 1x screen.

#include <QPixmap>
#include <QSize>
#include <QString>

class DpiUtils
{
public:
    static double GetDpr();
    static int GetImageDpr();
    static bool IsDprInt();
    static QPixmap GetScaledPixmap(const QString &path, const QSize &size);
    static QString GetImageDprReplacedPath(const QString &path, int ratio);
    static QString LoadQssStyleSheet(const QString &path);
};
