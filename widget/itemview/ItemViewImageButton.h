#pragma once
// A row button showing an image per row and state: the path pattern's lowest placeholder is
// filled with the state word ("normal", "hover", "pressed" unless the button's own words say
// otherwise). The image is drawn at its device-independent size, centred; the button is as high
// as the larger of its size and the image. GUI thread only.

#include <QMap>
#include <QPixmap>

#include "widget/itemview/ItemViewButton.h"

class ItemViewImageButton : public ItemViewButton
{
    Q_OBJECT
public:
    ItemViewImageButton(ItemViewElement *parent, const QSize &size, const QString &pattern,
                        const QMap<BUTTON_STATUS, QString> &words = {});

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;

    QString GetPostFix(BUTTON_STATUS status) const;
    virtual QPixmap GetImage(const QModelIndex &index) const;

protected:
    const QString &GetPattern() const { return m_pattern; }

private:
    QString m_pattern;
    QMap<BUTTON_STATUS, QString> m_words;
};
