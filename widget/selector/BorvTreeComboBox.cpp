/*
 * Holds a selector's rows as loose items until a list widget is needed; MakeList() then moves them
 * into one, and the row helpers read from whichever store is in use. Changes to the current row
 * end in SlotUpdateTextPanel(), which copies it to the closed box. SetCurrentIndex() and clicks in
 * the list both pass through the row checks and report with SigActive, while the committed row is
 * a plain row number that Revert() goes back to. Set tree mode before adding rows, and add a
 * header before its members, since both are read while a row is being set.
 */
#include "widget/selector/BorvTreeComboBox.h"

#include <QCursor>
#include <QEvent>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/selector/BorvTreePopupViewDelegate.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/selector/TreeComboRoles.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

namespace BorvTreeComboBoxFile {

const char *const kDownArrow = ":/ux/images/1x/table_header_down_arrow.png";
const char *const kRightArrow = ":/ux/images/1x/table_header_right_arrow.png";
// The list's scroll bar is the kit's slim grey handle on the list's ground, as a menu's: the
// toolkit's own white handle in a grey groove read as a handle at the other end (the list at
// its top rows seemed scrolled to its bottom).
const char *const kListStyle =
    "QListView{background: #F0F5FA; border: 1px solid #B2B2B2; padding: 4px;}"
    "QListView::item{color: #575757; height:32px; border:0px; padding-left:8px;}"
    "QScrollBar:vertical{width: 8px; background: transparent; border: none; margin: 0px;}"
    "QScrollBar::handle:vertical{min-height: 20px; margin: 0px 1px; background-color: #C8CDD1;"
    " border-radius: 3px;}"
    "QScrollBar::handle:vertical:hover{background-color: #AEB5BB;}"
    "QScrollBar::add-line, QScrollBar::sub-line{height: 0px; border: none;}"
    "QScrollBar::add-page, QScrollBar::sub-page{background: transparent;}";

// Ends with the rule's closing brace, so callers put only the selector and the opening brace in
// front.
QString HoverPart()
{
    const QString white = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE);
    const QString blue =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    return QStringLiteral("color: ") + white + QStringLiteral("; ") + QStringLiteral("background: ") + blue +
           QStringLiteral(";") + QStringLiteral(" border: 0px;}");
}

QString FullStyleSheet()
{
    const QString hover = HoverPart();
    return QLatin1String(kListStyle) + QStringLiteral("QListView::item:hover{") + hover +
           QStringLiteral("QListView::item:selected{") + hover;
}

// Has no rule for a selected row; eventFilter() drops the selection when it puts this sheet on,
// leaving the hovered row as the marked one.
QString HoverOnlyStyleSheet()
{
    return QLatin1String(kListStyle) + QStringLiteral("QListView::item:hover{") + HoverPart();
}

// The main dialog, or the selector's own top-level window before there is one.
QWidget *CoordinateRoot(const QWidget *selector)
{
    if (MainDialogBase *mainDialog = GetMainDialog()) {
        return mainDialog;
    }
    return selector->window();
}

// Goes through global coordinates because the list is not a child of the selector. Only the corner
// is mapped; the size stays as it is.
QRect MapRectTo(const QWidget *from, const QRect &rect, const QWidget *root)
{
    return QRect(root->mapFromGlobal(from->mapToGlobal(rect.topLeft())), rect.size());
}

// Two sources are compared with IsSameSrc(), since QVariant's own comparison knows nothing of what
// makes two sources the same. Other keys, such as numbers, use the plain comparison.
bool KeysMatch(const QVariant &wanted, const QVariant &rowKey)
{
    static const QByteArray srcType("BorvSrcInfo");
    if (wanted.userType() == rowKey.userType() && srcType == wanted.typeName()) {
        return wanted.value<BorvSrcInfo>().IsSameSrc(rowKey.value<BorvSrcInfo>());
    }
    return wanted == rowKey;
}

}  // namespace BorvTreeComboBoxFile

using namespace BorvTreeComboBoxFile;

// Builds only the closed box. The list follows at the first call of List(), so code that runs
// before then must cope with a null m_list.
BorvTreeComboBox::BorvTreeComboBox(QWidget *parent) : QWidget(parent)
{
    m_box = new ExcludePopupViewComboBox(this);
    m_box->setFocusPolicy(Qt::ClickFocus);

    SetUsedTree(false, false);
    UpdateStyle();
    m_restyleOnEnter = true;

    setCursor(GetCursor(CURSOR_POINTING_HAND));

    setFixedHeight(SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_H));

    connect(m_box, &ExcludePopupViewComboBox::SigHandleShowPopup, this, &BorvTreeComboBox::SlotPressed);
}

// Deletes the items no list owns: members of folded headers, and rows that were never moved into a
// list. The list itself goes through the destroyed() connection made in MakeList().
BorvTreeComboBox::~BorvTreeComboBox()
{
    ClearCollapsedItemMap();
    qDeleteAll(m_rows);
    if (MainDialogBase *mainDialog = GetMainDialog()) {
        mainDialog->RemoveTreeCmb(this);
    }
}

TreeComboBoxListWidget *BorvTreeComboBox::List()
{
    if (!m_list) {
        MakeList();
    }
    return m_list;
}

// Builds the list if need be, even from a const caller, so the result is not null. Use RowItem()
// and its like where a mere read should not cost a list.
TreeComboBoxListWidget *BorvTreeComboBox::GetListWidget() const
{
    return const_cast<BorvTreeComboBox *>(this)->List();
}

