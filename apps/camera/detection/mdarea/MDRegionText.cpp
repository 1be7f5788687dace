/*
 * Converts between a region's text and its cell array, holding no state, so a text made by Write
 * reads back to the same cells.
 */
#include "apps/camera/detection/mdarea/MDRegionText.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"

void MDRegionText::Read(const QString &text, bool *cells)
{
    // Characters past the last cell are not looked at, so they never count as strange either.
    const int n = qMin(text.size(), kCells);
    int strange = 0;
    for (int k = 0; k < n; ++k) {
        const QChar c = text.at(k);
        cells[k] = c == QLatin1Char('1');
        if (!cells[k] && c != QLatin1Char('0'))
            ++strange;
    }
    for (int k = n; k < kCells; ++k)
        cells[k] = false;
    if (strange > 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                 "Motion region text: %d characters other than '0' and '1' read as clear cells", strange);
    }
}

QString MDRegionText::Write(const bool *cells)
{
    QString text(kCells, QLatin1Char('0'));
    for (int k = 0; k < kCells; ++k) {
        if (cells[k])
            text[k] = QLatin1Char('1');
    }
    return text;
}
