/*
 * Builds a tree from nested node maps and paints its rows itself. Each item carries its whole node
 * map under kNodeRole, which is what clicks emit and GetDataFromId returns, while m_IdToItemMap
 * finds the item for an id. Mouse moves keep the hovered row in m_hovered for drawRow to
 * highlight. Release, click and double click share two flags that decide whether an entry opens or
 * closes.
 */
#include "apps/help/HelpIndexTreeWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace HelpIndexTreeWidgetFile {

constexpr int kIndent = 20;
constexpr int kRowHeight = 28;

// Pages documented by another app's help: they show that app's icon.
QString IconKey(const QString &id)
{
    static const QHash<QString, QString> kAliases{
        {QStringLiteral("EdgeRecording"), QStringLiteral("Camera")},
        {QStringLiteral("LiveviewMulticast"), QStringLiteral("Camera")},
        {QStringLiteral("AxisACAP"), QStringLiteral("Camera")},
        {QStringLiteral("Failover"), QStringLiteral("CMS")}};
    // An id outside the table is its own key: "Failover" gives "CMS", "Camera" stays "Camera".
    return kAliases.value(id, id);
}

QPixmap SkinImage(int module, int key)
{
    return LoadSkinPixmap(DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetPath(module, key), 0));
}

}  // namespace HelpIndexTreeWidgetFile


HelpIndexTreeWidget::HelpIndexTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setStyleSheet(QStringLiteral("HelpIndexTreeWidget{background: transparent; border: none;}"));
    // Without tracking, move events come only while a button is held, and hovering would not
    // highlight rows.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(HelpIndexTreeWidgetFile::kIndent);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemClicked, this, &HelpIndexTreeWidget::SlotItemClick);
}

void HelpIndexTreeWidget::SetupIndexTree(const QList<QVariant> &nodes)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Settting up help index tree, list size = [%d]",
             int(nodes.size()));
    // clear() deletes the items, so the hovered index and the map of item pointers are dropped
    // with them; a kept pointer would dangle.
    m_hovered = QPersistentModelIndex();
    clear();
    m_IdToItemMap.clear();
    QList<QTreeWidgetItem *> top;
    top.reserve(nodes.size());
    for (const QVariant &node : nodes) {
        top << CreateTreeItem(node.toMap());
    }
    addTopLevelItems(top);
    // Expanding has to wait until the items are in the tree: setExpanded does nothing on an item
    // without a view.
    for (QTreeWidgetItem *item : top) {
        item->setExpanded(true);
    }
}

QTreeWidgetItem *HelpIndexTreeWidget::CreateTreeItem(const QMap<QString, QVariant> &node)
{
    auto *item = new QTreeWidgetItem();
    item->setText(0, LoadStrIfColonExist(node.value(QStringLiteral("text")).toString()));
    item->setData(0, kNodeRole, node);
    item->setData(0, Qt::SizeHintRole, QSize(0, HelpIndexTreeWidgetFile::kRowHeight));
    const QVariant children = node.value(QStringLiteral("children"));
    // Children are built first, each through this same method; a value that is not a list makes
    // the node a leaf.
    if (children.type() == QVariant::List) {
        QList<QTreeWidgetItem *> list;
        for (const QVariant &child : children.toList()) {
            list << CreateTreeItem(child.toMap());
        }
        item->addChildren(list);
    }
    const QString id = node.value(QStringLiteral("id")).toString();
    // A node without an id is shown but cannot be looked up. Of two nodes with the same id the one
    // inserted later wins, and a parent is inserted after its children.
    if (!id.isEmpty()) {
        m_IdToItemMap.insert(id, item);
    }
    return item;
}

int HelpIndexTreeWidget::ItemDepth(QTreeWidgetItem *item)
{
    int depth = 0;
    for (QTreeWidgetItem *up = item ? item->parent() : nullptr; up; up = up->parent()) {
        ++depth;
    }
    return depth;
}

QPixmap HelpIndexTreeWidget::GetIcon(const QMap<QString, QVariant> &node, bool topLevel) const
{
    // A null pixmap tells drawRow to leave out the icon and its indent.
    if (topLevel && m_mode == HELP_VIEW_MODE_HOWTO) {
        return QPixmap();
    }
    // Read once per key: the rows paint their icons at every repaint, and an id without an
    // image would be looked for on disk each time.
    const QString key = HelpIndexTreeWidgetFile::IconKey(node.value(QStringLiteral("id")).toString());
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd()) {
        found = m_icons.insert(key, HelpUtils::GetHelpIndexIcon(key));
    }
    QPixmap icon = found.value();
    // The fallback image depends on whether the node has children, so it is chosen here and the
    // cache keeps the null pixmap.
    if (icon.isNull()) {
        const bool folder = !node.value(QStringLiteral("children")).toList().isEmpty();
        icon =
            HelpIndexTreeWidgetFile::SkinImage(SKIN_MODULE::HELP, folder ? SKIN_HELP::INDEX_ICON_FOLDER : SKIN_HELP::INDEX_ICON_NOTE);
    }
    return icon;
}