// Runs once. Settings made earlier (tree mode, icon size, width, current row, signal block) were
// kept in members and are applied here, so a late list looks like one that had been there from the
// start.
void BorvTreeComboBox::MakeList()
{
    // A scroll view with its model, delegate, viewport and scroll bars is most of what a
    // selector costs, and most selectors of a window are never opened.
    m_list = new TreeComboBoxListWidget(GetMainDialog(), this);
    m_delegate = new BorvTreePopupViewDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    m_delegate->SetUsedTree(m_treeMode, m_collapsible);
    if (m_iconSizeSet) {
        m_list->setIconSize(m_iconSize);
        m_delegate->SetIconSize(m_iconSize);
    }
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContextMenuPolicy(Qt::NoContextMenu);
    m_list->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_list->setFrameShape(QFrame::Box);
    m_list->setFrameShadow(QFrame::Plain);
    SetFont(m_list, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_list->hide();
    m_list->installEventFilter(this);
    if (!m_list->parentWidget()) {
        // No main dialog yet (tools, tests): the list floats as a frameless window of its own.
        m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    }

    // The list's parent is the main dialog or nothing, so the selector's end has to dispose of it.
    connect(this, &QObject::destroyed, m_list, &QObject::deleteLater);
    connect(m_list, &QListWidget::clicked, this, [this](const QModelIndex &index) { OnActivated(index); });

    // The rows kept so far, as they would stand had they been added to the list.
    const QList<QListWidgetItem *> rows = m_rows;
    // Emptied before the items are added, because addItem() makes the list their owner and the
    // destructor deletes whatever is still in m_rows.
    m_rows.clear();
    for (QListWidgetItem *item : rows) {
        m_list->addItem(item);
    }
    QFont bold = m_list->font();
    bold.setWeight(75);
    for (QListWidgetItem *header : qAsConst(m_boldHeaders)) {
        header->setFont(bold);
    }
    m_boldHeaders.clear();
    if (m_rowsCurrent >= 0) {
        m_list->setCurrentRow(m_rowsCurrent);
        // setCurrentRow() also selects the row, so a selection that was switched off earlier has
        // to be taken away again.
        if (!m_rowsCurrentSelected) {
            m_list->currentItem()->setSelected(false);
        }
    }
    m_rowsCurrent = -1;
    // Connects itemChanged only now, after the rows and header fonts are in, so moving them does
    // not refresh the closed box.
    BlockItemChangeSignal(m_itemSignalBlocked);
    if (m_listWidth >= 0) {
        m_list->setFixedSize(m_listWidth, SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + ListFrameHeight());
    }
    QAbstractItemModel *model = m_list->model();
    // Connected after the move, so handing over the same rows does not count as a change. From
    // here on the model's signals raise the version that the loose-row methods raise by hand.
    auto bump = [this] { ++m_rowsVersion; };
    connect(model, &QAbstractItemModel::rowsInserted, this, bump);
    connect(model, &QAbstractItemModel::rowsRemoved, this, bump);
    connect(model, &QAbstractItemModel::rowsMoved, this, bump);
    connect(model, &QAbstractItemModel::layoutChanged, this, bump);
    connect(model, &QAbstractItemModel::modelReset, this, bump);
    UpdateLayout();
    OnListMade();
}

int BorvTreeComboBox::RowCount() const
{
    return m_list ? m_list->count() : m_rows.size();
}

// A row out of range gives null from either store.
QListWidgetItem *BorvTreeComboBox::RowItem(int row) const
{
    return m_list ? m_list->item(row) : m_rows.value(row, nullptr);
}

int BorvTreeComboBox::RowOf(const QListWidgetItem *item) const
{
    return m_list ? m_list->row(item) : m_rows.indexOf(const_cast<QListWidgetItem *>(item));
}

int BorvTreeComboBox::CurrentRow() const
{
    return m_list ? m_list->currentRow() : m_rowsCurrent;
}

// Null when no row is current, which callers have to check.
QListWidgetItem *BorvTreeComboBox::CurrentRowItem() const
{
    return m_list ? m_list->currentItem() : m_rows.value(m_rowsCurrent, nullptr);
}

void BorvTreeComboBox::SetCurrentRow(int row)
{
    if (m_list) {
        m_list->setCurrentRow(row);
        return;
    }
    // As the list: a row that does not exist leaves no current row; the new current row is
    // selected.
    m_rowsCurrent = row >= 0 && row < m_rows.size() ? row : -1;
    m_rowsCurrentSelected = true;
}

void BorvTreeComboBox::AppendRow(QListWidgetItem *item)
{
    if (m_list) {
        m_list->addItem(item);
    } else {
        m_rows.append(item);
        ++m_rowsVersion;
    }
}

// The caller owns the returned item. A row that does not exist gives null.
QListWidgetItem *BorvTreeComboBox::TakeRow(int row)
{
    if (!m_list && row >= 0 && row == m_rowsCurrent) {
        // The list's view and selection choose the next current row (and select it).
        List();
    }
    if (m_list) {
        return m_list->takeItem(row);
    }
    if (row < 0 || row >= m_rows.size()) {
        return nullptr;
    }
    // Keeps the same item current: with row 3 current, taking row 1 makes it row 2.
    if (m_rowsCurrent > row) {
        --m_rowsCurrent;
    }
    ++m_rowsVersion;
    return m_rows.takeAt(row);
}

void BorvTreeComboBox::InsertRow(int row, QListWidgetItem *item)
{
    if (m_list) {
        m_list->insertItem(row, item);
        return;
    }
    // Out-of-range positions are moved to the nearest end, so with 4 rows an insert at 9 appends.
    row = qBound(0, row, m_rows.size());
    m_rows.insert(row, item);
    // An insert at or before the current row pushes it down: current row 2 and an insert at 2 give
    // 3. With no current row (-1) nothing shifts.
    if (m_rowsCurrent >= row) {
        ++m_rowsCurrent;
    }
    ++m_rowsVersion;
}

void BorvTreeComboBox::EmboldenRow(QListWidgetItem *item)
{
    if (m_list) {
        QFont font = m_list->font();
        font.setWeight(75);
        item->setFont(font);
    } else {
        // The list's own font is known when the list is made.
        m_boldHeaders.append(item);
    }
}

// Stands in for the list's itemChanged signal while there is no list, and keeps quiet under the
// same block. With a list the signal does this work.
void BorvTreeComboBox::RowChanged(QListWidgetItem *item)
{
    if (!m_list && !m_itemSignalBlocked) {
        SlotUpdateTextPanel(item);
    }
}

int BorvTreeComboBox::SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TREE_COMBO_BOX, key);
}

