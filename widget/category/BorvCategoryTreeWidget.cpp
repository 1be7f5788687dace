/*
 * Keeps and paints a two-level list of counted entries, with m_idIndex leading from an entry id to
 * its item so that a refresh can reuse rows. A refresh calls UpdateEntry for its entries with one
 * common stamp; RemoveDeletedEntries then drops the indexed rows whose stamp differs from the
 * first row's. A change of the current item, by mouse or by ManualSelect, goes through
 * SlotExpandItem, which announces it and marks the tree as loading until SlotAfterEntryLoad is
 * called. Painting, width and hit tests read the values stored in the items.
 */
#include "widget/category/BorvCategoryTreeWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

#include <json/json.h>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/label/ElidedTextCache.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/scroll/BorvFloatScrollBar.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace BorvCategoryTreeWidgetFile {

int TreeGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, key);
}

// Every row, top-level or child, stands as tall as the skin's category row: the rows hold their
// texts in their own roles, so the view would make them only as tall as the font.
void SetRowHeight(QTreeWidgetItem *item)
{
    item->setSizeHint(0, QSize(0, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::CATEGORY_TREE_ITEM_HEIGHT)));
}

// Columns serve as fields of a row here: the view has one column, but an item can hold data for
// more. The values sit under Qt::UserRole, so asking for the display text does not give them.
QVariant Col(const QTreeWidgetItem *item, int column)
{
    return item->data(column, Qt::UserRole);
}

// Texts whose advances are kept before all are measured again.
const int kKeptAdvances = 16384;

// RemoveEmptyEntries compares these with the stored entry names, so they must match the names
// EntryName gives the half-day rows, character for character.
const char *kHalfDayAm = "00 - 12";
const char *kHalfDayPm = "12 - 24";

}  // namespace BorvCategoryTreeWidgetFile

using BorvCategoryTreeWidgetFile::Col;
using BorvCategoryTreeWidgetFile::SetRowHeight;
using BorvCategoryTreeWidgetFile::kHalfDayAm;
using BorvCategoryTreeWidgetFile::kHalfDayPm;
using BorvCategoryTreeWidgetFile::TreeGeo;

BorvCategoryTreeWidget::BorvCategoryTreeWidget(QWidget *parent, CATEG_MULTI_LAYER_MODE mode)
    : QTreeWidget(parent), m_entryData(new Json::Value), m_mode(mode)
{
    const Skin *skin = GetSkinInstance();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(-2, 0));
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAnimated(true);
    setExpandsOnDoubleClick(false);
    header()->hide();
    // Without tracking, moves arrive only while a button is held, and the hover row and the count
    // underline would not follow the pointer.
    setMouseTracking(true);
    // Lets the view use one height for all rows, which holds because SetRowHeight gives each new
    // item the same one. The zero indentation below goes with drawRow, which insets child rows
    // itself.
    setUniformRowHeights(true);
    setIndentation(0);
    SetFont(this, TreeGeo(SKIN_BORV_CATEGORY::CATEGORY_FONT_SIZE));
    setColumnCount(1);
    // Below the last row the column keeps the colour of its rows: the application style sheet
    // gives it by class (a sheet of its own, set over the built view, viewport and scroll bars,
    // would style them all again; apps name their trees).

    m_expandImages
        << QPixmap(skin->GetPath(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_BTN_ICON_COLLAPSE))
        << QPixmap(skin->GetPath(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_BTN_ICON_EXPAND));

    // The window is looked up once, here, so the parent must already belong to it. Otherwise the
    // error is logged and the tree works without its two strips; PlaceHighlighter accepts a
    // missing one.
    BorvBaseWindow *window = parent ? GetBaseWindow(parent) : nullptr;
    QWidget *body = window ? window->GetBody() : nullptr;
    if (body) {
        m_selectStrip = new BorvCategoryHighlighter(body, this, true);
        m_hoverStrip = new BorvCategoryHighlighter(body, this, false);
    } else {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Can not find a window");
    }

    m_bottomShadow = new QWidget(this);
    m_bottomShadow->setObjectName(QStringLiteral("BottomMask"));
    // The shadow lies over the lowest visible rows, which must still get their clicks.
    m_bottomShadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bottomShadow->setFocusPolicy(Qt::NoFocus);

    // Tied to the current item rather than to clicks, so a choice made in code by ManualSelect is
    // announced the same way as one made with the mouse.
    connect(this, &QTreeWidget::currentItemChanged, this, &BorvCategoryTreeWidget::SlotExpandItem);
}

BorvCategoryTreeWidget::~BorvCategoryTreeWidget() = default;

