#pragma once
// The row painter of the I/O module history (IOModuleUtils roles): the paired camera's snapshot
// or the I/O module picture, the title "<port>(<module>) - <event>" (port and module in bold, cut
// with an ellipsis before the event, the whole text as its tooltip), the time below, the time
// the port stayed in its state at the right of the title and the port kind below it ("--" for a
// kind it does not know). A row whose record carries a snapshot member, even an empty one, shows
// the play button. GUI thread only.

#include "widget/itemview/BorvListDelegate.h"

class IOModuleHistoryDelegate : public BorvListDelegate
{
public:
    IOModuleHistoryDelegate(QObject *parent, int style);

    bool IsShowPlayBtn(const QModelIndex &index) const override;
    // The texts a row shows: title (port and module), title suffix, right of the title, right
    // of the description.
    static QString TitleSuffix(const QModelIndex &index);
    static QString ActiveTimeText(const QModelIndex &index);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    int DrawPortName(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
};
