#pragma once
// Paints a row of the smart-search results panel: the alert card (thumbnail with its time,
// play button while hovered, recording and lock icons, the camera's name), then the search type
// that found the hit on the card's event line, centred, or elided from the left when it does not
// fit. A row of another type gets no text. GUI thread only.

#include "apps/alert/AlertListDelegate.h"

class SmartSearchResultsListDelegate : public AlertListDelegate
{
    Q_OBJECT
public:
    explicit SmartSearchResultsListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The search type's box on a card.
    static QRect GetTypeRect(const QRect &card);
    static void DrawElideText(QPainter *painter, const QRect &box, const QString &text, Qt::AlignmentFlag align,
                              const QColor &colour, int pixelSize, bool bold, bool elide);
};