// A text given by SetEntryTextMap for this category and key wins; without one the name comes from
// MapKeyToEntryName. The category is read from m_strCateg, which must therefore be set before
// names are asked for.
QString BorvCategoryTreeWidget::EntryName(const std::string &key) const
{
    const QString categ = QString::fromStdString(m_strCateg);
    const auto texts = m_entryTextMap.constFind(categ);
    if (texts != m_entryTextMap.constEnd()) {
        const auto text = texts->constFind(QString::fromStdString(key));
        if (text != texts->constEnd()) {
            return *text;
        }
    }
    return MapKeyToEntryName(m_strCateg, key);
}

// The first item to take an id keeps it. A later item with the same id stays in the tree but out
// of the index, so a lookup by id goes on finding the first.
void BorvCategoryTreeWidget::Register(QTreeWidgetItem *item, const QString &id)
{
    if (!m_idIndex.contains(id)) {
        m_idIndex.insert(id, item);
    }
}

void BorvCategoryTreeWidget::UpdateEntry(std::string categ, std::string strTopKey, const Json::Value &value,
                                         int index, int stamp, bool disabled)
{
    // Set before anything else, because EntryName and UpdateChildren read the category from the
    // member and not from an argument.
    m_strCateg = categ;
    const QString id = GetEntryId(categ, strTopKey, strTopKey);
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "strEntryId:%s = m_strCateg:%s, strTopKey:%s",
             id.toUtf8().constData(), m_strCateg.c_str(), strTopKey.c_str());

    QTreeWidgetItem *item = m_idIndex.value(id);
    if (item && item->parent()) {
        item = nullptr;  // the id of a child: a top-level entry of its own is made
    }
    // An entry already in the tree is itself one of the counted rows, so its highest place is one
    // lower. With 3 rows, a known entry can go to 2 at most and a new one to 3, the end.
    index = qBound(0, index, topLevelItemCount() - (item ? 1 : 0));
    if (item) {
        const int oldIndex = indexOfTopLevelItem(item);
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Cache hit [%s], original index [%d]",
                 Col(item, CATEG_COL_NAME).toString().toUtf8().constData(), oldIndex);
        if (oldIndex != index) {
            const bool expanded = item->isExpanded();
            const bool current = currentItem() == item;
            // Taking out the current item makes the view pick another one. With the signals
            // blocked, SlotExpandItem does not see this as a choice and no load is announced; the
            // selection, which that slot normally sets, is restored by hand.
            const QSignalBlocker blocker(this);
            takeTopLevelItem(oldIndex);
            insertTopLevelItem(index, item);
            item->setExpanded(expanded);
            if (current) {
                setCurrentItem(item);
                item->setSelected(true);
            }
        }
    }
    // A new entry is filled before it goes in: the view hears of it once, not at every value.
    QTreeWidgetItem *fresh = nullptr;
    if (!item) {
        fresh = item = new QTreeWidgetItem();
        SetRowHeight(item);
    }

    const Qt::ItemFlags flags = item->flags();
    // The disabled state is held twice: the mouse handlers test this flag, while IsHover tests the
    // CATEG_COL_DISABLED value. Both must change together.
    item->setFlags(disabled ? flags & ~Qt::ItemIsEnabled : flags | Qt::ItemIsEnabled);
    const QString name = EntryName(strTopKey);
    item->setData(CATEG_COL_NAME, Qt::UserRole, name);
    item->setData(CATEG_COL_COUNT, Qt::UserRole, GetEntryCount(value));
    item->setData(CATEG_COL_TOP_KEY, Qt::UserRole, QString::fromStdString(strTopKey));
    item->setData(CATEG_COL_ENTRY_ID, Qt::UserRole, id);
    item->setData(CATEG_COL_DISABLED, Qt::UserRole, disabled);
    item->setData(CATEG_COL_STAMP, Qt::UserRole, stamp);
    item->setToolTip(0, name);
    item->setToolTip(1, name);
    // Done for known entries as well; for an id already in the index it changes nothing.
    Register(item, id);
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG2, "Entry name [%s], new index [%d]",
             name.toUtf8().constData(), index);

    // The entry with key "-1" gets no child rows, even when its value is an object.
    if (strTopKey != "-1" && value.isObject()) {
        UpdateChildren(item, strTopKey, value, stamp, disabled);
    }
    if (fresh) {
        insertTopLevelItem(index, fresh);
    }
}

