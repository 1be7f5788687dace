#pragma once
// The tree of the help's contents: one item per index node (the whole node kept in role 257),
// categories (top-level items) bold and expanded, pages below them. A click on a page reports its
// node and expands it, never collapses it; a double click collapses an entry only when it was
// already expanded. Pages are found by their id (the node built later wins, a node over its
// descendant); SetSelectedById reveals and selects one. GUI thread only.

#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QTreeWidget>
#include <QVariant>

#include "apps/help/HelpDefs.h"

class HelpIndexTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kNodeRole = Qt::UserRole + 1;

    explicit HelpIndexTreeWidget(QWidget *parent = nullptr);

    void SetMode(HELP_VIEW_MODE mode) { m_mode = mode; }
    HELP_VIEW_MODE GetMode() const { return m_mode; }
    void SetupIndexTree(const QList<QVariant> &nodes);
    void SetSelectedById(const QString &id);
    QString GetTextFromId(const QString &id) const;
    QVariantMap GetDataFromId(const QString &id) const;
    QTreeWidgetItem *ItemFromId(const QString &id) const { return m_IdToItemMap.value(id); }
    static int ItemDepth(QTreeWidgetItem *item);
    QPixmap GetIcon(const QMap<QString, QVariant> &node, bool topLevel) const;

signals:
    void SigItemClicked(QVariantMap node);

public slots:
    void SlotItemClick(QTreeWidgetItem *pItem, int column);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QTreeWidgetItem *CreateTreeItem(const QMap<QString, QVariant> &node);

    HELP_VIEW_MODE m_mode = HELP_VIEW_MODE_HOWTO;
    QHash<QString, QTreeWidgetItem *> m_IdToItemMap;
    // The help images by icon key (null where there is none).
    mutable QHash<QString, QPixmap> m_icons;
    QPersistentModelIndex m_hovered;
    bool m_expandedAtRelease = false;
    bool m_suppressNextExpand = false;
};
