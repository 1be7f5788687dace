#include "widget/input/BorvFieldReason.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "widget/window/BorvBaseWindow.h"

namespace BorvFieldReasonFile {

// The notes that show, one per window; a handful at most.
std::vector<BorvFieldReason *> &Notes()
{
    static std::vector<BorvFieldReason *> notes;
    return notes;
}

// Below the field the note is at most this wide (unless the field is wider): a long reason wraps.
constexpr int kMaxWidth = 360;
// Between the field and its note: below it, and to its right (a little more, so that the note
// does not read as part of the field).
constexpr int kGap = 2;
constexpr int kSideGap = 4;
// Kept free between the note and its window's edge.
constexpr int kMargin = 4;
// Beside the field a reason too long for one line wraps onto as many as this, where its room
// there is at least kMinSideWidth wide; else the note goes below the field.
constexpr int kMaxSideLines = 3;
constexpr int kMinSideWidth = 120;
// Below a table cell the note is as wide as the cell, or as this where the cell is narrower.
constexpr int kMinCellNoteWidth = 80;

// What a field emits when the user changes it; each one the field has is followed.
const char *const kChangeSignals[] = {
    "textEdited(QString)",        // line edits (not textChanged: a program's own setText is no edit)
    "textChanged()",              // text edits
    "currentIndexChanged(int)",   // combo boxes
    "editTextChanged(QString)",   // editable combo boxes
    "valueChanged(int)",          // spin boxes, sliders
    "valueChanged(double)",
    "toggled(bool)",              // check boxes, trigger buttons
    "dateChanged(QDate)",
    "timeChanged(QTime)",
    "dateTimeChanged(QDateTime)",
    "SigDateChanged(QDate)",      // the kit's date field
    "SigActivated()",             // the kit's multi-select field
};

// What the note stands beside: the field, or for the text field of an editable combo box the
// whole box (beside the text alone the note would cover the box's arrow).
const QWidget *Beside(const QWidget *field)
{
    auto *box = qobject_cast<const QComboBox *>(field->parentWidget());
    return box && box->lineEdit() == field ? box : field;
}

// The item view whose cell field edits (an editor open on a cell lives in the view's viewport),
// else null. The view paints its cells itself: no widget of the window tells where they are.
QAbstractItemView *ViewOf(const QWidget *field)
{
    QWidget *viewport = field->parentWidget();
    auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    return view && view->viewport() == viewport ? view : nullptr;
}

// Whether widget stands above field: of the two widgets under their nearest common container
// that hold them, widget's is the later child (drawn over the other).
bool Above(const QWidget *widget, const QWidget *field)
{
    for (const QWidget *branch = widget; branch && branch->parentWidget(); branch = branch->parentWidget()) {
        const QWidget *parent = branch->parentWidget();
        if (!parent->isAncestorOf(field)) {
            continue;
        }
        const QWidget *fieldBranch = field;
        while (fieldBranch->parentWidget() != parent) {
            fieldBranch = fieldBranch->parentWidget();
        }
        const QObjectList &children = parent->children();
        return children.indexOf(const_cast<QWidget *>(branch)) > children.indexOf(const_cast<QWidget *>(fieldBranch));
    }
    return false;
}

// Whether widget lies over the whole field (a window's mask, a busy cover): it covers the note
// as well, wherever the note goes, and is no neighbour to keep in sight.
bool Overlays(const QWidget *host, const QWidget *widget, const QWidget *field)
{
    const QRect at(widget->mapTo(host, QPoint(0, 0)), widget->size());
    return at.contains(QRect(field->mapTo(host, QPoint(0, 0)), field->size())) && Above(widget, field);
}

// The deepest widget of parent at at (parent's coordinates), as QWidget::childAt finds it, but
// looking through the note and through any cover over the whole field: what lies under a
// question box's mask is still what the note would hide once the mask goes.
const QWidget *ChildUnder(const QWidget *host, const QWidget *parent, const QPoint &at, const QWidget *field,
                          const QWidget *note)
{
    const QObjectList &children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<const QWidget *>(*it);
        if (!child || child->isWindow() || child->isHidden() || child == note ||
            child->testAttribute(Qt::WA_TransparentForMouseEvents) || !child->geometry().contains(at) ||
            Overlays(host, child, field)) {
            continue;
        }
        const QPoint inChild = at - child->pos();
        if (const QWidget *inner = ChildUnder(host, child, inChild, field, note)) {
            return inner;
        }
        if (!child->mask().isEmpty() && !child->mask().contains(inChild)) {
            continue;
        }
        return child;
    }
    return nullptr;
}