void BorvCategoryTreeWidget::UpdateChildren(QTreeWidgetItem *item, const std::string &strTopKey,
                                            const Json::Value &value, int stamp, bool disabled)
{
    // Counts only the rows placed so far. At each step the first `position` children are the ones
    // met in this call, so children missing from the value are pushed behind them with their old
    // stamp, for RemoveDeletedEntries to find.
    int position = 0;
    // The names come in the sorted order of the JSON object, compared as text: "10" comes before
    // "9". The child rows take that order.
    for (const std::string &member : value.getMemberNames()) {
        // The "-1" member gets no row and does not advance the position: with members "-1", "a"
        // and "b", "a" goes to 0 and "b" to 1.
        if (member == "-1") {
            continue;
        }
        const QString childId = GetEntryId(m_strCateg, member, strTopKey);
        QTreeWidgetItem *child = m_idIndex.value(childId);
        if (child && child->parent() != item) {
            child = nullptr;
        }
        if (!child) {
            child = new QTreeWidgetItem();
            SetRowHeight(child);
            item->insertChild(qMin(position, item->childCount()), child);
        } else if (item->indexOfChild(child) != position) {
            item->removeChild(child);
            item->insertChild(qMin(position, item->childCount()), child);
        }
        const Qt::ItemFlags childFlags = child->flags();
        child->setFlags(disabled ? childFlags & ~Qt::ItemIsEnabled : childFlags | Qt::ItemIsEnabled);
        const Json::Value &count = value[member];
        const QString childName = EntryName(member);
        child->setData(CATEG_COL_NAME, Qt::UserRole, childName);
        // A count that is not an integer, such as a nested object, is shown as 0.
        child->setData(CATEG_COL_COUNT, Qt::UserRole, count.isInt() ? count.asInt() : 0);
        child->setData(CATEG_COL_TOP_KEY, Qt::UserRole, QString::fromStdString(strTopKey));
        child->setData(CATEG_COL_ENTRY_ID, Qt::UserRole, childId);
        child->setData(CATEG_COL_DISABLED, Qt::UserRole, disabled);
        child->setData(CATEG_COL_STAMP, Qt::UserRole, stamp);
        child->setToolTip(0, childName);
        child->setToolTip(1, childName);
        Register(child, childId);
        ++position;
    }
}

// Takes the whole branch apart and lists children before their parent: an entry with children x
// and y gives x, y, entry. Once detached, the children are not deleted along with their parent, so
// the caller can pass each item to RemoveItem by itself.
void BorvCategoryTreeWidget::CollectWithChildren(QTreeWidgetItem *item, QList<QTreeWidgetItem *> &out) const
{
    const QList<QTreeWidgetItem *> children = item->takeChildren();
    for (QTreeWidgetItem *child : children) {
        CollectWithChildren(child, out);
    }
    out << item;
}

void BorvCategoryTreeWidget::RemoveDeletedEntries()
{
    if (topLevelItemCount() == 0) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_WARNING, "No entry in this tree");
        return;
    }
    // The first row's stamp stands for the latest refresh, so that row must have been updated in
    // it. If the first row has stamp 7, an item still at 6 goes. A refresh that reused the old
    // stamp would leave nothing to remove.
    const QVariant current = Col(topLevelItem(0), CATEG_COL_STAMP);
    QList<QTreeWidgetItem *> stale;
    // Stale items are gathered first, because RemoveItem takes entries out of m_idIndex and must
    // not do so while the loop walks it.
    for (QTreeWidgetItem *item : qAsConst(m_idIndex)) {
        if (Col(item, CATEG_COL_STAMP) != current) {
            stale << item;
        }
    }
    QList<QTreeWidgetItem *> doomed;
    QSet<QTreeWidgetItem *> seen;
    for (QTreeWidgetItem *item : qAsConst(stale)) {
        if (seen.contains(item)) {
            continue;
        }
        QList<QTreeWidgetItem *> group;
        CollectWithChildren(item, group);
        for (QTreeWidgetItem *entry : qAsConst(group)) {
            // A stale child of a stale parent is reached twice, once by itself and once through
            // the parent. The set lets it into the list once, so it is deleted once.
            if (!seen.contains(entry)) {
                seen.insert(entry);
                doomed << entry;
            }
        }
    }
    for (QTreeWidgetItem *item : qAsConst(doomed)) {
        RemoveItem(item);
    }
}

