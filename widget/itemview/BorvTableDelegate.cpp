/*
 * Draws the cells of a table in layers and stores facts found while drawing in the model. A paint
 * call runs background, content and grid line in that order; the content step takes the first kind
 * that applies and stops. Animated cells form a loop: painting notes the cell under its movie, the
 * movie's next frame takes those notes and asks for repaints, and these note the cells again.
 * Tooltips rely on painting too, since helpEvent reads the cut text stored there. Icons, recorded
 * values and animation repaints need a table from SetTableView.
 */
#include "widget/itemview/BorvTableDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMovie>
#include <QPainter>
#include <QSet>
#include <QTextDocument>
#include <QToolTip>
#include <QtMath>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvTableDelegateImpl {

// The tooltip of a cell: its own tooltip text, else the full text of an elided cell.
QString CellToolTip(const QModelIndex &index)
{
    // A tooltip of the cell's own that is valid but empty still wins: helpEvent then hides the
    // tooltip and the elided text is not consulted.
    const QVariant tip = index.data(Qt::ToolTipRole);
    if (tip.isValid() && tip.canConvert<QString>()) {
        return tip.toString();
    }
    const QVariant elided = index.data(BORV_ROLE_ELIDED_TEXT);
    if (elided.isValid() && elided.canConvert<QString>()) {
        return elided.toString();
    }
    return QString();
}

}  // namespace BorvTableDelegateImpl

using namespace BorvTableDelegateImpl;

BorvTableDelegate::BorvTableDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    m_gridPen.setWidth(TableSkinInt(SKIN_BORV_TABLE::TABLE_BORDER_WIDTH));
    m_gridPen.setColor(
        GetSkinInstance()->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_BORDER_COLOR));
}

BorvTableDelegate::~BorvTableDelegate() = default;

void BorvTableDelegate::SetTableView(BorvTable *table)
{
    if (!table) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: pTable is null");
        return;
    }
    m_table = table;
}

// Stores the row and asks for no repaint; the caller has to update the rows that lose and gain the
// hover colour.
void BorvTableDelegate::SetHoverRow(int row)
{
    m_hoverRow = row;
}

void BorvTableDelegate::ClearMouseOver()
{
    m_hoverRow = -1;
}

void BorvTableDelegate::EnableDefToolTip(bool enabled)
{
    m_defToolTip = enabled;
}

BorvCheckBoxDelegateHelper *BorvTableDelegate::GetCheckBoxHelper()
{
    return &m_checkBoxHelper;
}

void BorvTableDelegate::SetCheckBoxRole(int role)
{
    m_checkBoxHelper.SetOperateRole(role);
}

void BorvTableDelegate::SlotToggleEdit(bool blEdit)
{
    m_checkBoxHelper.SetPreviewMode(!blEdit);
}

// Runs in the middle of a paint, and a model write can trigger the next one. Record values that
// come out equal on each paint of an unchanged cell; one that alternated would keep the table
// repainting.
void BorvTableDelegate::RecordCellValue(const QModelIndex &index, const QVariant &value, int role) const
{
    if (m_table) {
        SetDataIfChanged(m_table->model(), index, value, role);
    }
}

// Creates the movie on first request, unstarted, and returns the same object afterwards. The
// delegate is its parent and deletes it, so a pointer placed in the model must not be used after
// the delegate is gone.
QMovie *BorvTableDelegate::GetMovie(BORVTABLE_MOVIE_TYPE type)
{
    QMovie *movie = m_movies.value(type);
    if (!movie) {
        movie = new QMovie(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::SPIN_GIF),
                           QByteArray(), this);
        m_movies.insert(type, movie);
    }
    return movie;
}

void BorvTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    {
        // Each layer gets its own saved painter state, so that the clip and translation set for
        // rich text do not leak into the grid line.
        PainterSaver saver(painter);
        PaintBackGround(painter, option, index);
    }
    {
        PainterSaver saver(painter);
        PaintConetent(painter, option, index);
    }
    PainterSaver saver(painter);
    PaintGridLine(painter, option, index);
}

void BorvTableDelegate::PaintBackGround(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const Skin *skin = GetSkinInstance();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::BORV_TREE_VIEW,
                                                      SKIN_BORV_TREE_VIEW::TREE_ROW_SELECTED_COLOR));
    } else if (index.row() == m_hoverRow) {
        painter->fillRect(option.rect,
                          skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
    }
}

void BorvTableDelegate::PaintGridLine(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(index)
    painter->setPen(m_gridPen);
    painter->drawLine(QPoint(0, option.rect.bottom()), option.rect.bottomRight());
}

