#include "widget/itemview/ItemViewUtils.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <QtMath>

#include "core/DpiUtils.h"
#include "skin/Skin.h"

bool SetDataIfChanged(QAbstractItemModel *model, const QModelIndex &index, const QVariant &value, int role)
{
    if (!model || !index.isValid()) {
        return false;
    }
    const QVariant stored = model->data(index, role);
    // Types matter: an unset role (invalid) differs from an empty string.
    if (stored.isValid() == value.isValid() && stored.userType() == value.userType() && stored == value) {
        return false;
    }
    return model->setData(index, value, role);
}

bool SetHeaderDataIfChanged(QAbstractItemModel *model, int section, const QVariant &value, int role)
{
    if (!model || section < 0) {
        return false;
    }
    const QVariant stored = model->headerData(section, Qt::Horizontal, role);
    if (stored.isValid() == value.isValid() && stored.userType() == value.userType() && stored == value) {
        return false;
    }
    return model->setHeaderData(section, Qt::Horizontal, value, role);
}

QPixmap LoadSkinPixmap(const QString &path)
{
    // Cells paint their images on every repaint: keep each image once, with its ratio set.
    static QHash<QString, QPixmap> cache;
    const int ratio = DpiUtils::GetImageDpr();
    const QString key = path + QLatin1Char('@') + QString::number(ratio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return found.value();
    }
    QPixmap pixmap(path);
    if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(ratio);
    }
    cache.insert(key, pixmap);
    return pixmap;
}

QSize LogicalSize(const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        return QSize(0, 0);
    }
    const qreal ratio = pixmap.devicePixelRatio();
    return QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
}

QRect CentredRect(const QRect &cell, const QSize &size)
{
    return QRect(cell.left() + qFloor((cell.width() - size.width()) * 0.5 + 0.5),
                 cell.top() + qFloor((cell.height() - size.height()) * 0.5 + 0.5), size.width(),
                 size.height());
}

int TableSkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TABLE, key);
}

QString CheckBoxSkinPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_CHECK_BOX, key);
}