void BorvCategoryTreeWidget::RemoveEmptyEntries()
{
    if (topLevelItemCount() == 0) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_WARNING, "No entry in this tree");
        return;
    }
    // Only the "date" category loses its entries without a count; in other categories a row with 0
    // stays.
    if (m_strCateg != "date") {
        return;
    }
    QList<QTreeWidgetItem *> empty;
    for (QTreeWidgetItem *item : qAsConst(m_idIndex)) {
        const QString name = Col(item, CATEG_COL_NAME).toString();
        // The two half-day rows and the entry with id "!" stay even when their count is 0.
        if (name != QLatin1String(kHalfDayAm) && name != QLatin1String(kHalfDayPm) &&
            Col(item, CATEG_COL_ENTRY_ID).toString() != QLatin1String("!") &&
            Col(item, CATEG_COL_COUNT).toInt() == 0) {
            empty << item;
        }
    }
    QList<QTreeWidgetItem *> doomed;
    for (QTreeWidgetItem *item : qAsConst(empty)) {
        CollectWithChildren(item, doomed);
    }
    for (QTreeWidgetItem *item : qAsConst(doomed)) {
        RemoveItem(item);
    }
}

// The item must have no children left: delete would take them too, while m_idIndex still pointed
// at them. CollectWithChildren detaches them beforehand.
void BorvCategoryTreeWidget::RemoveItem(QTreeWidgetItem *item)
{
    const QString id = Col(item, CATEG_COL_ENTRY_ID).toString();
    const QString name = Col(item, CATEG_COL_NAME).toString();
    // An item that never made it into the index (its id was taken) must not remove the owner's.
    if (m_idIndex.value(id) == item && m_idIndex.remove(id) == 1) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG, "Item [%s] has been deleted",
                 name.toUtf8().constData());
    } else {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Can not remove item [%s] by id",
                 name.toUtf8().constData());
    }
    // The mouse handlers and the painting use these two pointers later, so they must not outlive
    // the item.
    if (m_hovered == item) {
        m_hovered = nullptr;
    }
    if (m_countHover == item) {
        m_countHover = nullptr;
    }
    delete item;
}

// Changes only the entry with this id: a count of 5 with delta -2 becomes 3, while the counts of
// its parent and of the first row stay as they are. An unknown id changes nothing and returns
// false.
bool BorvCategoryTreeWidget::UpdateEntryCountById(QString id, int delta)
{
    QTreeWidgetItem *item = m_idIndex.value(id);
    if (!item) {
        return false;
    }
    item->setData(CATEG_COL_COUNT, Qt::UserRole, Col(item, CATEG_COL_COUNT).toInt() + delta);
    return true;
}

QTreeWidgetItem *BorvCategoryTreeWidget::FindEntry(const QString &id) const
{
    return m_idIndex.value(id);
}

// Makes the entry with this id current and returns true if it had to fall back to the default row.
// An empty tree returns false and selects nothing, so false alone does not prove that the entry
// was found.
bool BorvCategoryTreeWidget::ManualSelect(QString id, bool skipTotal)
{
    if (topLevelItemCount() == 0) {
        return false;
    }
    // The default is the first row, or the second when skipTotal is set and there is one: with 5
    // rows skipTotal gives row 1, with a single row it still gives row 0.
    QTreeWidgetItem *target = topLevelItem(skipTotal && topLevelItemCount() >= 2 ? 1 : 0);
    bool fellBack = false;
    // Without skipTotal, "-1" asks for the first row itself, so getting it is no fallback.
    if (!skipTotal && id == QLatin1String("-1")) {
        fellBack = false;
    } else {
        // Ids of up to 10 characters go through ConvToSortableId before the lookup; those of 11 or
        // more are looked up as given.
        if (id.size() <= 10) {
            id = ConvToSortableId(id);
        }
        if (id.isEmpty() || (skipTotal && id == QLatin1String("!"))) {
            fellBack = true;
        } else {
            QTreeWidgetItem *entry = FindEntry(id);
            if (entry) {
                target = entry;
            }
            fellBack = !entry;
        }
    }
    // Centring needs the view's final size, so for a hidden tree the row is noted and showEvent
    // scrolls to it. The persistent index follows the row when others move and turns invalid if
    // the row is removed.
    if (isVisible()) {
        m_scrollOnShow = QPersistentModelIndex();
        scrollToItem(target, QAbstractItemView::PositionAtCenter);
    } else {
        m_scrollOnShow = indexFromItem(target);
    }
    setCurrentItem(target);
    return fellBack;
}

QString BorvCategoryTreeWidget::GetItemId() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : Col(selected.first(), CATEG_COL_ENTRY_ID).toString();
}