// Border and padding count twice, for the top and the bottom edge.
int BorvTreeComboBox::ListFrameHeight()
{
    return 2 *
           (SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_BORDER) + SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_PADDING));
}

// Before the first showing only the flag changes; StyleListWidget() reads it when it picks the
// sheet.
void BorvTreeComboBox::ApplyFullStyleSheet()
{
    m_hoverOnlySheet = false;
    if (m_listStyled && m_list) {
        m_list->setStyleSheet(FullStyleSheet());
    }
}

void BorvTreeComboBox::StyleListWidget()
{
    if (m_listStyled) {
        return;
    }
    // The list's sheet and shadow wait for its first showing: a sheet styles the list, its
    // viewport and scroll bars at once, and most selectors of a window are never opened.
    m_listStyled = true;
    List()->setStyleSheet(m_hoverOnlySheet ? BorvTreeComboBoxFile::HoverOnlyStyleSheet() : FullStyleSheet());
    // A list floating as its own window gets no shadow widget.
    if (m_list->parentWidget()) {
        new BorvWidgetShadow(m_list);
    }
}

QString BorvTreeComboBox::HoverOnlyStyleSheet() const
{
    return BorvTreeComboBoxFile::HoverOnlyStyleSheet();
}

// Headers and separators both have no item flags, so this record is what tells them apart.
bool BorvTreeComboBox::IsSeparator(const QListWidgetItem *item) const
{
    return m_separators.contains(const_cast<QListWidgetItem *>(item));
}

// ---- Filling and changing rows ------------------------------------------------------------

void BorvTreeComboBox::AddItem(const QString &text, QVariant key, bool selectable, bool enabled)
{
    const int row = RowCount();
    // The first choosable row becomes the one Revert() returns to, unless a row is committed
    // already. With a header at row 0 and a source at row 1 that is row 1.
    if (m_committedRow == -1 && selectable) {
        m_committedRow = row;
    }
    AppendRow(new QListWidgetItem(text));
    SetItem(row, text, key, selectable, enabled, false);
}

void BorvTreeComboBox::AddItem(QListWidgetItem *item, QVariant key, bool enabled)
{
    if (!item) {
        return;
    }
    // The list takes ownership of the item.
    List()->addItem(item);
    const int row = m_list->row(item);
    // Holds back itemChanged while key, size and colour are set; one explicit refresh follows
    // instead of one for each change.
    BlockItemChangeSignal(true);
    item->setData(TREE_CMB_ROLE_KEY, key);
    UpdateItem(row, enabled);
    BlockItemChangeSignal(false);
    SlotUpdateTextPanel(item);
    UpdateLayout();
}

void BorvTreeComboBox::InsertItem(int row, const QString &text, QVariant key, bool selectable)
{
    // A row equal to the count is allowed and appends.
    if (row < 0 || row > RowCount()) {
        return;
    }
    List()->insertItem(row, text);
    QListWidgetItem *item = m_list->item(row);
    item->setSizeHint(QSize(qMax(0, m_list->gridSize().width()), SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_H)));
    item->setForeground(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    SetItem(row, text, key, selectable, true, false);
    SlotUpdateTextPanel(m_list->item(row));
    UpdateLayout();
}

// Sets the rows without refreshing, then updates the closed box and the list's height once,
// however many records there are.
void BorvTreeComboBox::AddItemList(const QList<TreeCmbItem> &items)
{
    for (const TreeCmbItem &record : items) {
        const int row = RowCount();
        AppendRow(new QListWidgetItem(record.text));
        SetItem(row, record.text, record.key, record.selectable, record.enabled, true);
    }
    SlotUpdateTextPanel(CurrentRowItem());
    UpdateLayout();
}

