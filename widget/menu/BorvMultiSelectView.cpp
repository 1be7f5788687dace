/*
 * Draws the model's rows with a delegate of fixed row height and gives the view the full height of
 * all rows, so it never scrolls by itself. The constructor sets up font, delegate and model before
 * the first SlotFitRows; a model reset runs that slot again. Tick changes arrive as dataChanged
 * from the model and only repaint.
 */
#include "widget/menu/BorvMultiSelectView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHoverEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/menu/BorvMultiSelectModel.h"

namespace BorvMultiSelectViewFile {

// The look of the menu's check entries (MultiSelectModeBtn in the style sheet): a 2-pixel margin
// each side, the check mark at the left, the text 26 pixels in, 2 pixels above and 6 below.
constexpr int kMargin = 2;
constexpr int kTextLeft = 26;
constexpr int kTextTop = 2;
constexpr int kTextBottom = 6;
constexpr int kFontPixels = 12;
const QColor kBackground(0xF0, 0xF5, 0xFA);
const QColor kHoverBackground(0x00, 0x79, 0xBC);
const QColor kText(0x57, 0x57, 0x57);
const QColor kHoverText(0xFF, 0xFF, 0xFF);

class RowDelegate : public QStyledItemDelegate
{
public:
    RowDelegate(QObject *parent, int rowHeight) : QStyledItemDelegate(parent), m_rowHeight(rowHeight) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height does not depend on the row, which setUniformItemSizes requires: the view may
        // measure one row and use the result for all.
        return QSize(option.rect.width(), m_rowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool hovered = option.state & QStyle::State_MouseOver;
        const QRect box = option.rect.adjusted(kMargin, 0, -kMargin, 0);
        painter->fillRect(box, hovered ? kHoverBackground : kBackground);
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const QPixmap mark = LoadSkinPixmap(
            GetSkinInstance()
                ->GetPath(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::CHECK_BOX)
                .arg(checked ? QStringLiteral("chk") : QStringLiteral("unchk"), QStringLiteral("normal")));
        // Without a pixmap the row still gets its background and text, and the text does not move.
        if (!mark.isNull()) {
            const QSize size = LogicalSize(mark);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(QRect(QPoint(box.left(), box.top() + (box.height() - size.height()) / 2), size),
                                mark);
        }
        // The left inset is repeated at the right. In a row 200 wide the box is 196 wide from x 2,
        // and the text gets 144 from x 28; longer text is elided.
        const QRect textRect = box.adjusted(kTextLeft, kTextTop, -kTextLeft, -kTextBottom);
        painter->setFont(option.font);
        painter->setPen(hovered ? kHoverText : kText);
        const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                           textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }

private:
    int m_rowHeight;
};

}  // namespace BorvMultiSelectViewFile

using namespace BorvMultiSelectViewFile;

BorvMultiSelectView::BorvMultiSelectView(QWidget *parent, BorvMultiSelectModel *model)
    : QListView(parent),
      m_rowHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD,
                                            SKIN_BORV_MULTI_SELECT_FIELD::FILTER_MODECHK_H))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    // The delegate fills only the box between the margins. With no background of its own, the view
    // lets what lies behind it show in the 2 pixels at each side.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The delegate paints and elides with the option's font, which the view takes from its own, so
    // the size is set here.
    QFont rowFont = font();
    rowFont.setPixelSize(kFontPixels);
    setFont(rowFont);
    // The view does not own its delegate; the parent passed here is what deletes it.
    setItemDelegate(new RowDelegate(this, m_rowHeight));
    setModel(model);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        auto *rows = qobject_cast<BorvMultiSelectModel *>(this->model());
        // The signal follows the model's change, so a receiver reading the model finds the new
        // tick. Ticks set by code do not come through here.
        if (rows && rows->ToggleRow(index.row())) {
            emit SigRowToggled();
        }
    });
    connect(model, &QAbstractItemModel::modelReset, this, &BorvMultiSelectView::SlotFitRows);
    SlotFitRows();
}

// With a row height of 24, 3000 rows make the view 72000 pixels tall; without rows or a model it
// shrinks to 0.
void BorvMultiSelectView::SlotFitRows()
{
    // As tall as the rows: the menu's column scrolls, and only the rows in sight are drawn.
    setFixedHeight(model() ? model()->rowCount() * m_rowHeight : 0);
}

void BorvMultiSelectView::RefreshHover()
{
    if (!isVisible()) {
        return;
    }
    // Qt updates the hovered row from hover events, and a scroll under a still pointer may bring
    // none. One is made up at the pointer's present place; if no row is there, the old mark is
    // cleared.
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    QHoverEvent move(QEvent::HoverMove, pos, pos);
    QCoreApplication::sendEvent(viewport(), &move);
}