void HelpIndexTreeWidget::SetSelectedById(const QString &id)
{
    // Comes before the lookup, so an unknown id leaves nothing selected.
    clearSelection();
    QTreeWidgetItem *item = m_IdToItemMap.value(id);
    if (!item) {
        return;
    }
    for (QTreeWidgetItem *up = item; up; up = up->parent()) {
        up->setExpanded(true);
    }
    item->setSelected(true);
    // Moves the current item for the keyboard; NoUpdate keeps it from touching the selection just
    // made.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(item, QAbstractItemView::EnsureVisible);
}

QString HelpIndexTreeWidget::GetTextFromId(const QString &id) const
{
    QTreeWidgetItem *item = m_IdToItemMap.value(id);
    return item ? item->text(0) : QString();
}

QVariantMap HelpIndexTreeWidget::GetDataFromId(const QString &id) const
{
    QStringList ids = m_IdToItemMap.keys();
    std::sort(ids.begin(), ids.end());
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG3, "m_IdToItemMap.keys() JOIN = [%s]",
             ids.join(QStringLiteral(", ")).toUtf8().constData());
    QTreeWidgetItem *item = m_IdToItemMap.value(id);
    return item ? item->data(0, kNodeRole).toMap() : QVariantMap();
}

void HelpIndexTreeWidget::SlotItemClick(QTreeWidgetItem *pItem, int)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Slot item clicked, item = [%p]", static_cast<void *>(pItem));
    // Top entries act as headings: a click on one emits nothing.
    if (!pItem || !pItem->parent()) {
        return;
    }
    emit SigItemClicked(pItem->data(0, kNodeRole).toMap());
    if (!m_suppressNextExpand) {
        pItem->setExpanded(true);
    }
    m_suppressNextExpand = false;
}

void HelpIndexTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    if (!item) {
        return;
    }
    // Read before the base class handles the release, since that emits itemClicked and
    // SlotItemClick may open the item; the double click needs the state from before.
    m_expandedAtRelease = item->isExpanded();
    QTreeWidget::mouseReleaseEvent(event);
}

void HelpIndexTreeWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A child entry that was closed has just been opened by the first click, so the double click's
    // own toggle, which would close it again, is turned off for this one event.
    if (!m_expandedAtRelease) {
        setExpandsOnDoubleClick(false);
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    setExpandsOnDoubleClick(true);
    // The second release emits another click. For a child entry that was open, the double click
    // has just closed it, and this flag keeps that click from opening it again.
    m_suppressNextExpand = true;
}

void HelpIndexTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex under = indexAt(event->pos());
    setCursor(under.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (QPersistentModelIndex(under) != m_hovered) {
        // update() only schedules painting, so the old row is drawn after m_hovered has moved on
        // and loses its highlight.
        if (m_hovered.isValid()) {
            viewport()->update(visualRect(m_hovered));
        }
        m_hovered = under;
        if (under.isValid()) {
            viewport()->update(visualRect(under));
        }
    }
    QTreeWidget::mouseMoveEvent(event);
}

void HelpIndexTreeWidget::leaveEvent(QEvent *event)
{
    if (m_hovered.isValid()) {
        viewport()->update(visualRect(m_hovered));
    }
    m_hovered = QPersistentModelIndex();
    QTreeWidget::leaveEvent(event);
}

void HelpIndexTreeWidget::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QTreeWidgetItem *item = itemFromIndex(index);
    if (!item) {
        return;
    }
    Skin *skin = GetSkinInstance();
    painter->save();
    const bool top = !item->parent();
    QFont font = painter->font();
    font.setWeight(top ? QFont::Bold : QFont::Normal);
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    const QRect r = option.rect;
    if (item->isSelected()) {
        painter->fillRect(r, skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR));
    } else if (index == QModelIndex(m_hovered)) {
        painter->fillRect(r, skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
    }
    // With r.left() 0, a row at depth 1 has its arrow at 21, its icon at 41 and its text at 60, or
    // at 40 without an icon.
    int x = r.left() + HelpIndexTreeWidgetFile::kIndent * ItemDepth(item);
    const int iconTop = r.top() + r.height() / 2 - 7;
    if (item->childCount() > 0) {
        const QPixmap arrow =
            HelpIndexTreeWidgetFile::SkinImage(SKIN_MODULE::BORV_SRC_LIST, item->isExpanded() ? SKIN_BORV_SRC_LIST::STW_ICON_EXPAND
                                                                     : SKIN_BORV_SRC_LIST::STW_ICON_COLLAPSE);
        painter->drawPixmap(QRect(x + 1, iconTop, 16, 16), arrow);
    }
    // The arrow's column is kept even without children, so entries of one depth line up.
    x += HelpIndexTreeWidgetFile::kIndent;
    const QPixmap icon = GetIcon(item->data(0, kNodeRole).toMap(), top);
    if (!icon.isNull()) {
        painter->drawPixmap(QRect(x + 1, iconTop, 16, 16), icon);
        x += HelpIndexTreeWidgetFile::kIndent;
    }
    painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    // right() is the last pixel inside, hence the + 1 in the elide width: x 60 and right 239 leave
    // 180 px.
    const QRect textRect(QPoint(x, r.top()), QPoint(r.right(), r.bottom()));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(item->text(0), Qt::ElideRight, r.right() - x + 1));
    painter->restore();
}