// What of host lies in area other than the field's own background (a button, label or other
// field of the row beside the field, which the note would hide), as the widget of the row that
// holds it; null when nothing does. What lies at the area's corners and centre is looked at; a
// container of the field, the host itself, or the note where it stands now, is background.
const QWidget *InTheWay(const QWidget *host, const QWidget *field, const QRect &area, const QWidget *note)
{
    const QRect inside = area.adjusted(1, 1, -1, -1);
    for (const QPoint &at : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(),
                             inside.center()}) {
        const QWidget *there = ChildUnder(host, host, at, field, note);
        if (!there || there == field || there->isAncestorOf(field)) {
            continue;
        }
        // The widget of the row: up to the last one below a container of the field.
        while (there->parentWidget() && there->parentWidget() != host && !there->parentWidget()->isAncestorOf(field)) {
            there = there->parentWidget();
        }
        return there;
    }
    return nullptr;
}

// The first control of host (a widget without children that show, or one of the kit's fields)
// whose area meets area, other than the field, the note and the room made for it; null when
// none does. Containers of the field, and containers outside area, are looked into, not at; a
// widget over the whole field (fieldAt, in host's coordinates as area) is none of its neighbours.
const QWidget *Covers(const QWidget *host, const QWidget *field, const QRect &fieldAt, const QRect &area,
                      const QWidget *note, const QWidget *room)
{
    for (const QObject *object : host->children()) {
        auto *child = qobject_cast<const QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() || child == note || child == room || child == field) {
            continue;
        }
        const QRect at = child->geometry();
        if (!at.intersects(area)) {
            continue;
        }
        const bool container = child->isAncestorOf(field);
        if (!container && at.contains(fieldAt) && Above(child, field)) {
            continue;
        }
        const QList<QWidget *> inner = child->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        const bool bare = std::none_of(inner.begin(), inner.end(), [](const QWidget *widget) {
            return !widget->isWindow() && !widget->isHidden();
        });
        const bool control = bare || child->property("Legal").isValid() || child->focusPolicy() != Qt::NoFocus;
        if (!container && control) {
            return child;
        }
        const QPoint shift = -at.topLeft();
        const QWidget *inside =
            Covers(child, field, fieldAt.translated(shift), area.translated(shift), note, room);
        if (inside) {
            return inside;
        }
    }
    return nullptr;
}

// Where a row can be inserted below widget: the nearest column (a form, or a box from top to
// bottom) of the layouts of widget's container, and the place after the row holding it; in a
// grid, the row holding it.
struct RowBelow {
    QLayout *column = nullptr;
    int at = -1;
};

// The place of widget in layout (itself or a layout nested in it): the item of layout that
// holds it, and the deepest column on the way that can take a row; false when layout lacks it.
bool FindRow(QLayout *layout, const QWidget *widget, RowBelow *row)
{
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        const bool holds = item->widget() == widget || (item->layout() && FindRow(item->layout(), widget, row));
        if (!holds) {
            continue;
        }
        if (row->column) {
            return true;  // a nested column is nearer
        }
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            int line = -1;
            QFormLayout::ItemRole role;
            form->getItemPosition(index, &line, &role);
            if (line >= 0) {
                *row = {form, line + 1};
            }
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            if (box->direction() == QBoxLayout::TopToBottom) {
                *row = {box, index + 1};
            }
        } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int line = -1;
            int column = -1;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(index, &line, &column, &rowSpan, &columnSpan);
            if (line >= 0 && rowSpan == 1) {
                *row = {grid, line};  // a grid's row grows instead: its items keep to its top
            }
        }
        return true;
    }
    return false;
}

