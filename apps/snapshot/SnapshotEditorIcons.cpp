#include "apps/snapshot/SnapshotEditorIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>

namespace SnapshotEditorIconsFile {

// One drawing on a 24 x 24 canvas.
void Draw(QPainter &p, const QString &name)
{
    QPainterPath path;
    if (name == QLatin1String("btn_editor_previous")) {
        path.moveTo(15, 5);
        path.lineTo(8, 12);
        path.lineTo(15, 19);
    } else if (name == QLatin1String("btn_editor_next")) {
        path.moveTo(9, 5);
        path.lineTo(16, 12);
        path.lineTo(9, 19);
    } else if (name == QLatin1String("btn_editor_rotate_left") ||
               name == QLatin1String("btn_editor_revert")) {
        path.arcMoveTo(QRectF(5, 5, 14, 14), 135);
        path.arcTo(QRectF(5, 5, 14, 14), 135, -270);
        path.moveTo(5.5, 3.5);
        path.lineTo(7, 7.5);
        path.lineTo(11, 6.5);
        if (name == QLatin1String("btn_editor_revert")) {
            path.moveTo(12, 9);
            path.lineTo(12, 12.5);
            path.lineTo(14.5, 14);
        }
    } else if (name == QLatin1String("btn_editor_rotate_right")) {
        path.arcMoveTo(QRectF(5, 5, 14, 14), 45);
        path.arcTo(QRectF(5, 5, 14, 14), 45, 270);
        path.moveTo(18.5, 3.5);
        path.lineTo(17, 7.5);
        path.lineTo(13, 6.5);
    } else if (name == QLatin1String("btn_editor_save")) {
        path.moveTo(5, 5);
        path.lineTo(16, 5);
        path.lineTo(19, 8);
        path.lineTo(19, 19);
        path.lineTo(5, 19);
        path.closeSubpath();
        path.addRect(QRectF(8, 5, 7, 4.5));
        path.addRect(QRectF(8, 13, 8, 6));
    } else if (name == QLatin1String("btn_editor_download")) {
        path.moveTo(12, 4);
        path.lineTo(12, 15);
        path.moveTo(7.5, 10.5);
        path.lineTo(12, 15);
        path.lineTo(16.5, 10.5);
        path.moveTo(5, 15);
        path.lineTo(5, 19);
        path.lineTo(19, 19);
        path.lineTo(19, 15);
    } else if (name == QLatin1String("btn_editor_delete")) {
        path.moveTo(5, 7);
        path.lineTo(19, 7);
        path.moveTo(10, 7);
        path.lineTo(10, 4.5);
        path.lineTo(14, 4.5);
        path.lineTo(14, 7);
        path.moveTo(7, 7);
        path.lineTo(8, 19.5);
        path.lineTo(16, 19.5);
        path.lineTo(17, 7);
        path.moveTo(10.5, 10);
        path.lineTo(10.5, 16.5);
        path.moveTo(13.5, 10);
        path.lineTo(13.5, 16.5);
    } else {
        return;
    }
    p.drawPath(path);
}

QPixmap Make(const QString &name, int size, qreal ratio, const QColor &colour)
{
    QPixmap pixmap(qRound(size * ratio), qRound(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    Draw(p, name);
    return pixmap;
}

}  // namespace SnapshotEditorIconsFile

QIcon SnapshotEditorIcons::Icon(const QString &name, int size)
{
    using namespace SnapshotEditorIconsFile;
    static QHash<QString, QIcon> made;
    const QString key = name + QLatin1Char('/') + QString::number(size);
    const auto found = made.constFind(key);
    if (found != made.constEnd()) {
        return found.value();
    }
    static const QStringList known{
        QStringLiteral("btn_editor_previous"),    QStringLiteral("btn_editor_next"),
        QStringLiteral("btn_editor_rotate_left"), QStringLiteral("btn_editor_rotate_right"),
        QStringLiteral("btn_editor_save"),        QStringLiteral("btn_editor_download"),
        QStringLiteral("btn_editor_delete"),      QStringLiteral("btn_editor_revert")};
    if (!known.contains(name)) {
        return QIcon();
    }
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(Make(name, size, ratio, QColor(0x57, 0x5D, 0x61)), QIcon::Normal);
        icon.addPixmap(Make(name, size, ratio, QColor(0x00, 0x86, 0xE5)), QIcon::Active);
        icon.addPixmap(Make(name, size, ratio, QColor(0xC4, 0xC7, 0xC9)), QIcon::Disabled);
    }
    made.insert(key, icon);
    return icon;
}