void BorvTreeComboBox::AddSeparator()
{
    auto *item = new QListWidgetItem(QString());
    // An item widget can only be set on an item that is in a list, so a separator builds the list.
    List()->addItem(item);
    // Must be recorded, or GetParentNode() and ToggleCollapse() would take the row for a header.
    m_separators.append(item);
    item->setSizeHint(
        QSize(qMax(0, m_list->gridSize().width()), SkinInt(SKIN_BORV_TREE_COMBO_BOX::SEPERATOR_HEIGHT)));
    item->setFlags(Qt::NoItemFlags);
    // A one-pixel line across the row, inset: the row's own widget stays transparent (a style
    // sheet's margins and height do not shape a plain widget's background).
    auto *row = new QWidget;
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(3, 0, 6, 0);
    column->setSpacing(0);
    auto *line = new QWidget(row);
    line->setObjectName(QStringLiteral("SeparatorLine"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QWidget#SeparatorLine{background-color: #D4D4D4;}"));
    column->addWidget(line, 0, Qt::AlignVCenter);
    m_list->setItemWidget(item, row);
}

// Rewrites an existing row; an unknown row is ignored. The selectable flag matters only in tree
// mode, where false turns the row into a header. With noRefresh the caller refreshes once after
// its last row.
void BorvTreeComboBox::SetItem(int row, const QString &text, QVariant key, bool selectable, bool enabled,
                               bool noRefresh)
{
    QListWidgetItem *item = RowItem(row);
    if (!item) {
        return;
    }
    BlockItemChangeSignal(true);
    SetItemText(row, text);
    item->setData(Qt::ToolTipRole, text);
    item->setData(TREE_CMB_ROLE_KEY, key);
    // Runs before UpdateTreeStyle(), which has the last word on a header's flags.
    UpdateItem(row, enabled);
    UpdateTreeStyle(row, text, selectable);
    BlockItemChangeSignal(false);
    if (!noRefresh) {
        SlotUpdateTextPanel(item);
        UpdateLayout();
    }
}

void BorvTreeComboBox::SetItemText(int row, const QString &text)
{
    QListWidgetItem *item = RowItem(row);
    if (!item) {
        return;
    }
    // Compared before the text is set, so that an unchanged text reports no change.
    const bool changed = item->text() != text;
    item->setText(text);
    if (changed) {
        RowChanged(item);
    }
    // Works even while item signals are blocked, so the closed box follows a new text of the
    // current row.
    if (row == CurrentRow()) {
        SlotUpdateTextPanel(item);
    }
}

void BorvTreeComboBox::SetItemToolTip(int row, const QString &tip)
{
    if (QListWidgetItem *item = RowItem(row)) {
        const bool changed = item->toolTip() != tip;
        item->setToolTip(tip);
        if (changed) {
            RowChanged(item);
        }
    }
}

void BorvTreeComboBox::UpdateItem(int row, bool enabled)
{
    QListWidgetItem *item = RowItem(row);
    if (!item) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "requested item not found");
        return;
    }
    // The old look is kept for comparison, so a loose row reports at most one change, and none
    // when nothing differs.
    const QSize oldHint = item->sizeHint();
    const QBrush oldForeground = item->foreground();
    const Qt::ItemFlags oldFlags = item->flags();
    // A list made later has the default grid, as a list with no grid given.
    const int gridWidth = m_list ? m_list->gridSize().width() : 0;
    item->setSizeHint(QSize(qMax(0, gridWidth), SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_H)));
    if (enabled) {
        item->setForeground(
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    } else {
        item->setFlags(Qt::NoItemFlags);
        item->setForeground(QColor(102, 102, 102));
    }
    if (item->sizeHint() != oldHint || item->foreground() != oldForeground || item->flags() != oldFlags) {
        RowChanged(item);
    }
}

void BorvTreeComboBox::RemoveItem(int row)
{
    if (!RowItem(row)) {
        return;
    }
    // takeItem() hands the item back to this method, which deletes it below, after its pointer has
    // served as the key for the folded members.
    QListWidgetItem *item = List()->takeItem(row);
    m_separators.removeAll(item);
    // A folded header takes its folded members with it.
    const auto folded = m_collapsedChildren.find(item);
    if (folded != m_collapsedChildren.end()) {
        qDeleteAll(folded.value());
        m_collapsedChildren.erase(folded);
    }
    delete item;
    // The list may have chosen another current row, or none; the closed box then shows that row or
    // the default text.
    SlotUpdateTextPanel(m_list->currentItem());
    UpdateLayout();
}

// Also drops the records that point at rows (separators, headers awaiting bold), as the items are
// gone. The committed row number is left as it was, so a caller that refills commits afterwards,
// as BorvSrcComboBox does.
void BorvTreeComboBox::ClearItem()
{
    if (m_list) {
        m_list->clear();
    } else {
        // No model exists to report the change, so the version is raised by hand.
        ++m_rowsVersion;
    }
    qDeleteAll(m_rows);
    m_rows.clear();
    m_rowsCurrent = -1;
    m_boldHeaders.clear();
    m_separators.clear();
    ClearCollapsedItemMap();
    SlotUpdateTextPanel(nullptr);
    UpdateLayout();
}

// Folded members are in neither m_rows nor the list, so nothing else would delete them.
void BorvTreeComboBox::ClearCollapsedItemMap()
{
    for (const QList<QListWidgetItem *> &children : qAsConst(m_collapsedChildren)) {
        qDeleteAll(children);
    }
    m_collapsedChildren.clear();
}

// A flag, not a counter: a single unblock ends the block however often it was set.
void BorvTreeComboBox::BlockItemChangeSignal(bool block)
{
    m_itemSignalBlocked = block;
    if (!m_list) {
        return;
    }
    if (block) {
        disconnect(m_list, &QListWidget::itemChanged, this, &BorvTreeComboBox::SlotUpdateTextPanel);
    } else {
        // The unique connection keeps repeated unblocking from calling the slot several times for
        // each change.
        connect(m_list, &QListWidget::itemChanged, this, &BorvTreeComboBox::SlotUpdateTextPanel,
                Qt::UniqueConnection);
    }
}

// ---- Reading -------------------------------------------------------------------------------

int BorvTreeComboBox::GetCount() const
{
    return RowCount();
}

int BorvTreeComboBox::GetCurrentIndex() const
{
    return CurrentRow();
}

// The row's text as stored; the closed box shows it trimmed.
QString BorvTreeComboBox::GetCurrentText() const
{
    const QListWidgetItem *item = CurrentRowItem();
    return item ? item->text() : QString();
}

QVariant BorvTreeComboBox::GetCurrentKey() const
{
    return GetItemKeyByIdx(GetCurrentIndex());
}

// A missing row gives the number -1, so GetCurrentKey() does too when nothing is current.
QVariant BorvTreeComboBox::GetItemKeyByIdx(int row) const
{
    const QListWidgetItem *item = RowItem(row);
    return item ? item->data(TREE_CMB_ROLE_KEY) : QVariant(-1);
}

QString BorvTreeComboBox::GetItemTextByIdx(int row) const
{
    const QListWidgetItem *item = RowItem(row);
    return item ? item->text() : QString();
}

