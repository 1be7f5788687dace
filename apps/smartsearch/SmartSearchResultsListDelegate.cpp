/*
 * Adds one line of text to the card that the base delegate paints. paint turns the row's type role
 * into a text through SSResultRules, places it with GetTypeRect and picks the alignment by whether
 * it fits.
 */
#include "apps/smartsearch/SmartSearchResultsListDelegate.h"

#include <QFontMetrics>
#include <QPainter>

#include "apps/smartsearch/SSResultRules.h"
#include "apps/smartsearch/SmartSearchDefs.h"
#include "skin/Skin.h"

namespace SmartSearchResultsListDelegateFile {

constexpr int kTypeLeft = 19;
constexpr int kTypePixelSize = 12;

int Live(int key)
{
    // Asks the skin at each call and keeps no copy.
    return GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, key);
}

}  // namespace SmartSearchResultsListDelegateFile

SmartSearchResultsListDelegate::SmartSearchResultsListDelegate(QObject *parent) : AlertListDelegate(parent)
{
}

// Needs only the card's rectangle, so the box can be worked out without a delegate or a row. A
// card whose left edge is 0 has its box at x = 19.
QRect SmartSearchResultsListDelegate::GetTypeRect(const QRect &card)
{
    using namespace SmartSearchResultsListDelegateFile;
    return QRect(card.left() + kTypeLeft, card.top() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_Y),
                 Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_W), Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_H));
}

void SmartSearchResultsListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // The card goes first, or it would paint over the text.
    AlertListDelegate::paint(painter, option, index);
    const QString text = SSResultRules::DetectTypeText(index.data(SS_ROLE_DETECT_TYPE).toInt());
    if (text.isEmpty()) {
        return;
    }
    const QRect box = GetTypeRect(option.rect);
    const QColor colour = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR);
    // The painter is shared with the rows painted after this one, so its state is put back at the
    // end.
    painter->save();
    // Measured in the painter's current font, as the box is chosen before the text's font is set.
    const bool tooWide = box.width() - 1 < painter->fontMetrics().horizontalAdvance(text);
    // In a box 100 wide, a text of 99 pixels is centred and one of 100 is elided.
    DrawElideText(painter, box, text, tooWide ? Qt::AlignLeft : Qt::AlignHCenter, colour,
                  SmartSearchResultsListDelegateFile::kTypePixelSize, false, tooWide);
    painter->restore();
}

void SmartSearchResultsListDelegate::DrawElideText(QPainter *painter, const QRect &box, const QString &text,
                                                   Qt::AlignmentFlag align, const QColor &colour, int pixelSize,
                                                   bool bold, bool elide)
{
    DrawText(painter, box, text, align, colour, pixelSize, bold, elide);
}