void BorvTableDelegate::PaintConetent(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem content = option;
    // Keeps the content off the grid line: with a border of 1, a cell spanning y 0 to 29 leaves 0
    // to 28 to its content and the line lands on 29.
    content.rect.setBottom(content.rect.bottom() - TableSkinInt(SKIN_BORV_TABLE::TABLE_BORDER_WIDTH));

    const QVariant decoration = index.data(Qt::DecorationRole);
    if (m_table && !decoration.isNull() && decoration.canConvert<QIcon>()) {
        const QSize iconSize = m_table->iconSize();
        // An empty icon size lets the cell fall through to the kinds below. With a positive size
        // it counts as an icon cell, even if PaintIcon then refuses to draw, and its text is not
        // painted.
        if (iconSize.width() > 0 && iconSize.height() > 0) {
            PaintIcon(painter, index, content, decoration.value<QIcon>(), iconSize);
            return;
        }
    }
    if (m_checkBoxHelper.IsColumnCheckable(index.model(), index.column())) {
        m_checkBoxHelper.PaintCheckBox(painter, content.rect, index);
        return;
    }
    const QVariant movieData = index.data(BORV_ROLE_MOVIE);
    if (!movieData.isNull()) {
        // The pointer may have been stored as QObject * or as QMovie *, so both are tried. Data
        // that holds no movie leaves the cell blank, because the branch returns either way.
        QObject *object = movieData.value<QObject *>();
        if (!object && movieData.canConvert(QMetaType::type("QMovie *"))) {
            object = movieData.value<QMovie *>();
        }
        if (auto *movie = qobject_cast<QMovie *>(object)) {
            PaintMovie(painter, option, content.rect, movie, index);
        }
        return;
    }
    PaintText(painter, content, index);
}

void BorvTableDelegate::PaintMovie(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QRect &content, QMovie *movie, const QModelIndex &index) const
{
    // Starts a movie that has not run yet or resumes one that SlotMovieUpdated paused. That slot
    // also cut the connection, so it has to be made again here; UniqueConnection keeps a repeated
    // connect from delivering each frame twice.
    if (movie->state() != QMovie::Running) {
        auto *self = const_cast<BorvTableDelegate *>(this);
        connect(movie, &QMovie::updated, self, &BorvTableDelegate::SlotMovieUpdated, Qt::UniqueConnection);
        if (movie->state() == QMovie::Paused) {
            movie->setPaused(false);
        } else {
            movie->start();
        }
    }
    const QPixmap frame = movie->currentPixmap();
    // The pixmap size is in device pixels: a 64 pixel frame at ratio 2 takes 32 logical pixels.
    // The frame is shrunk but not enlarged, so 40 by 20 in a 20 by 20 area becomes 20 by 10.
    QSize size = frame.size() / qMax<qreal>(1.0, frame.devicePixelRatio());
    if (size.width() > content.width() || size.height() > content.height()) {
        size.scale(content.size(), Qt::KeepAspectRatio);
    }
    QRect target(QPoint(0, 0), size);
    target.moveCenter(option.rect.center());
    painter->drawPixmap(target, frame);
    // Registers the cell for the next frame. The index is persistent, so rows inserted before then
    // do not redirect the repaint to another row; a cell painted twice is listed twice, and the
    // slot filters that.
    m_movieCells.insert(movie, QPersistentModelIndex(index));
}

void BorvTableDelegate::PaintText(QPainter *painter, const QStyleOptionViewItem &content,
                                  const QModelIndex &index) const
{
    const Skin *skin = GetSkinInstance();
    const int border = TableSkinInt(SKIN_BORV_TABLE::TABLE_BORDER_WIDTH);
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool link = index.data(BORV_ROLE_HYPERLINK).toBool();

    QStyleOptionViewItem copy = content;
    if (link) {
        copy.font.setUnderline(true);
    }
    copy.font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    copy.fontMetrics = QFontMetrics(copy.font);
    const QFontMetrics metrics(copy.font);
    // Serves only to find out whether the text is cut; the base class does its own eliding when it
    // draws. With a cell 100 wide, a margin of 8 and a border of 1, text wider than 90 counts as
    // cut.
    const QString elided = metrics.elidedText(
        text, Qt::ElideRight,
        copy.rect.width() - TableSkinInt(SKIN_BORV_TABLE::TABLE_TEXT_MARGING) - 2 * border);

    if (index.data(BORV_ROLE_RICH_TEXT).toBool()) {
        PaintRichText(painter, copy, text);
        return;
    }

    QStyleOptionViewItem plain = copy;
    // The style would paint a selection of its own over the row background; the focus frame is
    // no part of the client's rows either.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, plain, index);
    if (m_defToolTip) {
        // An empty string is written when the text fits, which clears the entry left from a time
        // when the column was narrower.
        RecordCellValue(index, elided != text ? text : QString(), BORV_ROLE_ELIDED_TEXT);
    }
    if (link) {
        // Where the standard painting put the text, so that the pointer and the click find the
        // link where it is drawn.
        QStyleOptionViewItem laid = plain;
        initStyleOption(&laid, index);
        const QWidget *widget = laid.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // Qt's own item painting insets the text by this margin on both sides; without the same
        // inset the link area would not match the drawn text.
        const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &laid, widget)
                                   .adjusted(textMargin, 0, -textMargin, 0);
        const QFontMetrics laidMetrics(laid.font);
        const QString shown = laidMetrics.elidedText(text, Qt::ElideRight, textRect.width());
        const QSize size(laidMetrics.horizontalAdvance(shown), laidMetrics.height());
        const QRect linkRect = QStyle::alignedRect(laid.direction, laid.displayAlignment, size, textRect);
        // content.rect shares its top-left corner with the cell, as only its bottom was moved. A
        // text at (205, 64) in a cell at (200, 60) is stored as (5, 4), which stays equal when the
        // table scrolls, so nothing is written again.
        RecordCellValue(index, linkRect.translated(-content.rect.topLeft()), BORV_ROLE_HYPERLINK_RECT);
    }
}