// Only the layouts of the field's own container count: a container further up (a tab widget,
// a scroll area) lays out its own parts, not rows. The window the note lives in is none; the
// page of a scroll area that holds the note is (a wizard's page of one table).
RowBelow RowBelowOf(const QWidget *widget, const QWidget *host)
{
    const QWidget *parent = widget->parentWidget();
    RowBelow row;
    const bool hostIsPage = host && !host->isWindow() && !qobject_cast<const BorvBaseWindow *>(host);
    if (parent && (parent != host || hostIsPage) && parent->layout()) {
        FindRow(parent->layout(), widget, &row);
    }
    return row;
}

// The window a note belongs to: the nearest base window (an app window or dialog of the
// desktop, all inside the one main window), else the top-level window.
QWidget *FrameOf(const QWidget *widget)
{
    for (const QWidget *level = widget; level; level = level->parentWidget()) {
        if (qobject_cast<const BorvBaseWindow *>(level)) {
            return const_cast<QWidget *>(level);
        }
    }
    return widget ? widget->window() : nullptr;
}

}  // namespace BorvFieldReasonFile

void BorvFieldReason::Show(QWidget *field, const QString &text)
{
    using namespace BorvFieldReasonFile;
    if (!field || text.trimmed().isEmpty()) {
        return;
    }
    QWidget *frame = FrameOf(field);
    if (!frame || frame == field) {
        return;
    }
    // The note lives in the page a scroll area moves (it scrolls with the field and is part of
    // the page's picture), else in the field's window: never above another window.
    QWidget *host = frame;
    for (QWidget *level = field->parentWidget(); level && level != frame; level = level->parentWidget()) {
        QWidget *viewport = level->parentWidget();
        auto *scroll = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
        if (scroll && scroll->widget() == level) {
            host = level;
            break;
        }
    }
    if (BorvFieldReason *shown = Of(frame)) {
        if (shown->m_field == field && shown->text() == text) {
            // Placed afresh, free of the size it had: a label's height for a width keeps to its
            // least size, so a note placed wide on two lines would stay two lines high where a
            // narrower place needs four.
            shown->setMinimumSize(0, 0);
            shown->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            shown->Place();
            return;
        }
        delete shown;
    }
    new BorvFieldReason(host, field, text);
}

void BorvFieldReason::Clear(const QWidget *field)
{
    using namespace BorvFieldReasonFile;
    if (!field || Notes().empty()) {
        return;
    }
    const std::vector<BorvFieldReason *> notes = Notes();
    for (BorvFieldReason *note : notes) {
        if (note->m_field == field) {
            delete note;
        }
    }
}

BorvFieldReason *BorvFieldReason::Of(const QWidget *widget)
{
    using namespace BorvFieldReasonFile;
    const QWidget *frame = FrameOf(widget);
    for (BorvFieldReason *note : Notes()) {
        if (FrameOf(note) == frame) {
            return note;
        }
    }
    return nullptr;
}

