/*
 * Draws the wallpaper preview at a fixed size taken from the skin and switches between a dashed
 * empty frame and a scaled picture.
 */
#include "apps/options/ThumbnailWidget.h"

#include "skin/Skin.h"

ThumbnailWidget::ThumbnailWidget(QWidget *parent) : QLabel(parent)
{
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::THUMBNAIL_SIZE));
    setAlignment(Qt::AlignCenter);
    SetPixmap(QPixmap());
}

void ThumbnailWidget::SetPixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        Skin *skin = GetSkinInstance();
        clear();
        setStyleSheet(QStringLiteral("QLabel{border-width: %1px; border-color: %2; border-style: dashed;}")
                          .arg(skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::THUMBNAIL_BORDER_WIDTH))
                          .arg(skin->GetColor(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::THUMBNAIL_BORDER_INVALID_STYLE).name()));
    } else {
        // Dropping the sheet removes the dashed border left by an earlier null picture; m_pixmap
        // below keeps the unscaled original for GetPixmap().
        setStyleSheet(QString());
        setPixmap(pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    m_pixmap = pixmap;
}