// The tree owns the returned value and replaces it on the next call, so a caller must not hold on
// to the pointer. With nothing selected it is a null JSON value without any members.
Json::Value *BorvCategoryTreeWidget::GetEntryData()
{
    m_entryData.reset(new Json::Value);
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        return m_entryData.data();
    }
    QTreeWidgetItem *item = selected.first();
    Json::Value &data = *m_entryData;
    const std::string topKey = Col(item, CATEG_COL_TOP_KEY).toString().toStdString();
    data["category"] = m_strCateg;
    data["entry"] = topKey;
    data["count"] = Col(item, CATEG_COL_COUNT).toInt();
    data["id"] = Col(item, CATEG_COL_ENTRY_ID).toString().toStdString();
    // The entry with key "-1" gets the four basic members only; GetEntryParams is not asked for
    // it.
    if (topKey != "-1") {
        GetEntryParams(m_strCateg, item, data);
    }
    return m_entryData.data();
}

// The first row's count is taken as the total; -1 tells an empty tree from a total of 0.
int BorvCategoryTreeWidget::GetTotalCount() const
{
    return topLevelItemCount() == 0 ? -1 : Col(topLevelItem(0), CATEG_COL_COUNT).toInt();
}

void BorvCategoryTreeWidget::SetEntryTextMap(const QMap<QString, QMap<QString, QString>> &map)
{
    m_entryTextMap = map;
}

void BorvCategoryTreeWidget::SetContextMenu(BorvContextMenu *menu)
{
    m_menu = menu;
}

// The maker runs when a menu is first to be shown. The menu it returns is kept in m_menu, so it is
// not asked again unless it returned null.
void BorvCategoryTreeWidget::SetContextMenuMaker(std::function<BorvContextMenu *()> maker)
{
    m_menuMaker = std::move(maker);
}

void BorvCategoryTreeWidget::SetLockable(QObject *lockable)
{
    m_lockable = lockable;
}

bool BorvCategoryTreeWidget::IsLocked() const
{
    // A dynamic cast, because BorvLockable is not reached through QObject. With no lockable set,
    // or an object of another kind, the tree counts as unlocked.
    auto *lockable = dynamic_cast<BorvLockable *>(m_lockable.data());
    return lockable && lockable->IsLocked();
}

bool BorvCategoryTreeWidget::IsSecondLayer() const
{
    return m_mode == CATEG_SERVER_LAYER && m_strCateg != "server";
}

void BorvCategoryTreeWidget::Sort()
{
    sortItems(CATEG_COL_ENTRY_ID, Qt::AscendingOrder);
}

// Keeps the selection in step with the current item, then announces the choice. A null current
// item, as when the tree runs empty, announces nothing.
void BorvCategoryTreeWidget::SlotExpandItem(QTreeWidgetItem *pCurrent, QTreeWidgetItem *pPrevious)
{
    if (pPrevious) {
        pPrevious->setSelected(false);
    }
    if (pCurrent) {
        pCurrent->setSelected(true);
        // Set before the signal, so that a receiver which loads at once and calls
        // SlotAfterEntryLoad finds the flag to clear. Until that call comes, SlotShowContextMenu
        // does nothing.
        m_loading = true;
        emit SigAfterTreeItemSelected();
    }
}

// While an entry is loading this returns with the stored position kept, and SlotAfterEntryLoad
// calls it again. Once the menu has been shown the position goes back to (0, 0), which stands for
// no menu waiting.
void BorvCategoryTreeWidget::SlotShowContextMenu()
{
    if (m_loading) {
        return;
    }
    if (!m_menu && m_menuMaker) {
        m_menu = m_menuMaker();
    }
    if (!m_menu) {
        return;
    }
    m_menu->ShowByPos(QPoint(m_menuX, m_menuY), this);
    m_menuX = 0;
    m_menuY = 0;
}

void BorvCategoryTreeWidget::SlotAfterEntryLoad()
{
    m_loading = false;
    if (m_menuX != 0 || m_menuY != 0) {
        SlotShowContextMenu();
    }
}

bool BorvCategoryTreeWidget::IsHover(QTreeWidgetItem *item) const
{
    // Selected and disabled rows do not count as hovered, so the hover colour never covers the
    // selection colour.
    return item && item == m_hovered && !item->isSelected() && !Col(item, CATEG_COL_DISABLED).toBool();
}

