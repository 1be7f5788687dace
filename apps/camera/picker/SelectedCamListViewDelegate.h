#pragma once
// Paints a row of the chosen-camera list: the camera name and the server name, each elided into
// its half of the row, and a remove icon at the right in its normal, hover and pressed looks;
// gives the full names and "Delete" as tooltips. A click on the icon (press and release on it)
// emits SigRemoveCamItem with the row. The rows carry the layout of SelectedCamRoles.h. GUI
// thread only.

#include "widget/itemview/BorvAddDelListViewDelegate.h"

class QHelpEvent;

class SelectedCamListViewDelegate : public BorvAddDelListViewDelegate
{
    Q_OBJECT
public:
    explicit SelectedCamListViewDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QRect GetIconRect(const QRect &rect) const override;
    QRect GetCamNameRect(const QRect &rect) const;
    QRect GetCrvNameRect(const QRect &rect) const;

signals:
    void SigRemoveCamItem(int Row);

public slots:
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    // Half the room left between the margins and the icon.
    int HalfWidth(const QRect &rect) const;
};
