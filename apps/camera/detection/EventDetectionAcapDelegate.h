#pragma once
// The cells of the camera applications table: a cell whose check-box role holds true is a check
// box (the check-box helper paints it and toggles it on a click); the version column shows "--"
// for an empty version; the installation column shows "No" in the alert colour for "no", "Yes"
// followed by a warning icon for "notsupported" (the icon's rectangle becomes the cell's tooltip
// area, so the tooltip shows over the icon only) and "Yes" otherwise; other cells their text,
// centred. GUI thread only.

#include <QRect>

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;

class EventDetectionAcapDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    // Cell: drawn as a check box when true (bool).
    static constexpr int kCheckBoxRole = Qt::UserRole + 3333;
    static constexpr int kVersionColumn = 1;
    static constexpr int kInstalledColumn = 2;

    EventDetectionAcapDelegate(QTableView *view, QObject *parent = nullptr);
    ~EventDetectionAcapDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    // Where the warning icon of a cell goes: it starts at the cell's centre line and is centred
    // vertically (icon the icon's size in device-independent pixels).
    static QRect WarningIconRect(const QRect &cell, const QSize &icon);
    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
};