// Looks at the rows from the top, headers included, so the first of several equal keys wins.
// Members of a folded header are not rows and are not found.
int BorvTreeComboBox::GetItemIdxByKey(QVariant key)
{
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        if (KeysMatch(key, RowItem(row)->data(TREE_CMB_ROLE_KEY))) {
            return row;
        }
    }
    return -1;
}

// A custom row goes first; otherwise the first row that has item flags, which skips headers and
// separators. With a header at row 0 and a source at row 1 the answer is 1.
int BorvTreeComboBox::GetDefaultIndex() const
{
    if (m_customDefaultRow != -1) {
        return m_customDefaultRow;
    }
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        if (RowItem(row)->flags() != Qt::NoItemFlags) {
            return row;
        }
    }
    // One past the last row: SetCurrentRow() finds no such row and leaves none current.
    return count;
}

QStringList BorvTreeComboBox::GetConditionValue() const
{
    return QStringList{GetCurrentText()};
}

bool BorvTreeComboBox::IsUnderMouse() const
{
    // The list is not a child of the selector, so it has to be asked separately.
    return underMouse() || (m_list && m_list->underMouse());
}

// ---- Selecting -----------------------------------------------------------------------------

void BorvTreeComboBox::SetListWidgetIndex(int row)
{
    // Here -1 asks for the default row. To leave no row current, use SetCurrentRow(-1), as
    // ShowDefaultText() does.
    if (row == -1) {
        row = GetDefaultIndex();
    }
    SetCurrentRow(row);
    // While the box has the focus its text may be something being typed, so it is not overwritten.
    if (CurrentRowItem() && !m_box->hasFocus()) {
        SlotUpdateTextPanel(CurrentRowItem());
    }
}

// Selects a row and reports it with SigActive, unless blockSignals is set or the row has no item
// flags. With no current row afterwards nothing is reported.
void BorvTreeComboBox::SetCurrentIndex(int row, bool blockSignals)
{
    SetListWidgetIndex(row);
    QListWidgetItem *current = CurrentRowItem();
    if (!current) {
        return;
    }
    // The earlier state is put back rather than plain false, so a caller that had already blocked
    // the selector keeps its block.
    const bool wasBlocked = signalsBlocked();
    if (blockSignals) {
        this->blockSignals(true);
    }
    if (m_list) {
        OnActivated(m_list->currentIndex(), false);
    } else if (current->flags() != Qt::NoItemFlags) {
        // What OnActivated does with the list's current index, for a row not in a list yet.
        if (m_box->hasFocus()) {
            emit SigActive(CurrentRow());
        } else {
            m_box->clearFocus();
            SlotUpdateTextPanel(current);
            emit SigActive(CurrentRow());
        }
    }
    if (blockSignals) {
        this->blockSignals(wasBlocked);
    }
}

// A key that is not found gives -1, and so the default row. ExpandParent(), empty in this class,
// comes before the search because folded members cannot be found.
void BorvTreeComboBox::SetCurIdxByKey(QVariant key, bool blockSignals)
{
    ExpandParent(key);
    SetCurrentIndex(GetItemIdxByKey(key), blockSignals);
}

void BorvTreeComboBox::SetNext()
{
    const int count = RowCount();
    if (!isEnabled() || count == 0) {
        return;
    }
    const int current = CurrentRow();
    // Wraps round: with 5 rows, row 4 goes to 0. With no current row (-1) it starts at row 0.
    SetCurrentIndex(current + 1 >= count ? 0 : current + 1, false);
}

void BorvTreeComboBox::SetPrevious()
{
    const int count = RowCount();
    if (!isEnabled() || count == 0) {
        return;
    }
    const int current = CurrentRow();
    // Row 0 and no current row both go to the last row, so -1, which would mean the default row,
    // is not passed on.
    SetCurrentIndex(current <= 0 ? count - 1 : current - 1, false);
}

void BorvTreeComboBox::ShowDefaultText()
{
    // Cleared before the display is updated, which picks the icon size by this flag.
    m_hasIcon = false;
    UpdateDisplayItem(m_defaultText, QIcon());
    SetCurrentRow(-1);
}

// Changes only the highlight; the row stays current. Without a list the wish is kept for
// MakeList().
void BorvTreeComboBox::SetCurItemSelected(bool selected)
{
    if (QListWidgetItem *item = CurrentRowItem()) {
        if (m_list) {
            item->setSelected(selected);
        } else {
            m_rowsCurrentSelected = selected;
        }
    } else {
        m_hasIcon = false;
        UpdateDisplayItem(m_defaultText, QIcon());
    }
}

// ---- Configuration and pop-up --------------------------------------------------------------

void BorvTreeComboBox::SetDisplayUnit(int rows)
{
    m_displayUnit = rows;
    UpdateLayout();
}

// Rows read the mode while they are being set, so a change does not restyle the rows already
// there.
void BorvTreeComboBox::SetUsedTree(bool treeMode, bool collapsible)
{
    m_treeMode = treeMode;
    m_collapsible = collapsible;
    if (m_delegate) {
        m_delegate->SetUsedTree(treeMode, collapsible);
    }
}

void BorvTreeComboBox::SetIconSize(const QSize &size)
{
    m_iconSize = size;
    // Tells a chosen size from none; without it UpdateDisplayItem() uses the list's own icon size.
    m_iconSizeSet = true;
    if (m_list) {
        m_list->setIconSize(size);
        m_delegate->SetIconSize(size);
    }
}

void BorvTreeComboBox::SetDefaultText(const QString &text)
{
    m_defaultText = text;
}

void BorvTreeComboBox::SetNoDefault(bool noDefault)
{
    // When set, IsDefault() answers false for every row.
    m_noDefault = noDefault;
}

