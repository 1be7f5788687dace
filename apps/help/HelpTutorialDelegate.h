#pragma once
// The painter of the tutorial list's card rows: the category's icon, bold title and wrapped
// description, the expand button on every row, and, while a row is expanded, its tutorials as a
// bulleted list of blue links. The links' rectangles are recorded while an expanded row is
// painted (per row, per tutorial id); a press and a release over a link of the same row emit
// SigItemClicked with the id under the release point; a folded row's links are not clickable.
// GUI thread only.

#include <QMap>
#include <QPersistentModelIndex>

#include "widget/itemview/BorvListDelegate.h"

class HelpTutorialDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit HelpTutorialDelegate(QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    int GetContentPaddingLeft() const override;
    int GetItemHeight(const QModelIndex &index) const override;
    int GetContentTitleTopPadding(const QModelIndex &index) const override;
    int GetContentDescTopPadding(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    QRect GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;

    // The id of the link of the row under point (view coordinates), or an empty string.
    QString GetHoverStrId(const QModelIndex &index, const QPoint &point) const;
    // The link rectangles recorded for a row at its last expanded painting, by tutorial id.
    QMap<QString, QRect> GetLinkRects(int row) const { return m_linkRects.value(row); }
    int GetLinkState() const { return m_linkState; }
    // Forgets every link (the rows were rebuilt).
    void ClearLinks();

signals:
    void SigItemClicked(QString strId);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    mutable QMap<int, QMap<QString, QRect>> m_linkRects;
    QPersistentModelIndex m_pressIndex;
    int m_linkState = QStyle::State_Off;
};
