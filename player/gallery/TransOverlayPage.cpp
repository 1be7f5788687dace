/*
 * Draws nine variants of the receipt overlay in a grid of three columns, driven by a table. Each
 * row of the table holds a style, a number of text lines and a few switches. MakeCell turns it
 * into a caption, a painted picture and an overlay on that picture, then sends the lines as the
 * JSON messages a web socket would deliver. The overlay's slots are called directly, so no
 * connection is needed.
 */
#include "player/gallery/TransOverlayPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <json/json.h>

#include "player/transactions/TransOsdMsgWidget.h"
#include "storeutil/TransOsdMsgInfo.h"

namespace TransOverlayPage_cpp {

const QSize kCell(360, 200);

// A still "video" picture: a shop counter in grey tones.
QPixmap Picture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient wall(0, 0, 0, size.height());
    wall.setColorAt(0, QColor(96, 100, 108));
    wall.setColorAt(1, QColor(44, 46, 52));
    p.fillRect(pixmap.rect(), wall);
    // The counter fills the lowest third: for a 120 px picture it starts at 80 and is 40 high.
    p.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3), QColor(70, 58, 48));
    return pixmap;
}

// Nine entries, a number that MakeCell's modulo repeats. The third has an ampersand and angle
// brackets, which would not survive being read as markup.
const char *const kReceipt[] = {"Coffee            2.50", "Croissant         1.80", "Fish & Chips <L>  7.90",
                                "Water             1.20", "Soup of the day   4.40", "Salad             5.10",
                                "Tea               1.90", "Cake              3.20", "TOTAL            28.00"};

// Filled by position in the table below, so a change in the field order has to be made there too.
struct Cell
{
    const char *caption;
    TransOsdMsgInfo style;
    int lines;
    bool twoColumns;
    bool fromLast;
    int status;
    int height;
};

// Position 1 goes with the captions that say right first; align 1 is centred and 2 is
// right-aligned. Transparency runs from 0, opaque, to 100, see-through. The leading integers are
// easily swapped, as the compiler accepts them in any order.
TransOsdMsgInfo Style(int position, int align, int size, bool bold, int transparency, const char *font,
                      const char *box)
{
    TransOsdMsgInfo style;
    style.position = position;
    style.textAlign = align;
    style.fontSize = size;
    style.fontStyle = bold ? 1 : 0;
    style.bgTransparency = transparency;
    style.fontColor = QLatin1String(font);
    style.bgColor = QLatin1String(box);
    return style;
}

QWidget *MakeCell(QWidget *parent, const Cell &cell)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QLatin1String(cell.caption), box));
    const QSize size(kCell.width(), cell.height);
    auto *video = new QLabel(box);
    video->setFixedSize(size);
    video->setPixmap(Picture(size));
    column->addWidget(video);
    auto *overlay = new TransOsdMsgWidget(video);
    overlay->setGeometry(QRect(QPoint(0, 0), size));
    // Column mode, overflow rule and style are in place before the first line arrives.
    overlay->SetAutoChangeRow(cell.twoColumns);
    overlay->SetPopOverflowLinesFromLast(cell.fromLast);
    overlay->SlotSetOsdInfo(cell.style);
    overlay->SlotSetEnabled(true);
    for (int i = 0; i < cell.lines; ++i) {
        Json::Value message(Json::objectValue);
        // Wraps after nine lines, so a larger count starts the receipt again instead of reading
        // past the array.
        message["content"] = kReceipt[i % 9];
        message["linebreak"] = "1";
        overlay->SlotWebSocketUpdate(message);
    }
    overlay->SetPermanent(true);
    // Set after the text, so the disconnected cell has four lines for the status to replace.
    overlay->SetPosStatus(cell.status);
    // Keeps caption and picture at the top when a neighbour in the row is taller.
    column->addStretch(1);
    return box;
}

}  // namespace TransOverlayPage_cpp

QWidget *MakeTransOverlayPage()
{
    using namespace TransOverlayPage_cpp;
    // The two overflow rows send the same nine lines into 120 px and differ only in fromLast,
    // which decides whether the oldest or the newest lines go.
    const Cell cells[] = {
        {"One column, left first", Style(0, 0, 14, true, 40, "#00FF00", "#000000"), 4, false, false, 0, 200},
        {"Right first, right-aligned", Style(1, 2, 14, true, 0, "#FFFFFF", "#203040"), 4, false, false, 0, 200},
        {"Two columns, oldest first", Style(0, 0, 12, false, 20, "#FFFF00", "#000000"), 9, true, false, 0, 160},
        {"Two columns, right first, centred", Style(1, 1, 12, false, 20, "#00FFFF", "#101010"), 9, true, false, 0,
         160},
        {"Large normal text, see-through box", Style(0, 0, 16, false, 100, "#FF8080", "#000000"), 3, false, false, 0,
         200},
        {"Overflow: the oldest lines go", Style(0, 0, 14, true, 40, "#00FF00", "#000000"), 9, false, false, 0, 120},
        {"Overflow: the newest lines go", Style(0, 0, 14, true, 40, "#00FF00", "#000000"), 9, false, true, 0, 120},
        {"Device disconnected: its status", Style(0, 0, 14, true, 40, "#00FF00", "#000000"), 4, false, false, 1, 120},
        {"A cell 8 px high draws no line", Style(0, 0, 14, true, 40, "#00FF00", "#000000"), 4, false, false, 0, 8},
    };
    auto *page = new QWidget();
    auto *grid = new QGridLayout(page);
    int index = 0;
    for (const Cell &cell : cells) {
        // Fills row by row: the fifth cell, index 4, lands in row 1, column 1.
        grid->addWidget(MakeCell(page, cell), index / 3, index % 3, Qt::AlignTop);
        ++index;
    }
    return page;
}