BorvFieldReason::BorvFieldReason(QWidget *host, QWidget *field, const QString &text)
    : QLabel(host), m_field(field)
{
    using namespace BorvFieldReasonFile;
    Notes().push_back(this);
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The field and every container up to the window: a move of any of them (a scrolled page,
    // a layout that grows) moves the field within the window.
    for (QWidget *level = field; level && level != host; level = level->parentWidget()) {
        level->installEventFilter(this);
    }
    connect(field, &QObject::destroyed, this, &QObject::deleteLater);
    WatchChanges();
    Place();
}

BorvFieldReason::~BorvFieldReason()
{
    using namespace BorvFieldReasonFile;
    m_field = nullptr;
    DropRoom();
    auto &notes = Notes();
    notes.erase(std::remove(notes.begin(), notes.end(), this), notes.end());
}

bool BorvFieldReason::MakeRoom(int height)
{
    using namespace BorvFieldReasonFile;
    if (m_room) {
        m_room->setFixedHeight(height);
        return true;
    }
    if (m_gridRow >= 0) {
        return true;
    }
    if (m_rowBox) {
        GrowRowBox(height);
        return true;
    }
    const QWidget *beside = Beside(m_field);
    const RowBelow row = RowBelowOf(beside, parentWidget());
    QWidget *owner = row.column ? row.column->parentWidget() : nullptr;
    if (!owner) {
        // No column lays out the field's row: its container is the row itself, its label and
        // field side by side (a panel's content, placed by the panel and not by a layout). The
        // row grows at its bottom by the note, and so its container, which moves what follows.
        const QWidget *container = beside->parentWidget();
        auto *box = container && container != parentWidget() ? qobject_cast<QBoxLayout *>(container->layout())
                                                              : nullptr;
        RowBelow inRow;
        if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft) ||
            !FindRow(box, beside, &inRow)) {
            return false;
        }
        m_rowBox = box;
        m_rowBoxMargins = box->contentsMargins();
        m_rowBoxHeight = container->height();
        GrowRowBox(height);
        return true;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(row.column)) {
        // The field's row as tall as its field and the note, its items at its top.
        m_roomColumn = grid;
        m_gridRow = row.at;
        m_gridRowHeight = grid->rowMinimumHeight(row.at);
        const int spacing = std::max(0, grid->verticalSpacing());
        const int fieldHeight = Beside(m_field)->height();
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem *item = grid->itemAtPosition(row.at, column);
            if (!item || m_gridAlignments.contains(item)) {
                continue;
            }
            m_gridAlignments.insert(item, item->alignment());
            item->setAlignment((item->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        }
        grid->setRowMinimumHeight(row.at, fieldHeight + spacing + height);
        grid->invalidate();
        grid->activate();
        return true;
    }
    // An empty row as tall as the note: the rows below move down, out of its way.
    m_room = new QWidget(owner);
    m_room->setObjectName(QStringLiteral("BorvFieldReasonRoom"));
    m_room->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_room->setFocusPolicy(Qt::NoFocus);
    m_room->setFixedHeight(height);
    m_roomColumn = row.column;
    if (auto *form = qobject_cast<QFormLayout *>(row.column)) {
        form->insertRow(row.at, m_room);
    } else {
        static_cast<QBoxLayout *>(row.column)->insertWidget(row.at, m_room);
    }
    m_room->installEventFilter(this);
    m_room->show();
    row.column->activate();
    return true;
}

void BorvFieldReason::GrowRowBox(int height)
{
    using namespace BorvFieldReasonFile;
    QBoxLayout *box = m_rowBox;
    if (!box || m_growing) {
        return;
    }
    // The grown row moves and resizes the field, whose events would place the note again in the
    // middle of this, and might give the row back: the caller places it once it is done.
    m_growing = true;
    QMargins margins = m_rowBoxMargins;
    margins.setBottom(margins.bottom() + height + kGap);
    if (box->contentsMargins() != margins) {
        box->setContentsMargins(margins);
        box->activate();
        if (m_rowBox != box) {
            // The field changed meanwhile, and the note gave the row back.
            m_growing = false;
            return;
        }
    }
    // A row that no layout places (a panel's content) is made taller here; the panel follows it.
    QWidget *row = box->parentWidget();
    if (row && row->parentWidget() && !row->parentWidget()->layout()) {
        row->resize(row->width(), m_rowBoxHeight + height + kGap);
    }
    m_growing = false;
}

bool BorvFieldReason::MakeRowRoom(QTableView *table, int height)
{
    using namespace BorvFieldReasonFile;
    if (m_scrolling) {
        return false;
    }
    if (!m_rowTable) {
        const QModelIndex cell = table->indexAt(m_field->geometry().center());
        if (!cell.isValid()) {
            return false;
        }
        m_rowTable = table;
        m_rowCell = cell;
        m_rowHeight = table->rowHeight(cell.row());
        m_cellHeight = m_field->height();
    }
    const int wanted = m_cellHeight + height + kGap;
    if (!m_rowCell.isValid() || table->rowHeight(m_rowCell.row()) == wanted) {
        return false;
    }
    // The scroll range and the editors' places at once, then the whole row in sight; the field
    // moves with it, which places this again once it is done.
    m_scrolling = true;
    table->setRowHeight(m_rowCell.row(), wanted);
    table->doItemsLayout();
    if (m_field && m_field->height() != m_cellHeight) {
        m_field->resize(m_field->width(), m_cellHeight);
    }
    table->scrollTo(m_rowCell);
    m_scrolling = false;
    return true;
}

