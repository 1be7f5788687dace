/*
 * Separates outside file drags from internal ones by source(), which Qt leaves null when the drag
 * began in another application.
 */
#include "desktop/standin/DragUtil.h"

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
    return !urls.isEmpty() && urls.first().isLocalFile() && QFileInfo::exists(urls.first().toLocalFile());
}
