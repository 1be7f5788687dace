#pragma once
// The card of one recording in the recording list's thumbnail grid: the snapshot (or the
// disabled-camera picture) with the duration in a dark box at its bottom right, a row of status
// icons along its bottom left (the loading animation, the bookmark mark, the recording mode, and
// the still-recording or else lock icon), the camera name and the start time under it; and, in
// the strip of the expanded card, the server, size and codec, the recording's labels as coloured
// chips wrapping onto further lines, and a paged table of its bookmarks whose names are links
// (SigBkmLinkClicked with the bookmark's place in the item's list).
//
// The base class lays the card out, tracks the pointer, shows the play button (role 288) and
// tooltips, and forwards mouse events for the links (HandleCustomBtn). A click is a press and a
// release on the same link. Label widths are measured once per label list and font, in the font
// the chips are drawn in (that of the view's viewport at the normal pixel size): the labels may
// come before the view has its style sheet's font, and are then measured again; the label lines of the expanded card are measured when the view asks for its height and used
// by the paint that follows. Bookmarks the count announces but the list does not hold are left
// out. GUI thread only; SetThumbnailView after the view's SetItemDelegate.

#include <QFont>
#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>

#include "apps/recording/RecLabel.h"
#include "widget/itemview/BorvThumbnailDelegate.h"

class BorvThumbnailView;

class RecThumbnailDelegate : public BorvThumbnailDelegate
{
    Q_OBJECT
public:
    static constexpr int kLinkRows = 6;

    explicit RecThumbnailDelegate(QObject *parent = nullptr);

    // Hides the base's: the card also keeps the view, whose font and strip heights it uses.
    void SetThumbnailView(BorvThumbnailView *view);

    void UpdateExplistHight(const QModelIndex &index) override;
    QString GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowLoadingIcon(const QModelIndex &index) const override;
    bool IsShowHandCursor() const override;
    bool HasCustomBtn() const override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;

    QList<int> GetCheckedLabelList(const QModelIndex &index) const;
    // Measures the item's label lines (kept for the paint) and returns their height.
    int GetLabelExplistHeight(const QModelIndex &index) const;
    BorvDelegateTableHelper::TableInfo GetTableInfo(const QModelIndex &index) const;
    int GetTableTopOffset(const QModelIndex &index) const;
    // The skin image of a recording mode (role 295); empty for a mode without one.
    static QString RecModeIconPath(int reason);

    QList<RecLabel> GetLabelList() const { return m_labels; }
    QList<int> GetLabelWidths() const
    {
        MeasureLabels();
        return m_labelWidths;
    }
    QList<int> GetLineStarts() const { return m_lineStarts; }
    QList<QRect> GetLinkRects(const QModelIndex &index) const;
    int GetLinkState(int row) const { return m_linkStates[row]; }

signals:
    void SigBkmLinkClicked(const QModelIndex &Index, int Row);

public slots:
    void SlotLabelChanged(const QList<RecLabel> &LabelData);

protected:
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                   const QColor &color) const override;
    void DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const override;
    void DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const override;

private:
    const BorvDelegateTableHelper &TableHelper() const;
    // The chips' font: the viewport's (the painter's there) at the normal size and weight.
    QFont LabelFont() const;
    // Measures the label texts in LabelFont unless they were measured in it already.
    void MeasureLabels() const;

    QPointer<BorvThumbnailView> m_view;
    QList<RecLabel> m_labels;
    mutable QList<int> m_labelWidths;
    mutable QFont m_labelFont;  // the font m_labelWidths were measured in
    mutable QList<int> m_lineStarts;
    mutable QList<int> m_checkedLabels;
    // The bookmark-name cells of the last table drawn (one card is expanded at a time).
    mutable QPersistentModelIndex m_linkIndex;
    mutable QList<QRect> m_linkRects;
    int m_linkStates[kLinkRows];
};
