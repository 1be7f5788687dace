#include "core/ImageFileRead.h"

#include <QImage>
#include <QImageReader>
#include <QString>

QImage ImageFileRead::Read(const QString &path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        QImageReader png(path, "png");
        png.setAutoDetectImageFormat(false);
        QImage image = png.read();
        if (!image.isNull()) {
            return image;
        }
    }
    return QImageReader(path).read();
}