void BorvFieldReason::DropRoom()
{
    if (m_rowBox) {
        QBoxLayout *box = m_rowBox;
        m_rowBox = nullptr;
        box->setContentsMargins(m_rowBoxMargins);
        box->activate();
        QWidget *row = box->parentWidget();
        if (row && row->parentWidget() && !row->parentWidget()->layout()) {
            row->resize(row->width(), m_rowBoxHeight);
        }
    }
    if (m_rowTable) {
        QTableView *table = m_rowTable;
        m_rowTable = nullptr;
        if (m_rowCell.isValid()) {
            table->setRowHeight(m_rowCell.row(), m_rowHeight);
            table->doItemsLayout();
        }
        m_rowCell = QPersistentModelIndex();
    }
    if (m_gridRow >= 0) {
        if (auto *grid = qobject_cast<QGridLayout *>(m_roomColumn.data())) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem *item = grid->itemAtPosition(m_gridRow, column);
                if (item && m_gridAlignments.contains(item)) {
                    item->setAlignment(m_gridAlignments.value(item));
                }
            }
            grid->setRowMinimumHeight(m_gridRow, m_gridRowHeight);
            grid->invalidate();
        }
        m_gridAlignments.clear();
        m_gridRow = -1;
        m_roomColumn = nullptr;
    }
    if (!m_room) {
        return;
    }
    QWidget *room = m_room;
    m_room = nullptr;
    room->removeEventFilter(this);
    // Taken out of its column now, deleted later: the room may go while its container walks its
    // children (the field hidden with its page).
    if (auto *form = qobject_cast<QFormLayout *>(m_roomColumn.data())) {
        const QFormLayout::TakeRowResult row = form->takeRow(room);  // the empty row goes with it
        delete row.labelItem;
        delete row.fieldItem;
    } else if (m_roomColumn) {
        delete m_roomColumn->takeAt(m_roomColumn->indexOf(room));
    }
    m_roomColumn = nullptr;
    room->hide();
    room->deleteLater();
}

void BorvFieldReason::WatchChanges()
{
    using namespace BorvFieldReasonFile;
    const QMetaObject *meta = m_field->metaObject();
    for (const char *signal : kChangeSignals) {
        if (meta->indexOfSignal(signal) >= 0) {
            // The string form of connect: the field's class is not known here.
            const QByteArray name = QByteArray("2") + signal;
            connect(m_field, name.constData(), this, SLOT(SlotFieldChanged()));
        }
    }
}

void BorvFieldReason::SlotFieldChanged()
{
    hide();
    // Followed no more: what giving the room back moves places nothing.
    m_field = nullptr;
    DropRoom();
    deleteLater();
}

bool BorvFieldReason::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_field) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Hide:
            if (watched == m_field.data()) {
                SlotFieldChanged();
            } else {
                Place();
            }
            break;
        case QEvent::DynamicPropertyChange:
            if (watched == m_field.data() && m_field->property("Legal").isValid() &&
                m_field->property("Legal").toBool()) {
                SlotFieldChanged();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            Place();
            break;
        default:
            break;
    }
    return false;
}