// The width at which no row needs its name cut. It measures in bold, the weight of a selected row,
// so that selecting an entry does not make its name too long; an empty tree gives 0.
int BorvCategoryTreeWidget::GetWidestEntryWidth() const
{
    QFont bold = font();
    bold.setPixelSize(TreeGeo(SKIN_BORV_CATEGORY::CATEGORY_FONT_SIZE));
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    // Texts of entries gone are let go with the rest now and then (a list of dates or servers
    // changes its names).
    if (bold != m_textAdvanceFont || m_textAdvances.size() > BorvCategoryTreeWidgetFile::kKeptAdvances) {
        m_textAdvances.clear();
        m_textAdvanceFont = bold;
    }
    auto advance = [this, &metrics](const QString &text) {
        auto found = m_textAdvances.constFind(text);
        if (found == m_textAdvances.constEnd()) {
            found = m_textAdvances.insert(text, metrics.horizontalAdvance(text));
        }
        return found.value();
    };
    int widest = 0;
    QTreeWidgetItemIterator it(const_cast<BorvCategoryTreeWidget *>(this));
    for (; *it; ++it) {
        const QTreeWidgetItem *item = *it;
        int width = TreeGeo(item->parent() ? SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_LEFT_SMALL_CHILD
                                           : SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_LEFT) +
                    TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_RIGHT);
        // For example, with margins 20 and 10, icon 12, icon spacing 4, name 60, count 15 under a
        // minimum of 24, and value spacing 8, the row needs 20 + 10 + 12 + 4 + 60 + 24 + 8 = 138,
        // returned as 140.
        if (item->childCount() > 0) {
            width += TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_ICON_WIDTH) + TreeGeo(SKIN_BORV_CATEGORY::TREE_ICON_TEXT_SPACING);
        }
        width += advance(Col(item, CATEG_COL_NAME).toString());
        const QString count = Col(item, CATEG_COL_COUNT).toString();
        // A count of -1 means that none is shown, so it takes no room; drawRow leaves it out as
        // well.
        if (count != QLatin1String("-1") && !count.isEmpty()) {
            width += qMax(TreeGeo(SKIN_BORV_CATEGORY::TREE_MIN_VALUE_WIDTH), advance(count)) +
                     TreeGeo(SKIN_BORV_CATEGORY::TREE_TEXT_VALUE_SPACING);
        }
        widest = qMax(widest, width);
    }
    // The metrics round each advance; the elision measures the text as laid out, a pixel or two
    // wider at most.
    return widest > 0 ? widest + 2 : 0;
}

QString BorvCategoryTreeWidget::GetElidedText(QPainter *painter, const QRect &rect, const QString &name,
                                              const QString &count) const
{
    // The name gets what the count leaves: of 200 pixels, a count 15 wide under a minimum of 24,
    // plus a spacing of 8, leaves 168. The painter must already carry the row's font, since
    // selected rows are bold and wider.
    int width = rect.width();
    if (!count.isEmpty()) {
        width -= qMax(TreeGeo(SKIN_BORV_CATEGORY::TREE_MIN_VALUE_WIDTH),
                      painter->fontMetrics().horizontalAdvance(count));
        width -= TreeGeo(SKIN_BORV_CATEGORY::TREE_TEXT_VALUE_SPACING);
    }
    // A name that fits comes back whole; the answers are kept for every tree (rows are painted with
    // the same few fonts and names at every opening of a list).
    return ElidedTextCache::Elide(painter, name, qMax(0, width));
}

QRect BorvCategoryTreeWidget::GetIconRect(QTreeWidgetItem *item) const
{
    const QRect row = visualItemRect(item);
    const int w = TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_ICON_WIDTH);
    const int h = TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_ICON_HEIGHT);
    return QRect(row.left() + TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_LEFT),
                 row.top() + (row.height() - h) / 2, w, h);
}

// The area of the count text, used to tell a click on the number from one on the row. At a
// viewport width of 200, a margin of 10 and a count 30 wide, it runs from x 160 to 189. Without a
// count its width is 0 and it contains no point.
QRect BorvCategoryTreeWidget::GetEntryCountRect(QTreeWidgetItem *item) const
{
    QFont f = font();
    f.setBold(item->isSelected());
    const QFontMetrics metrics(f);
    QString count = Col(item, CATEG_COL_COUNT).toString();
    if (count == QLatin1String("-1")) {
        count.clear();
    }
    const QRect row = visualItemRect(item);
    const int right = viewport()->width() - 1 - TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_RIGHT);
    const int left = viewport()->width() - metrics.horizontalAdvance(count) -
                     TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_RIGHT);
    const int top = row.top() + (row.height() - metrics.height()) / 2;
    return QRect(QPoint(left, top), QPoint(right, top + metrics.height() - 1));
}

