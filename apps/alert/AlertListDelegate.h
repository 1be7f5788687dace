#pragma once
// Paints alert-like recording rows as a single column of cards (AlertListView): a 160 x 120
// thumbnail in a frame (blue when selected, else red when highlighted, else grey), the start time
// in a dark box on the thumbnail, the play button while the pointer is over the thumbnail of a
// playable row (role 288), the recording or else the lock icon, the camera name and the event
// texts, and a thin line under every card. The rows carry the recording item roles: 1 thumbnail,
// 257 device type (16 and 256 get a picture when they have no thumbnail), 269 camera name,
// 283 locked, 284 still recording, 288 playable, 289 start time text, 298 event texts, one per
// line.
//
// Contract: the view tells the delegate where the pointer is (SetHoverIndex, SetPlayBtnState);
// every change of what is drawn asks for the repaint of the rows concerned through SigUpdate, at
// most four rows per hover change (the old and new hovered rows and the rows above them, which
// lose their bottom line to the hover colour). The highlight stays until SlotClearHighlightIndex.
// GUI thread only.

#include <QPersistentModelIndex>
#include <QStyle>
#include <QStyledItemDelegate>

#include "skin/CursorMgr.h"

class AlertListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AlertListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void SetHoverIndex(const QModelIndex &index);
    QModelIndex GetHoverIndex() const;
    void ClearHoverIndex();
    void SetHighlightIndex(const QModelIndex &index);
    QModelIndex GetHighlightIndex() const;
    QStyle::StateFlag GetPlayBtnState() const;
    void SetPlayBtnState(QStyle::StateFlag state);
    void ClearBtnState();

    // Hit tests on a card rectangle (a row's visual rectangle).
    static QRect GetThumbnailRect(const QRect &card);
    static QRect GetPlayBtnRectToThumbnail(const QPoint &thumbnailTopLeft);
    static bool IsOnPlayButton(const QRect &card, const QPoint &pos);
    static bool IsOnThumbnail(const QRect &card, const QPoint &pos);

signals:
    void SigUpdate(const QModelIndex &Index);
    void SigCursorStyle(CURSOR_TYPE CursorType);

public slots:
    void SlotClearHighlightIndex();

protected:
    static void DrawText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                         const QColor &colour, int pixelSize, bool bold, bool elide);

private:
    void DrawThumbnail(QPainter *painter, const QRect &thumbnail, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const;
    void DrawTimeBox(QPainter *painter, const QRect &thumbnail, const QModelIndex &index) const;
    void DrawPlayButton(QPainter *painter, const QRect &thumbnail, const QModelIndex &index) const;
    void DrawStateIcon(QPainter *painter, const QRect &thumbnail, const QModelIndex &index) const;
    // Asks for a repaint of the row above index and of index itself.
    void UpdateWithRowAbove(const QModelIndex &index);

    QStyle::StateFlag m_playBtnState = QStyle::State_None;
    QPersistentModelIndex m_hoverIndex;
    QPersistentModelIndex m_highlightIndex;
};
