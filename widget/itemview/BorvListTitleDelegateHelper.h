#pragma once
// Paints the title line of a card row: the bold title in its colour, then " - " and a status
// text in another colour on the same line. The status always stays whole; the title gives way
// and is elided so that the status fits, and the caller can learn whether the title was cut (to
// offer it as a tooltip). Without a title nothing is painted. The painter's state is restored
// afterwards. GUI thread only.

#include <QColor>
#include <QMap>
#include <QPair>
#include <QString>

class QPainter;
class QRect;

class BorvListTitleDelegateHelper
{
public:
    enum LIST_TITLE_TYPE : int
    {
        TITLE_MAIN = 0,
        TITLE_STATUS = 1,
    };
    using TitleParts = QMap<LIST_TITLE_TYPE, QPair<QString, QColor>>;

    static void PaintTitle(QPainter *painter, const QRect &rect, const TitleParts &parts,
                           bool boldStatus = false, bool *cut = nullptr);
};