// Paints the whole row itself, without the base class or a delegate, so whatever a row is to show
// must be drawn here. Its margins must agree with GetWidestEntryWidth, or names would be cut at
// the width computed there.
void BorvCategoryTreeWidget::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QTreeWidgetItem *item = itemFromIndex(index);
    if (!item) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    painter->save();
    const QRect row = option.rect;
    const bool selected = item->isSelected();
    painter->fillRect(
        row, selected ? skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_SELECT_COLOR)
                      : skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    QRect text = row;
    text.setLeft(row.left() + TreeGeo(item->parent() ? SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_LEFT_SMALL_CHILD
                                                     : SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_LEFT));
    text.setRight(row.right() - TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_RIGHT));
    if (item->childCount() > 0) {
        text.setLeft(text.left() + TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_ICON_WIDTH) +
                     TreeGeo(SKIN_BORV_CATEGORY::TREE_ICON_TEXT_SPACING));
    }
    QFont f = painter->font();
    f.setPixelSize(TreeGeo(SKIN_BORV_CATEGORY::CATEGORY_FONT_SIZE));
    f.setWeight(selected ? QFont::Bold : QFont::Normal);
    painter->setFont(f);
    painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    if (IsHover(item)) {
        painter->fillRect(
            row, skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_MOUSE_OVER_COLOR));
    }
    QString count = Col(item, CATEG_COL_COUNT).toString();
    if (count == QLatin1String("-1")) {
        count.clear();
    }
    const QString name = Col(item, CATEG_COL_NAME).toString();
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, GetElidedText(painter, text, name, count));
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, count);
    if (item->childCount() > 0) {
        // Index 0 is the picture of a closed entry and 1 that of an open one, in the order the
        // constructor loaded them.
        const QPixmap &image = m_expandImages.at(item->isExpanded() ? 1 : 0);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(GetIconRect(item), image);
    }
    // Underlines the count while the pointer is on it, showing that it can be clicked. The line
    // starts where the count text starts and runs just below the text's height.
    if (item == m_countHover) {
        const QFontMetrics metrics = painter->fontMetrics();
        const int margin = TreeGeo(SKIN_BORV_CATEGORY::TREE_BTN_MARGIN_RIGHT);
        const int y = row.top() + (row.height() - metrics.height()) / 2 + metrics.height();
        painter->drawLine(row.width() - metrics.horizontalAdvance(count) - margin, y, row.width() - margin,
                          y);
    }
    painter->restore();
}

void BorvCategoryTreeWidget::PlaceHighlighter(BorvCategoryHighlighter *strip, QTreeWidgetItem *item) const
{
    if (!strip) {
        return;
    }
    // Cut to the visible part: a row 30 high that is scrolled 10 pixels over the top edge gets a
    // strip beside its lower 20 pixels, and one scrolled fully out gets none.
    const QRect rect = visualItemRect(item).intersected(viewport()->rect());
    if (!item || rect.isEmpty()) {
        strip->hide();
        return;
    }
    strip->ShowBesideRect(viewport(), rect);
}

// The strips are placed at each paint, because scrolling, expanding and selecting all repaint the
// view; they follow their rows without a handler for each case.
void BorvCategoryTreeWidget::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    const QList<QTreeWidgetItem *> selected = selectedItems();
    PlaceHighlighter(m_selectStrip, selected.isEmpty() ? nullptr : selected.first());
    PlaceHighlighter(m_hoverStrip, IsHover(m_hovered) ? m_hovered : nullptr);
}

void BorvCategoryTreeWidget::PlaceShadow()
{
    const int height =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::BOTTOM_SHADOW_HEIGHT);
    m_bottomShadow->setFixedSize(width(), height);
    m_bottomShadow->move(0, this->height() - height);
    m_bottomShadow->show();
    // Raised each time so that it stays above the viewport and the scroll bar.
    m_bottomShadow->raise();
}

void BorvCategoryTreeWidget::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    PlaceShadow();
}

void BorvCategoryTreeWidget::showEvent(QShowEvent *event)
{
    QTreeWidget::showEvent(event);
    PlaceShadow();
    // Carries out the scroll that ManualSelect put off. The index is cleared first, so later shows
    // leave the user's scroll position alone.
    if (m_scrollOnShow.isValid()) {
        QTreeWidgetItem *target = itemFromIndex(m_scrollOnShow);
        m_scrollOnShow = QPersistentModelIndex();
        scrollToItem(target, QAbstractItemView::PositionAtCenter);
    }
}