void BorvTreeComboBox::SetCustmDefIdx(int row)
{
    m_customDefaultRow = row;
}

void BorvTreeComboBox::ForceBtnOverStyle(bool on)
{
    m_forcedHover = on;
    UpdateStyle();
}

// Packs two flags into one number: 0 with an icon, 1 without, and 2 more when hover is forced. A
// box without an icon and with forced hover gets 3.
void BorvTreeComboBox::UpdateStyle()
{
    SetStyle((m_hasIcon ? 0 : 1) + (m_forcedHover ? 2 : 0));
}

void BorvTreeComboBox::SetStyle(int style)
{
    if (style == m_style) {
        return;
    }
    m_style = style;
    // The style sheet's rules are written for the closed box's own attribute.
    m_box->setProperty("Style", style);
    // A polished box has already matched its style rules and does not look again when a property
    // changes, so it is polished anew.
    if (m_box->testAttribute(Qt::WA_WState_Polished)) {
        m_box->style()->unpolish(m_box);
        m_box->style()->polish(m_box);
    }
    // A box not polished yet reads the attribute when it is first polished (before it shows).
}

void BorvTreeComboBox::SetGeometry(const QRect &rect)
{
    setGeometry(rect);
    m_box->setGeometry(0, 0, rect.width(), rect.height());
    // Remembered because the list may not exist yet; MakeList() applies it.
    m_listWidth = rect.width();
    if (m_list) {
        // One row high for the moment; UpdateLayout() below sets the real height.
        m_list->setFixedSize(rect.width(), SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + ListFrameHeight());
    }
    UpdateLayout();
}

void BorvTreeComboBox::setToolTip(const QString &tip)
{
    // The tip goes to the closed box, which covers the selector. A later change of the shown text
    // replaces it with that text.
    m_box->setToolTip(isEnabled() ? tip : QString());
}

void BorvTreeComboBox::HideListWidget()
{
    if (m_list && m_list->isVisible()) {
        m_box->clearFocus();
        m_list->hide();
    }
}

// Takes mouse events of other widgets and closes the list when the pointer is outside both the
// selector and the list. Events of the closed box are left to the box.
void BorvTreeComboBox::HandleEvent(QObject *obj, QEvent *event)
{
    if (!obj || !event || !obj->isWidgetType() || obj == m_box) {
        return;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return;
    }
    // Nothing open and nothing typed: a press anywhere changes nothing. This keeps the hook
    // cheap for the many selectors that are shown but closed.
    if ((!m_list || m_list->isHidden()) && !m_box->hasFocus()) {
        return;
    }
    // List() rather than m_list, as a focused box can get here before a list was made; the lines
    // below then use m_list freely. Over the scroll bar the list stays as it is.
    if (List()->verticalScrollBar()->underMouse()) {
        return;
    }
    QWidget *root = CoordinateRoot(this);
    const QPoint pos = root->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPos());
    // Selector and list have different parents, so both rectangles are brought into one window's
    // coordinates before the pointer is tested.
    QRect area = MapRectTo(this, contentsRect(), root);
    if (m_list->isVisible()) {
        area |= MapRectTo(m_list, m_list->rect(), root);
    }
    if (area.contains(pos)) {
        if (m_collapsible && m_list->isVisible()) {
            ToggleCollapse(pos);
        }
        return;
    }
    // Asked before hide(), after which an open list could not be told from a closed one.
    if (!m_list->isHidden()) {
        RevertSelection();
    }
    m_box->clearFocus();
    m_list->hide();
}

// ---- Revertable ----------------------------------------------------------------------------

void BorvTreeComboBox::Reset()
{
    SetCurrentIndex(GetDefaultIndex(), false);
    // Makes the default row the committed one, so the selector is not dirty after a reset.
    CommitChange();
}

void BorvTreeComboBox::Revert()
{
    // With nothing committed the number is -1, which selects the default row.
    SetCurrentIndex(m_committedRow, false);
}

bool BorvTreeComboBox::IsDirty()
{
    // Compares row numbers, not keys, so commit again after rows were added or removed above the
    // current one.
    return CurrentRow() != m_committedRow;
}

bool BorvTreeComboBox::IsDefault()
{
    return !m_noDefault && CurrentRow() == GetDefaultIndex();
}

void BorvTreeComboBox::CommitChange()
{
    m_committedRow = CurrentRow();
}

// Reloads the texts of rows that carry a string id. Rows without one keep their text, and each
// tooltip is set to the row's text.
void BorvTreeComboBox::RetranslateUi()
{
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        QListWidgetItem *item = RowItem(row);
        bool ok = false;
        const QVariant secondary = item->data(COMBO_ROLE_SECONDARY_STR_ID);
        const int secondaryId = secondary.toInt(&ok);
        // A row without an id gives an invalid value; the second check turns away values that are
        // not numbers.
        if (secondary.isValid() && ok) {
            item->setData(COMBO_ROLE_SECONDARY_TEXT, StrTable::LoadStr(secondaryId));
        }
        const QVariant textId = item->data(COMBO_ROLE_STR_ID);
        const int id = textId.toInt(&ok);
        if (textId.isValid() && ok) {
            SetItemText(row, StrTable::LoadStr(id));
        }
        item->setData(Qt::ToolTipRole, item->text());
        RowChanged(item);
    }
}

// Empty here; SetCurIdxByKey() calls it before it searches.
void BorvTreeComboBox::ExpandParent(const QVariant &)
{
}

// Empty here; SlotPressed() calls it once the list is open and placed.
void BorvTreeComboBox::StoreSelection()
{
}

// Empty here; called when the list closes with no row chosen, by a second press or a click
// elsewhere.
void BorvTreeComboBox::RevertSelection()
{
}

