#pragma once
// The alert history of the live view's alert window: recording rows without bookmarks or links,
// whose right-hand title shows the duration and, where the row's format asks for it, the size in
// whole megabytes. GUI thread only.

#include "apps/recording/RecListDelegate.h"

class AlertHistoryPlayListDelegate : public RecListDelegate
{
    Q_OBJECT
public:
    AlertHistoryPlayListDelegate(QObject *parent, int mode);

    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    // The right-hand title text (format role 291 filled with the duration, then the size).
    QString GetAlertTitleRightText(const QModelIndex &index) const;

protected:
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};