// Works only in a CATEG_SERVER_LAYER tree that is showing the "server" category, and not on the
// "-1" row. A single press must hit the count itself, while a double click counts anywhere in the
// row.
void BorvCategoryTreeWidget::CheckEnterSecondLayer(QMouseEvent *event, bool doubleClick)
{
    if (event->button() != Qt::LeftButton || m_strCateg != "server" || m_mode != CATEG_SERVER_LAYER) {
        return;
    }
    QTreeWidgetItem *item = itemAt(event->pos());
    if (!item || Col(item, CATEG_COL_TOP_KEY).toString() == QLatin1String("-1")) {
        return;
    }
    if (doubleClick || GetEntryCountRect(item).contains(event->pos())) {
        emit SigAfterTreeCountTextSelected(Col(item, CATEG_COL_ENTRY_ID).toString().toInt(),
                                           Col(item, CATEG_COL_NAME).toString(), true);
    }
}

void BorvCategoryTreeWidget::mousePressEvent(QMouseEvent *event)
{
    if (IsLocked()) {
        // A press that would choose another entry is refused as a locked tab's change is: the
        // page shows its first invalid field and why, rather than the tree seeming dead.
        QTreeWidgetItem *item = event->button() == Qt::LeftButton ? itemAt(event->pos()) : nullptr;
        auto *page = qobject_cast<QWidget *>(m_lockable.data());
        // Pressing the current entry, a disabled one or empty space would choose nothing, so no
        // reason is shown then.
        if (page && item && item != currentItem() && (item->flags() & Qt::ItemIsEnabled)) {
            BorvInvalidField::ShowStatus(page, BorvInvalidField::GoToCurrent(page));
        }
        return;
    }
    CheckEnterSecondLayer(event, false);
    if (event->button() == Qt::RightButton && (m_menu || m_menuMaker)) {
        m_menuX = event->globalPos().x();
        m_menuY = event->globalPos().y();
        // On the current entry the press brings no load, so the menu opens now. On another entry
        // the base class makes it current, the load starts, and SlotAfterEntryLoad opens the menu
        // at the position stored here.
        if (itemAt(event->pos()) && itemAt(event->pos()) == currentItem()) {
            SlotShowContextMenu();
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void BorvCategoryTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsLocked()) {
        return;
    }
    QTreeWidgetItem *item = itemAt(event->pos());
    if (item) {
        // A release in the right margin is left alone, neither choosing nor expanding an entry.
        // With a viewport of 200 and a margin of 12 this starts at x 188.
        if (event->pos().x() >= viewport()->width() - TreeGeo(SKIN_BORV_CATEGORY::TREE_RIGHT_MARGIN)) {
            return;
        }
        if (item->flags() & Qt::ItemIsEnabled) {
            setCurrentItem(item);
        }
        // Only the arrow can close an entry; a click elsewhere in the row opens it, or leaves it
        // open.
        if (GetIconRect(item).contains(event->pos())) {
            item->setExpanded(!item->isExpanded());
        } else {
            item->setExpanded(true);
        }
    }
    QTreeWidget::mouseReleaseEvent(event);
}

// The base class is not called, so a double click does nothing but the second-layer check.
void BorvCategoryTreeWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (IsLocked()) {
        return;
    }
    CheckEnterSecondLayer(event, true);
}

void BorvCategoryTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    viewport()->setCursor(item && (item->flags() & Qt::ItemIsEnabled) ? GetCursor(CURSOR_POINTING_HAND)
                                                                      : GetCursor(CURSOR_ARROW));
    if (m_mode == CATEG_SERVER_LAYER && m_strCateg == "server") {
        QTreeWidgetItem *countHover = nullptr;
        if (item && Col(item, CATEG_COL_TOP_KEY).toString() != QLatin1String("-1") &&
            GetEntryCountRect(item).contains(event->pos())) {
            countHover = item;
        }
        m_countHover = countHover;
        // The underline can appear or vanish while the pointer stays within one row, which the
        // hover check below would not notice, so the view is repainted here.
        viewport()->update();
    }
    if (item != m_hovered) {
        if (m_hovered) {
            // Both the row left behind and the row entered need repainting, the first to lose the
            // hover colour and the second to get it.
            viewport()->update(visualItemRect(m_hovered));
        }
        if (item) {
            viewport()->update(visualItemRect(item));
        }
        m_hovered = item;
    }
    // The hover colour and cursor work on a locked tree too, but the base class gets no moves
    // then, so dragging cannot change the selection.
    if (!IsLocked()) {
        QTreeWidget::mouseMoveEvent(event);
    }
}

void BorvCategoryTreeWidget::leaveEvent(QEvent *event)
{
    if (m_hovered) {
        viewport()->update(visualItemRect(m_hovered));
    }
    m_hovered = nullptr;
    QTreeWidget::leaveEvent(event);
}