// ---- Slots ---------------------------------------------------------------------------------

void BorvTreeComboBox::SlotPressed()
{
    // Works as a toggle: a hidden list with rows opens, anything else closes. SigPressed follows
    // in both cases.
    if (RowCount() > 0 && (!m_list || m_list->isHidden())) {
        List();
        m_restyleOnEnter = true;
        // On the first opening this only resets the flag and the next call sets the sheet; later
        // this call sets the sheet and the next returns at once. So each opening sets one sheet.
        ApplyFullStyleSheet();
        StyleListWidget();
        // Brings back the highlight that eventFilter() removed when the mouse entered after the
        // last opening.
        SetCurItemSelected(true);
        m_list->show();
        m_list->raise();
        // Height and place under the box come first: MoveListWidget() needs both, and a later
        // UpdateLayout() would put the list back under the box.
        UpdateLayout();
        MoveListWidget();
        StoreSelection();
    } else {
        if (m_list) {
            m_list->hide();
        }
        RevertSelection();
    }
    emit SigPressed();
}

void BorvTreeComboBox::OnActivated(QModelIndex ModelIndex, bool blForceRefresh)
{
    const int row = ModelIndex.row();
    // Headers and separators have no flags, so clicking them chooses nothing and leaves the list
    // open.
    if (row < 0 || !ModelIndex.model() || ModelIndex.model()->flags(ModelIndex) == Qt::NoItemFlags) {
        return;
    }
    // An unforced call with the box in focus only reports the row; text, focus and list stay as
    // they are.
    if (!blForceRefresh && m_box->hasFocus()) {
        emit SigActive(row);
        return;
    }
    m_box->clearFocus();
    SlotUpdateTextPanel(CurrentRowItem());
    if (m_list && m_list->isVisible()) {
        m_box->clearFocus();
        m_list->hide();
    }
    // Sent last, so the owner's slot finds the list hidden and the closed box already showing the
    // new row.
    emit SigActive(row);
}

// Also the slot for the list's itemChanged, which comes for any row; changes to rows other than
// the current one are dropped. With no current row the default text is shown, whatever item was
// passed.
void BorvTreeComboBox::SlotUpdateTextPanel(QListWidgetItem *pItem)
{
    QListWidgetItem *current = CurrentRowItem();
    if (!current) {
        m_hasIcon = false;
        UpdateDisplayItem(m_defaultText, QIcon());
        return;
    }
    if (pItem != current) {
        return;
    }
    const QIcon icon = current->icon();
    // Set before UpdateStyle() and UpdateDisplayItem(), which both read it.
    m_hasIcon = !icon.isNull();
    UpdateStyle();
    UpdateDisplayItem(current->text().trimmed(), icon);
}

void BorvTreeComboBox::UpdateDisplayItem(const QString &text, const QIcon &icon)
{
    // Skips the refill when the text is the same. Icons are not compared, so a row with an icon
    // always goes on.
    if (m_box->currentText() == text && icon.isNull()) {
        return;
    }
    // The closed box holds a single entry that is replaced each time; blocking keeps its own index
    // and text signals from going out meanwhile.
    const bool wasBlocked = m_box->blockSignals(true);
    m_box->clear();
    // With no icon on the face the icon size shows nowhere, and QComboBox's setter makes the
    // box's hidden list view to hand it the size: a box with no list yet keeps its default.
    if (m_hasIcon || !icon.isNull() || m_box->HasPopup()) {
        m_box->setIconSize(m_hasIcon ? (m_iconSizeSet ? m_iconSize : List()->iconSize()) : QSize(0, 0));
    }
    m_box->addItem(icon, text);
    m_box->setToolTip(text);
    m_box->setCurrentIndex(0);
    m_box->blockSignals(wasBlocked);
}

// ---- Layout --------------------------------------------------------------------------------

void BorvTreeComboBox::UpdateLayout()
{
    if (!m_list) {
        // Sized and placed when it is made.
        return;
    }
    const int separators = m_separators.size();
    // The count includes separators, so they are taken off and added at their own height. With 12
    // rows, a display unit of 8 and 1 separator the list is 7 rows and 1 separator high.
    const int rows = qMax(0, qMin(m_list->count(), m_displayUnit) - separators);
    m_list->setFixedHeight(separators * SkinInt(SKIN_BORV_TREE_COMBO_BOX::SEPERATOR_HEIGHT) +
                           rows * SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + ListFrameHeight());
    PlaceListWidget();
}

void BorvTreeComboBox::PlaceListWidget()
{
    const QPoint below(0, m_box->height() + 2 * SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_BORDER));
    // Mapped through global coordinates, as the list belongs to the main dialog; a list with no
    // parent is placed by global position.
    const QPoint global = mapToGlobal(below);
    List();
    const QPoint target = m_list->parentWidget() ? m_list->parentWidget()->mapFromGlobal(global) : global;
    if (m_list->pos() != target) {
        m_list->move(target);
    }
}

