#include "desktop/drag/DragUtil.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

bool DragUtil::IsDraggingExternFile(const QDropEvent *event)
{
    if (!event || event->source() || !event->mimeData() || !event->mimeData()->hasUrls()) {
        return false;
    }
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) {
        return false;
    }
    // A web address has no local path; an empty path never exists.
    const QString path = urls.first().toLocalFile();
    return !path.isEmpty() && QFileInfo::exists(path);
}
