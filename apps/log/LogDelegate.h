#pragma once
// Paints the cells of the system log table: the level icon (column 0: warning 2, error 3, any
// other value information), centred date, server and user texts (columns 1 to 3), and the event
// text (column 4) 7 pixels from the cell's left edge, whose part between the first "{^%}" and the
// first "{%^}" after it is a link: underlined in the link colour and stored as the cell's link
// rectangle (BORV_ROLE_HYPERLINK_RECT, relative to the cell) so the table reports its clicks,
// unless the part is an integer above 999, which is drawn as plain primary text and is not
// clickable. The markers are never drawn; a text with only one of them is plain. Elided cells
// keep their full text as tooltip. GUI thread only.

#include <QString>

#include "widget/itemview/BorvGridDelegate.h"

class LogDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    struct LinkParts
    {
        QString prefix;
        QString link;
        QString suffix;
    };

    LogDelegate(QTableView *view, QObject *parent);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    // The parts of an event text; false (and the whole text as prefix) without both markers.
    static bool SplitLink(const QString &text, LinkParts &parts);
    // Whether a link part opens the detail: anything but an integer above 999.
    static bool IsClickableLink(const QString &link);
    // The text without markers.
    static QString PlainText(const QString &text);

private:
    void RepaintItem(QPainter *painter, int column, const QString &text, QRect rect, const QModelIndex &index) const;
    void DrawEventItem(QPainter *painter, const QString &text, QRect rect, const QModelIndex &index) const;
};
