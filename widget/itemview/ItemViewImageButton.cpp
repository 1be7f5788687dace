#include "widget/itemview/ItemViewImageButton.h"

#include <QPainter>
#include <QtMath>

#include "widget/WidgetUtils.h"
#include "widget/itemview/ItemViewUtils.h"

ItemViewImageButton::ItemViewImageButton(ItemViewElement *parent, const QSize &size, const QString &pattern,
                                         const QMap<BUTTON_STATUS, QString> &words)
    : ItemViewButton(parent, size), m_pattern(pattern), m_words(words)
{
}

int ItemViewImageButton::HeightForWidth(const QModelIndex &index, int) const
{
    const QPixmap image = GetImage(index);
    const int imageHeight = image.isNull() ? 0 : qCeil(image.height() / image.devicePixelRatioF());
    return qMax(GetButtonSize().height(), imageHeight);
}

void ItemViewImageButton::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                                const QModelIndex &index) const
{
    if (!painter || !IsVisible(index)) {
        return;
    }
    const QPixmap image = GetImage(index);
    if (image.isNull()) {
        return;
    }
    const qreal dpr = image.devicePixelRatioF();
    const QSize size(qRound(image.width() / dpr), qRound(image.height() / dpr));
    painter->drawPixmap(GetRectCenterAlign(rect, size), image);
}

QString ItemViewImageButton::GetPostFix(BUTTON_STATUS status) const
{
    if (m_words.contains(status)) {
        return m_words.value(status);
    }
    switch (status) {
        case BUTTON_NORMAL:
            return QStringLiteral("normal");
        case BUTTON_HOVER:
            return QStringLiteral("hover");
        case BUTTON_PRESSED:
            return QStringLiteral("pressed");
    }
    return QString();
}

QPixmap ItemViewImageButton::GetImage(const QModelIndex &index) const
{
    return LoadSkinPixmap(m_pattern.arg(GetPostFix(GetStatus(index))));
}
