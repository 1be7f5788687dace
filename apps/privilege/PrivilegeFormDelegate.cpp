/*
 * Paints a privilege table's cells and passes mouse and key events to the check-box helper. The
 * set of checkable columns, filled through SetColumnCheckable, decides per cell whether PaintItem
 * hands over to the helper or draws icon and name itself. Edit and disabled mode are held in the
 * helper alone. NameWidth repeats PaintItem's horizontal layout, so a change to one has to be made
 * in the other.
 */
#include "apps/privilege/PrivilegeFormDelegate.h"

#include <QPainter>
#include <QTableView>
#include <QtMath>
#include <QPixmap>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/label/TextAdvanceCache.h"

PrivilegeFormDelegate::PrivilegeFormDelegate(QTableView *view, QObject *parent) : BorvGridDelegate(view, parent)
{
}

void PrivilegeFormDelegate::SetColumnCheckable(int column, bool checkable)
{
    if (checkable) {
        m_checkableColumns.insert(column);
    } else {
        m_checkableColumns.remove(column);
    }
}

void PrivilegeFormDelegate::SetDisabledMode(bool disabled)
{
    m_checkBox.SetDisabledMode(disabled);
}

void PrivilegeFormDelegate::SlotToggleEdit(bool blEdit)
{
    m_checkBox.SetPreviewMode(!blEdit);
}

bool PrivilegeFormDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    // The helper sees every event first, and its result is not used; the grid delegate still gets
    // the event and decides the return value.
    m_checkBox.EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void PrivilegeFormDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    if (m_checkableColumns.contains(index.column())) {
        m_checkBox.PaintCheckBox(painter, rect, index);
        return;
    }
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QPixmap pixmap = decoration.canConvert<QPixmap>() ? decoration.value<QPixmap>() : QPixmap();
    // The text starts behind the icon: in a cell with its left edge at 0, a 16 px wide icon sits
    // at 25 and the name begins at 25 + 16 + 3 = 44.
    rect.setLeft(rect.left() + kNameIndent);
    if (!pixmap.isNull()) {
        const double dpr = pixmap.devicePixelRatioF();
        // Pixmap sizes are device pixels, so they are divided by the ratio before centring. For a
        // cell from 100 to 129 and a 32 px pixmap at ratio 2, y is 115 - 8 = 107.
        const int y = int((rect.top() + (rect.bottom() - rect.top() + 1) / 2) - (pixmap.height() / dpr) * 0.5);
        painter->drawPixmap(rect.left(), y, pixmap);
        rect.setLeft(int(rect.left() + pixmap.width() / dpr + kIconGap));
    }
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                           rect.right() - rect.left() + 1);
    if (index.data(PRIVILEGE_ROLE_NAME_DISABLED).toBool()) {
        painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    }
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

int PrivilegeFormDelegate::NameWidth(const QModelIndex &index) const
{
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QPixmap pixmap = decoration.canConvert<QPixmap>() ? decoration.value<QPixmap>() : QPixmap();
    int width = kNameIndent;
    if (!pixmap.isNull()) {
        width += int(pixmap.width() / pixmap.devicePixelRatioF()) + kIconGap;
    }
    // Kept for the program: the camera section measures the same thousands of names at every
    // opening of a profile.
    return width + qCeil(TextAdvanceCache::Advance(m_pTableView ? m_pTableView->font() : QFont(),
                                                   index.data(Qt::DisplayRole).toString()));
}
