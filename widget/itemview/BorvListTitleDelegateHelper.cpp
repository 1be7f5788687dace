#include "widget/itemview/BorvListTitleDelegateHelper.h"

#include <QPainter>

#include <algorithm>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

void BorvListTitleDelegateHelper::PaintTitle(QPainter *painter, const QRect &rect, const TitleParts &parts,
                                             bool boldStatus, bool *cut)
{
    if (cut) {
        *cut = false;
    }
    if (!painter || !parts.contains(TITLE_MAIN)) {
        return;
    }
    const int pixelSize = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    PainterStyleModifier saver(painter, QFont::Normal, pixelSize);
    const int statusWeight = boldStatus ? QFont::Bold : QFont::Normal;
    const QString separator = QStringLiteral(" - ");
    const bool hasStatus = parts.contains(TITLE_STATUS);
    const QString status = parts.value(TITLE_STATUS).first;
    int reserved = 0;
    if (hasStatus) {
        SetPainterFont(painter, statusWeight, pixelSize);
        reserved = painter->fontMetrics().horizontalAdvance(separator + status);
    }

    const QPair<QString, QColor> title = parts.value(TITLE_MAIN);
    SetPainterFont(painter, QFont::Bold, pixelSize);
    SetPainterPenColor(painter, title.second);
    const QRect titleRect = rect.adjusted(0, 0, -reserved, 0);
    const QString shown = painter->fontMetrics().elidedText(title.first, Qt::ElideRight, titleRect.width());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, shown);

    if (reserved > 0) {
        const int titleWidth = painter->fontMetrics().horizontalAdvance(title.first);
        const QRect statusRect = rect.adjusted(std::min(titleRect.width(), titleWidth), 0, 0, 0);
        SetPainterFont(painter, statusWeight, pixelSize);
        painter->drawText(statusRect, Qt::AlignLeft | Qt::AlignVCenter, separator);
        SetPainterPenColor(painter, parts.value(TITLE_STATUS).second);
        painter->drawText(statusRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("   ") + status);
    }
    if (cut) {
        *cut = shown != title.first;
    }
}