void BorvTableDelegate::PaintRichText(QPainter *painter, const QStyleOptionViewItem &content,
                                      const QString &text) const
{
    QTextDocument document;
    document.setDefaultFont(content.font);
    QTextOption textOption;
    textOption.setAlignment(QStyle::visualAlignment(content.direction, content.displayAlignment));
    textOption.setWrapMode((content.features & QStyleOptionViewItem::WrapText) ? QTextOption::WordWrap
                                                                               : QTextOption::ManualWrap);
    textOption.setTextDirection(content.direction);
    document.setDefaultTextOption(textOption);
    document.setHtml(text);

    const QPoint origin(content.rect.left() + 11, content.rect.top() + 3);
    // Rich text may be longer or taller than its cell: it never draws over its neighbours.
    const QRect clip(QPoint(0, 0),
                     QSize(content.rect.right() - origin.x() + 1, content.rect.bottom() - origin.y() + 1));
    // Translate before clipping, since clip is in document coordinates starting at 0, 0. With
    // content from x 100 to 199 the origin is 111 and the clip 89 wide, ending at 199.
    // IntersectClip keeps a clip the view has already set.
    painter->translate(origin);
    painter->setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = content.palette;
    context.cursorPosition = -1;
    context.clip = clip;
    document.documentLayout()->draw(painter, context);
}

void BorvTableDelegate::PaintIcon(QPainter *painter, const QModelIndex &index,
                                  const QStyleOptionViewItem &option, const QIcon &icon,
                                  const QSize &size) const
{
    // An icon that is too large is skipped and logged, not scaled down. PaintConetent passes the
    // rectangle without the grid strip, so a 30 high cell with a border of 1 takes icons up to 29
    // high.
    if (size.width() < 0 || size.height() < 0 || size.width() > option.rect.width() ||
        size.height() > option.rect.height()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Icon size (%d, %d) invalid", size.width(), size.height());
        return;
    }
    const bool editable = index.model() && (index.model()->flags(index) & Qt::ItemIsEditable);
    const QIcon::Mode mode = editable ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QIcon::On : QIcon::Off;
    icon.paint(painter, CentredRect(option.rect, size), Qt::AlignCenter, mode, state);
}

void BorvTableDelegate::SlotMovieUpdated()
{
    auto *movie = qobject_cast<QMovie *>(sender());
    if (!movie) {
        return;
    }
    // Takes the list and empties it before asking for repaints, because the paints that follow
    // fill it for the next frame. A cell scrolled out of sight is asked once more, is not painted,
    // and so drops out.
    const QList<QPersistentModelIndex> cells = m_movieCells.values(movie);
    m_movieCells.remove(movie);
    if (cells.isEmpty()) {
        // No cell painted it since the last frame: the animation costs nothing until one does.
        movie->setPaused(true);
        disconnect(movie, nullptr, this, nullptr);
        return;
    }
    if (!m_table || !m_table->model()) {
        return;
    }
    QSet<QPair<int, int>> done;
    for (const QPersistentModelIndex &cell : cells) {
        if (!cell.isValid() || done.contains(qMakePair(cell.row(), cell.column()))) {
            continue;
        }
        done.insert(qMakePair(cell.row(), cell.column()));
        m_table->update(m_table->model()->index(cell.row(), cell.column()));
    }
}

bool BorvTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_checkBoxHelper.EditorEvent(event, model, option, index);
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool BorvTableDelegate::helpEvent(QHelpEvent *pEvent, QAbstractItemView *pView,
                                  const QStyleOptionViewItem &Option, const QModelIndex &Index)
{
    if (!pEvent || pEvent->type() != QEvent::ToolTip) {
        return QAbstractItemDelegate::helpEvent(pEvent, pView, Option, Index);
    }
    auto *table = qobject_cast<QTableView *>(pView);
    if (!table) {
        return QStyledItemDelegate::helpEvent(pEvent, pView, Option, Index);
    }
    QRect area = Option.rect;
    if (table->horizontalHeader()->isVisible()) {
        // Cell rectangles are in viewport coordinates, while the tooltip area is relative to the
        // view, which also holds the header. With a header 24 high, a row at y 0 becomes y 24. The
        // tooltip closes when the pointer leaves this area.
        area.translate(0, table->horizontalHeader()->height());
    }
    const QString text = CellToolTip(Index);
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(pEvent->globalPos(), text, pView, area);
    }
    // Reported as handled even without a text, so no other tooltip handling follows.
    return true;
}
