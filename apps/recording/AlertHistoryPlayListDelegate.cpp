/*
 * Draws the right-hand title of alert history rows and answers false for every row where the base
 * class asks about the expandable list, its button or a custom button. The text is built anew at
 * each paint from the format, duration and size roles of the index, so a change in the model needs
 * no cache to be cleared.
 */
#include "apps/recording/AlertHistoryPlayListDelegate.h"

#include <QPainter>

#include "apps/recording/RecUtils.h"
#include "widget/WidgetUtils.h"

AlertHistoryPlayListDelegate::AlertHistoryPlayListDelegate(QObject *parent, int mode) : RecListDelegate(parent, mode)
{
}

bool AlertHistoryPlayListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return false;
}

bool AlertHistoryPlayListDelegate::IsShowExpList(const QModelIndex &) const
{
    return false;
}

bool AlertHistoryPlayListDelegate::HasCustomBtn() const
{
    return false;
}

QString AlertHistoryPlayListDelegate::GetAlertTitleRightText(const QModelIndex &index) const
{
    QString text =
        index.data(REC_ROLE_TITLE_RIGHT_FORMAT).toString().arg(index.data(REC_ROLE_DURATION_TEXT).toString());
    if (text.contains(QLatin1String("%2"))) {
        text = text.arg(qRound64(index.data(REC_ROLE_SIZE).toDouble()));
        // The size goes without its unit: the unit's place is dropped, not shown as "%3".
        text.replace(QLatin1String(" %3"), QString());
        text.remove(QLatin1String("%3"));
    }
    return text;
}

void AlertHistoryPlayListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                                  const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal);
    SetPainterPenColor(painter, GetPenColor(index));
    DrawText(painter, QRect(rect.left(), rect.top(), rect.width(), kLineHeight), GetAlertTitleRightText(index),
             Qt::AlignRight);
}