// Moves a list already placed under the box so that it fits the screen the cursor is on. Without a
// main dialog or a screen it stays where it is.
void BorvTreeComboBox::MoveListWidget()
{
    MainDialogBase *mainDialog = GetMainDialog();
    if (!mainDialog) {
        return;
    }
    ScreenBaseIf *screen = mainDialog->GetScreenByGlbPos(QCursor::pos());
    if (!screen) {
        return;
    }
    const QRect desktop = screen->GetDesktopRect();
    QWidget *parent = List()->parentWidget();
    const QPoint globalTopLeft = parent ? parent->mapToGlobal(m_list->pos()) : m_list->pos();
    QPoint topLeft = mainDialog->mapFromGlobal(globalTopLeft);
    const int w = m_list->width();
    const int h = m_list->height();
    // Keeps the list between the left and right edges: with edges at 0 and 1919 and a width of
    // 200, x is at most 1718. The left edge wins when the list is too wide.
    topLeft.setX(qMax(desktop.left(), qMin(topLeft.x(), desktop.right() - w - 1)));
    // Below the box where it stands, above it, or on the desktop's bottom, as the float menus:
    // a list flipped above a box on a short screen lost its first rows past the desktop's top.
    const int boxTop = mainDialog->mapFromGlobal(m_box->mapToGlobal(QPoint(0, 0))).y();
    topLeft.setY(BorvFloatMenu::PopupTop(desktop, boxTop, topLeft.y() - boxTop, h, 0,
                                         GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL,
                                                                   SKIN_GENERAL::POPUP_MARGIN_TOP)));
    const QPoint global = mainDialog->mapToGlobal(topLeft);
    m_list->move(parent ? parent->mapFromGlobal(global) : global);
}

// In tree mode, marks a choosable row as lying under a header, or turns the row into a header:
// bold, without flags, and with a down arrow when headers can fold.
void BorvTreeComboBox::UpdateTreeStyle(int row, const QString &text, bool selectable)
{
    if (!m_treeMode) {
        return;
    }
    QListWidgetItem *item = RowItem(row);
    if (!item) {
        return;
    }
    if (selectable) {
        // Worked out once, from the rows above at this moment, so the header has to be there
        // already.
        item->setData(TREE_CMB_ROLE_UNDER_HEADER, GetParentNode(item) != nullptr);
        item->setText(text);
        RowChanged(item);
        return;
    }
    EmboldenRow(item);
    item->setFlags(Qt::NoItemFlags);
    if (m_collapsible) {
        item->setIcon(QIcon(QLatin1String(kDownArrow)));
    }
    RowChanged(item);
}

// Walks upwards from the row to the nearest one that has no flags and is no separator. In header,
// A, separator, B the walk from B passes the separator and A and ends at the header; without one
// it gives null.
QListWidgetItem *BorvTreeComboBox::GetParentNode(const QListWidgetItem *item)
{
    for (int row = RowOf(item); row >= 0; --row) {
        QListWidgetItem *candidate = RowItem(row);
        if (candidate->flags() == Qt::NoItemFlags && !IsSeparator(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Folding takes the members out of the list instead of hiding them, so the rows below move up and
// their numbers change.
void BorvTreeComboBox::ToggleCollapse(QPoint posInMainDialog)
{
    QWidget *root = CoordinateRoot(this);
    const QPoint viewportPos = List()->viewport()->mapFromGlobal(root->mapToGlobal(posInMainDialog));
    QListWidgetItem *header = m_list->itemAt(viewportPos);
    if (!header || header->flags() != Qt::NoItemFlags || IsSeparator(header)) {
        return;
    }
    const int row = m_list->row(header);
    if (header->data(TREE_CMB_ROLE_COLLAPSED).toBool()) {
        QList<QListWidgetItem *> &children = m_collapsedChildren[header];
        for (int i = 0; i < children.size(); ++i) {
            // Put back in their old order right below the header: with the header at row 2, three
            // members return to rows 3, 4 and 5.
            m_list->insertItem(row + 1 + i, children.at(i));
        }
        // The list owns the members again, so they must leave this record or they would be deleted
        // twice.
        children.clear();
        header->setData(TREE_CMB_ROLE_COLLAPSED, false);
        header->setIcon(QIcon(QLatin1String(kDownArrow)));
    } else {
        QList<QListWidgetItem *> &children = m_collapsedChildren[header];
        // Each take moves the next member up to row + 1, so the position stays fixed. The run ends
        // at the next row without flags, header or separator, or at the end of the list.
        while (row + 1 < m_list->count() && m_list->item(row + 1)->flags() != Qt::NoItemFlags) {
            children.append(m_list->takeItem(row + 1));
        }
        header->setData(TREE_CMB_ROLE_COLLAPSED, true);
        header->setIcon(QIcon(QLatin1String(kRightArrow)));
    }
    UpdateLayout();
}

// ---- Events --------------------------------------------------------------------------------

bool BorvTreeComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Acts once after each opening, as SlotPressed() sets the flag again: the first time the mouse
    // enters, the current row's highlight gives way to that of the hovered row.
    if ((watched == m_list || watched == m_box) && event->type() == QEvent::Enter && m_restyleOnEnter) {
        m_restyleOnEnter = false;
        m_hoverOnlySheet = true;
        if (m_listStyled && m_list) {
            m_list->setStyleSheet(HoverOnlyStyleSheet());
        }
        SetCurItemSelected(false);
    }
    if (m_list && watched == m_list && event->type() == QEvent::Show) {
        // Shown by another way than the selector's own (a caller holding the list).
        StyleListWidget();
    }
    return QWidget::eventFilter(watched, event);
}

void BorvTreeComboBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_box->setFixedSize(size());
    m_listWidth = width();
    // The width follows the box; the one-row height is replaced by UpdateLayout().
    if (m_list) {
        m_list->setFixedSize(width(), SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + ListFrameHeight());
    }
    UpdateLayout();
    SlotUpdateTextPanel(CurrentRowItem());
}

void BorvTreeComboBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (MainDialogBase *mainDialog = GetMainDialog()) {
        // Registered only while shown; hideEvent() and the destructor take the selector off again,
        // so the main dialog is not left with a deleted one.
        mainDialog->SetTreeCmb(this);
    }
}

void BorvTreeComboBox::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (MainDialogBase *mainDialog = GetMainDialog()) {
        mainDialog->RemoveTreeCmb(this);
    }
}

void BorvTreeComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The hand cursor would promise a click that a disabled selector does not take.
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    QWidget::changeEvent(event);
}
