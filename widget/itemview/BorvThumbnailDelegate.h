#pragma once
// The abstract painter of one cell of a BorvThumbnailView: a thumbnail picture with a border,
// a title line and a subtitle line; over the picture a play button while the pointer is on it,
// at the right of the title an expand button while the pointer is on the title, and below the
// expanded item's grid row the strip (a triangle pointing at the cell, a panel across the view
// with a close button, the subclass's content and an optional page bar). The picture is painted
// in the same rectangle the view hit-tests for selection. A title release toggles the strip only
// when the title is clickable. The loading animation repaints the cells that painted it since the
// previous frame and pauses when none did. Subclasses paint picture, status, texts and strip
// content. GUI thread only; the app calls SetThumbnailView after the view's SetItemDelegate.

#include <QEvent>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include "skin/CursorMgr.h"
#include "widget/itemview/BorvDelegateTableHelper.h"

class BorvThumbnailView;
class QMovie;

enum MOUSEOVER_POS : int
{
    MOUSEOVER_NONE = 0,
    MOUSEOVER_THUMBNAIL = 1,
    MOUSEOVER_TITLE = 2,
    MOUSEOVER_SUBTITLE = 3,
    MOUSEOVER_CLOSE = 4,
    MOUSEOVER_PAGE_FIRST = 5,
    MOUSEOVER_PAGE_LAST = 8,
};

class BorvThumbnailDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvThumbnailDelegate(QObject *parent = nullptr);
    ~BorvThumbnailDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    void SetThumbnailView(BorvThumbnailView *view);
    // Tooltip rectangles kept for painted strips (diagnostics); the model's resets, layout
    // changes and row insertions, removals and moves clear them, as their indexes go stale.
    int GetTooltipEntryCount() const { return m_TipRectMap.size(); }
    void ClearTooltips();
    void EnableLoadingAnimation(bool large);
    QMovie *GetLoadingMovie() const { return m_pLoadingMovie; }
    void UpdateLoadingAnimation();
    void SetHighlightIndex(const QModelIndex &index);
    void ClearHoverIndex();
    QModelIndex GetHoverIndex() const { return m_HoverIndex; }
    MOUSEOVER_POS GetMouseOverPos() const { return m_MouseOverPos; }
    int GetMouseOverState() const { return m_MouseOverState; }
    int GetPageBarState(PAGE_BAR_ELEMENT element) const
    {
        return m_PageBarState.value(element, QStyle::State_Off);
    }
    BorvDelegateTableHelper &GetTableHelper() { return m_TableHelper; }

    // Where a cell's picture lies; the view hit-tests the picture and its two text lines there.
    virtual QRect GetThumbnailRect(const QRect &cell) const;
    QRect GetPlayBtnRect(const QRect &cell) const;
    QRect GetIconStatusRect(const QRect &cell, bool large) const;
    QRect GetTitleHoverRect(const QRect &cell) const;
    QRect GetSubTitleRect(const QRect &cell) const;
    QRect GetExpBtnRect(const QRect &cell) const;
    QRect GetExpCancelBtnRect(const QRect &cell) const;
    // The panel of the strip below the cell (without the triangle).
    QRect GetExpListPanelRect(const QRect &cell, const QModelIndex &index) const;

    int DrawText(QPainter *painter, const QRect &rect, QString text, Qt::AlignmentFlag align,
                 const QColor &color, int pixelSize, bool bold, bool elide) const;
    void DrawTexts(QPainter *painter, const QRect &rect, const QVector<QString> &texts, int gap,
                   Qt::AlignmentFlag align, const QColor &color, int pixelSize, bool bold) const;
    void DrawThumbnailBorder(QPainter *painter, const QRect &thumbnail, QStyle::State state,
                             const QModelIndex &index) const;
    void DrawSeparator(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void DrawPlayBtn(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void DrawExpListBtn(QPainter *painter, const QRect &cell, const QModelIndex &index) const;
    void DrawExpList(QPainter *painter, const QRect &cell, const QModelIndex &index) const;

    virtual void UpdateExplistHight(const QModelIndex &index);
    virtual bool IsDrawHoverBackground() const;
    virtual bool IsShowCustomTip(const QModelIndex &index, const QPoint &pos) const;
    virtual QString GetCustomTip(const QModelIndex &index, const QPoint &pos) const;
    virtual QString GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const;
    virtual bool IsShowExpListBtn() const;
    virtual bool IsShowExpList(const QModelIndex &index) const;
    virtual bool IsShowPlayBtn(const QModelIndex &index) const = 0;
    virtual bool IsShowLoadingIcon(const QModelIndex &index) const;
    virtual bool IsTitleClickable(const QModelIndex &index) const;
    virtual bool IsShowHandCursor() const;
    virtual bool HasCustomBtn() const;
    virtual void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos);

signals:
    void SigPlay(QModelIndex index);
    void SigCursorStyle(CURSOR_TYPE type);
    void SigToggleExpList(QModelIndex index);
    void SigUpdate(QModelIndex Index);
    void SigPreview(int CamId, QString strName, bool blInterCom);
    void SigPageBarBtnClicked(QModelIndex index, PAGE_BAR_ELEMENT element, QRect rect);

public slots:
    void SlotClearHighlightIndex();
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    virtual void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    virtual bool IsDrawTime() const;
    virtual void DrawTime(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    virtual void DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const = 0;
    virtual void DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                           const QColor &color) const = 0;
    virtual void DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const = 0;
    virtual void DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const = 0;
    virtual void DrawExpListStm(QPainter *painter, const QRect &panel, const QModelIndex &index) const;
    virtual bool IsDrawSeparator() const;
    virtual void TitleToggled(const QModelIndex &index);
    // Draws the loading frame centred in rect and records the cell for the next frame.
    void DrawLoadingFrame(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

    mutable QMap<QModelIndex, QList<QPair<QRect, QString>>> m_TipRectMap;

private:
    int ViewportRight() const;

    QPointer<BorvThumbnailView> m_pThumbnailView;
    QMovie *m_pLoadingMovie = nullptr;
    BorvDelegateTableHelper m_TableHelper;
    QMap<PAGE_BAR_ELEMENT, int> m_PageBarState;
    MOUSEOVER_POS m_MouseOverPos = MOUSEOVER_NONE;
    int m_MouseOverState = 0;
    QPersistentModelIndex m_HoverIndex;
    QPersistentModelIndex m_HighlightIndex;
    mutable QSet<QPersistentModelIndex> m_LoadingPainted;
    QPointer<QAbstractItemModel> m_WatchedModel;

    void WatchModel(QAbstractItemModel *model);
};