void BorvFieldReason::Place()
{
    using namespace BorvFieldReasonFile;
    QWidget *host = parentWidget();
    if (!m_field || !host || m_growing) {
        return;
    }
    if (m_rowTable && m_field->height() != m_cellHeight) {
        // The table gives its editors the whole row: the field keeps the cell's height, at the
        // row's top, the note below it.
        m_field->resize(m_field->width(), m_cellHeight);
    }
    const QWidget *beside = Beside(m_field);
    if (!m_field->isVisibleTo(host) || beside->visibleRegion().isEmpty()) {
        hide();
        return;
    }
    const QRect field(beside->mapTo(host, QPoint(0, 0)), beside->size());
    // Measured with the look it is painted in (the style sheet's border and padding, and the
    // indent a frame gives its text): a note made a moment ago is not polished until it shows,
    // and a text measured without them needs another line once they come, which the note cuts.
    ensurePolished();
    // One line where the window has room for it.
    setWordWrap(false);
    const int natural = sizeHint().width();
    setWordWrap(true);
    const auto heightAt = [this](int width) {
        const int height = heightForWidth(width);
        return height > 0 ? height : sizeHint().height();
    };
    // Beside the field, to its right, where the reason fits on one line: the rows below keep
    // their fields in sight.
    // A button or label beside it (a file field's Browse, an address field's search) stays in
    // sight: the note goes past them, a few at most.
    const int oneLine = heightAt(natural);
    const int top = field.top() + (field.height() - oneLine) / 2;
    int right = field.right() + 1 + kGap + kSideGap;
    bool free = false;
    for (int step = 0; step < 4 && right + natural <= host->width() - kMargin; ++step) {
        const QWidget *inTheWay = InTheWay(host, beside, QRect(right, top, natural, oneLine), this);
        if (!inTheWay) {
            free = true;
            break;
        }
        right = std::max(right, inTheWay->mapTo(host, QPoint(inTheWay->width(), 0)).x() + kGap + kSideGap);
    }
    // Beside it on a few lines where one line does not fit: below it the note would cover the
    // next row's field.
    QRect wrapped;
    const int roomRight = host->width() - kMargin - right;
    if (!free && roomRight >= kMinSideWidth && roomRight < natural) {
        const int height = heightAt(roomRight);
        if (height <= kMaxSideLines * oneLine) {
            // As narrow as the same lines allow (the height only grows as the width shrinks).
            int narrow = kMinSideWidth;
            int width = roomRight;
            while (narrow < width) {
                const int middle = (narrow + width) / 2;
                if (heightAt(middle) == height) {
                    width = middle;
                } else {
                    narrow = middle + 1;
                }
            }
            const QRect place(right, std::max(kMargin, field.top() + (field.height() - height) / 2), width, height);
            if (!InTheWay(host, beside, place, this)) {
                wrapped = place;
            }
        }
    }
    if (QAbstractItemView *view = ViewOf(m_field)) {
        // Beside a cell stand other cells, which no widget marks: beside it only past the view.
        const QRect port(view->viewport()->mapTo(host, QPoint(0, 0)), view->viewport()->size());
        free = free && !port.intersects(QRect(right, top, natural, oneLine));
        if (wrapped.intersects(port)) {
            wrapped = QRect();
        }
    }
    if (m_rowBox) {
        // Beside the field on a few lines it fits only thanks to the row grown for it below the
        // field: it stays below (dropping the growth would bring it below again, and so on).
        wrapped = QRect();
    }
    if (free || wrapped.isValid()) {
        DropRoom();
    }
    if (free) {
        setFixedSize(natural, oneLine);
        move(right, top);
    } else if (wrapped.isValid()) {
        setFixedSize(wrapped.size());
        move(wrapped.topLeft());
    } else {
        // Else below it, as wide as the field or as the text needs, within the window: where
        // another control lies there, the field's column makes room for the note below the
        // field's row; without such a column, above the field where that covers nothing.
        const int room = std::max(1, host->width() - 2 * kMargin);
        int width = std::min({room, kMaxWidth > field.width() ? kMaxWidth : field.width(),
                              std::max(natural, std::min(field.width(), room))});
        if (qobject_cast<const QAbstractItemView *>(m_field.data())) {
            // Below a whole list or table, as wide as its text: as wide as the rows it would read
            // as a row of its own.
            width = std::min(room, natural);
        }
        int height = heightAt(width);
        setFixedSize(width, height);
        int x = std::min(field.left(), host->width() - kMargin - width);
        x = std::max(kMargin, x);
        int y = field.bottom() + 1 + kGap;
        if (auto *table = qobject_cast<QTableView *>(ViewOf(m_field))) {
            // A table cell's note stands in the cell's own row, made taller for it: no other
            // cell's text lies there. As wide as the cell's column: the neighbouring cells keep
            // their text at the middle of the taller row, which a wider note would hide.
            const int cellWidth = std::min(room, std::max(field.width(), kMinCellNoteWidth));
            const int noteWidth = std::min(natural, cellWidth);
            // Its height at that width, once that is its width (a label's height for a width
            // keeps to the width it has).
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            setFixedWidth(noteWidth);
            const int noteHeight = heightAt(noteWidth);
            setFixedHeight(noteHeight);
            if (MakeRowRoom(table, noteHeight)) {
                Place();
                return;
            }
            if (m_rowTable) {
                x = std::max(kMargin, std::min(field.left(), host->width() - kMargin - noteWidth));
                // Flush with the field: the cell's own text, drawn behind both, shows nowhere.
                move(x, field.bottom() + 1);
                show();
                raise();
                return;
            }
            setFixedSize(width, height);
        }
        if (QAbstractItemView *view = ViewOf(m_field)) {
            // A cell's note goes below the cell: above it, it would hide the text of the cell
            // above, which no widget marks. Where the viewport ends too soon, the view scrolls on
            // until the note fits below the cell (its rows move up, the cell with them, and this
            // is placed again as the cell moves); past the view's last row the note stands below
            // the viewport's edge, over no cell.
            const QWidget *viewport = view->viewport();
            const int portTop = viewport->mapTo(host, QPoint(0, 0)).y();
            const int portBottom = portTop + viewport->height();
            QScrollBar *bar = view->verticalScrollBar();
            const int shortfall = y + height - portBottom;
            // Never so far that the cell leaves the viewport at its top.
            if (shortfall > 0 && shortfall <= field.top() - portTop && !m_scrolling && bar->value() < bar->maximum()) {
                m_scrolling = true;
                const int wanted = view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel
                                       ? bar->value() + shortfall
                                       : bar->value() + 1;
                bar->setValue(std::min(wanted, bar->maximum()));
                m_scrolling = false;
                Place();
                return;
            }
            DropRoom();
            move(x, y);
            show();
            raise();
            return;
        }
        const int narrow = std::min(width, std::max(field.width(), kMinSideWidth));
        const QRect past(field.left() + narrow, y, x + width - field.left() - narrow, height);
        if (narrow < width && past.width() > 0 && Covers(host, beside, field, past, this, m_room)) {
            // Wider than the field the note would reach a control beside the field's column (a
            // picture standing over several rows): as wide as the field, on more lines.
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            width = narrow;
            setFixedWidth(width);
            height = heightAt(width);
            setFixedHeight(height);
            x = std::max(kMargin, std::min(field.left(), host->width() - kMargin - width));
            if (m_gridRow >= 0) {
                // The grown row as tall as the narrower note needs.
                if (auto *grid = qobject_cast<QGridLayout *>(m_roomColumn.data())) {
                    const int wanted = beside->height() + std::max(0, grid->verticalSpacing()) + height;
                    if (grid->rowMinimumHeight(m_gridRow) < wanted) {
                        grid->setRowMinimumHeight(m_gridRow, wanted);
                        grid->invalidate();
                        grid->activate();
                    }
                }
            } else if (m_room && m_room->height() < height) {
                m_room->setFixedHeight(height);
            } else if (m_rowBox) {
                GrowRowBox(height);
            }
        }
        const QRect above(x, field.top() - kGap - height, width, height);
        const bool aboveFree = above.top() >= kMargin && !Covers(host, beside, field, above, this, m_room);
        const bool belowCovered = Covers(host, beside, field, QRect(x, y, width, height), this, m_room);
        // A field at the bottom of its page (a table filling a wizard's page) with no room above
        // either: its column makes room below it, or the note would stand past the page's edge.
        const bool belowOff = y + height > host->height() - kMargin;
        if (!m_room && m_gridRow < 0 && !m_rowBox && (belowCovered || (belowOff && !aboveFree)) &&
            MakeRoom(height)) {
            // The room moves the rows (in a grid the field too): placed again where they are.
            Place();
            return;
        }
        if (m_room || m_gridRow >= 0 || m_rowBox) {
            if (m_rowBox) {
                GrowRowBox(height);  // as tall as the note it now holds, no taller
            }
            if (m_room) {
                y = std::max(y, m_room->mapTo(host, QPoint(0, 0)).y());
            }
        } else if ((y + height > host->height() - kMargin || belowCovered) && aboveFree) {
            y = above.top();
        }
        move(x, y);
    }
    show();
    raise();
}
