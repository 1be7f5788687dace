/*
 * Edits and draws the cells of the event table through two roles of the model: Qt::UserRole holds
 * the value (a bool for the type, the pattern for the text) and Qt::DisplayRole the words shown. A
 * change in an open editor goes through its slot to commitData, the view then calls setModelData,
 * and the changed model makes the view call setEditorData, which validates the text again.
 * Painting tests the same stored values, so a cell and its editor judge an expression alike.
 */
#include "apps/transactions/EventConfig/TransEventConfigDelegate.h"

#include <QPainter>
#include <QPersistentModelIndex>
#include <QRegularExpression>

#include "apps/transactions/Wizard/TextFilterTableDelegate.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"
#include "widget/itemview/BorvItemRoles.h"

namespace TransEventConfigDelegateFile {

// These numbers must match the column enum in TransEventConfigTable.cpp, which builds the rows.
enum { kEventColumn = 0, kTypeColumn = 1, kTextColumn = 2 };
constexpr int kEditorHeight = 33;
constexpr int kEditorWiden = 8;

QString TypeText(bool regular)
{
    return StrTable::LoadStr(regular ? StrTable::transactions_event_regex : StrTable::transactions_event_plain);
}

}  // namespace TransEventConfigDelegateFile

TransEventConfigDelegate::TransEventConfigDelegate(QObject *parent) : BorvTableDelegate(parent) {}

TransEventConfigDelegate::~TransEventConfigDelegate() = default;

// Works from a cell of any column, since it looks up the type and text cells of the same row. The
// text "(" makes a regular-expression row invalid but is fine in a plain row; an empty pattern
// compiles and so passes.
bool TransEventConfigDelegate::IsInvalidExpression(const QModelIndex &index)
{
    using namespace TransEventConfigDelegateFile;
    if (!index.sibling(index.row(), kTypeColumn).data(Qt::UserRole).toBool())
        return false;
    return !QRegularExpression(index.sibling(index.row(), kTextColumn).data(Qt::UserRole).toString()).isValid();
}

QWidget *TransEventConfigDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    using namespace TransEventConfigDelegateFile;
    if (index.column() == kTypeColumn) {
        auto *combo = new BorvComboBox(parent);
        combo->setFixedHeight(kEditorHeight);
        // Both items go in before the signal is connected: the first item added to an empty combo
        // box becomes current, which would call SlotEditorIndexChanged while the editor is still
        // being made.
        combo->addItem(TypeText(false), false);
        combo->addItem(TypeText(true), true);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TransEventConfigDelegate::SlotEditorIndexChanged);
        return combo;
    }
    if (index.column() == kTextColumn) {
        auto *edit = new BorvLineEdit(parent);
        edit->setFixedHeight(kEditorHeight);
        edit->SetVType(VTYPE_NONE);
        edit->SetAllowBlank(true);
        edit->SetMaxLength(0);
        // The open editor covers the cell's warning icon and its tooltip: the editor itself
        // refuses an invalid expression of a regular-expression row, with the same words.
        const QPersistentModelIndex cell(index);
        // The validator outlives this call, so it holds the cell as a persistent index and reads
        // the row's type anew at each check. Once the row is removed the index is invalid and the
        // text is accepted.
        edit->AddValidator(new BorvLineEditLambdaValidator(
            [cell](const QString &text, QString &message) {
                if (!cell.isValid() || !cell.sibling(cell.row(), kTypeColumn).data(Qt::UserRole).toBool() ||
                    QRegularExpression(text).isValid())
                    return true;
                message = StrTable::LoadStr(StrTable::transactions_event_regex_invalid);
                return false;
            },
            edit));
        edit->setFocus();
        // The editor stays open (a persistent one) and closing it does not commit: each keystroke
        // reaches the row, or what was typed is lost on Return, on another cell and on Save.
        connect(edit, &QLineEdit::textEdited, this, &TransEventConfigDelegate::SlotEditorTextEdited);
        return edit;
    }
    VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Unexpected column[%d] to call createEditor", index.column());
    // A bare widget instead of null; setEditorData and setModelData both pass over it because
    // neither cast matches.
    return new QWidget(parent);
}

void TransEventConfigDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<BorvComboBox *>(editor)) {
        // Without the blocker, selecting the stored value would count as a choice of the user's
        // and be committed back to the model.
        const QSignalBlocker blocker(combo);
        combo->SelectByData(index.data(Qt::UserRole).toBool(), -1);
    } else if (auto *edit = qobject_cast<BorvLineEdit *>(editor)) {
        TextFilterTableDelegate::NameCellEditor(edit, index, TransEventConfigDelegateFile::kEventColumn);
        // Its own commit comes back here: the same text is not set again (the cursor would jump).
        const QString text = index.data(Qt::UserRole).toString();
        if (edit->text() != text)
            edit->setText(text);
        // Runs on each reload, also when the text was left alone, so the invalid mark follows
        // every keystroke that was committed.
        edit->Validate();
    }
}

void TransEventConfigDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    using namespace TransEventConfigDelegateFile;
    if (auto *combo = qobject_cast<BorvComboBox *>(editor)) {
        // With no item selected there is no choice to store, and the row keeps its value.
        if (index.column() != kTypeColumn || combo->currentIndex() < 0)
            return;
        // Read before the first setData: the changed display text reloads the combo box from the
        // value still stored, and the second setData brings it back to the new choice.
        const bool regular = combo->currentData().toBool();
        model->setData(index, TypeText(regular), Qt::DisplayRole);
        model->setData(index, regular, Qt::UserRole);
    } else if (auto *edit = qobject_cast<BorvLineEdit *>(editor)) {
        if (index.column() != kTextColumn)
            return;
        // The value first: the shown text's change reloads the open editor from it.
        const QString text = edit->text();
        model->setData(index, text, Qt::UserRole);
        model->setData(index, text, Qt::DisplayRole);
    }
}

void TransEventConfigDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    using namespace TransEventConfigDelegateFile;
    BorvTableDelegate::updateEditorGeometry(editor, option, index);
    // Widens the base class's rectangle by 8 pixels on each side: an editor at x 200 with width
    // 100 comes to x 192 with width 116, before it is cut to the view.
    QRect rect = editor->geometry().adjusted(-kEditorWiden, 0, kEditorWiden, 0);
    // The text column is the table's last: widened past the view, a refused editor's red frame
    // would lose its right side under the table's edge.
    if (const QWidget *view = editor->parentWidget())
        rect = rect.intersected(view->rect());
    editor->setGeometry(rect);
}

void TransEventConfigDelegate::SetLastEditingRow(int row)
{
    // A negative row is ignored, so paint goes on using the row edited last.
    if (row >= 0)
        m_lastEditingRow = row;
}

void TransEventConfigDelegate::SlotEditorTextEdited(const QString &)
{
    // commitData makes the view call setModelData for this editor and leaves it open.
    if (auto *edit = qobject_cast<BorvLineEdit *>(sender()))
        emit commitData(edit);
}

void TransEventConfigDelegate::SlotEditorIndexChanged(int)
{
    if (auto *combo = qobject_cast<BorvComboBox *>(sender()))
        emit commitData(combo);
}

void TransEventConfigDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    using namespace TransEventConfigDelegateFile;
    const Skin *skin = GetSkinInstance();
    TextFilterTableDelegate::PaintEditableRow(painter, option, index, m_lastEditingRow, GetHoverRow(),
                                              {kTypeColumn, kTextColumn}, kTypeColumn);
    const int border = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_BORDER_WIDTH);
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    // The content ends above the bottom border, where the grid line is drawn.
    copy.rect.setBottom(copy.rect.bottom() - border);
    copy.font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    // Clearing the flag keeps the style from drawing its own selection look in the cell.
    copy.state &= ~QStyle::State_Selected;
    const bool invalid = index.column() == kTextColumn && IsInvalidExpression(index);
    if (invalid) {
        // The warning icon before the text, as a refused field shows it.
        const QPixmap warning = LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_WARN));
        const QSize size = LogicalSize(warning);
        const QRect icon(QPoint(copy.rect.left() + 6, copy.rect.center().y() - size.height() / 2), size);
        painter->drawPixmap(icon.topLeft(), warning);
        // QRect::right() is the last pixel inside the icon: with the cell's left at 100 and an
        // icon 16 wide, the icon covers 106 to 121 and the text area starts at 125.
        copy.rect.setLeft(icon.right() + 4);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const int margin = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_TEXT_MARGING);
    // Measured after the icon has narrowed the rectangle, so a text can be cut in an invalid row
    // that would fit in a valid one.
    const bool elided =
        QFontMetrics(copy.font).elidedText(text, Qt::ElideRight, copy.rect.width() - margin - 2 * border) != text;
    QStyledItemDelegate::paint(painter, copy, index);
    // The error message takes precedence over the full text of a cut cell; with neither, an empty
    // tip is recorded.
    const QString tip = invalid ? StrTable::LoadStr(StrTable::transactions_event_regex_invalid) : (elided ? text : QString());
    RecordCellValue(index, tip, BORV_ROLE_ELIDED_TEXT);
    painter->save();
    // Drawn last and with the untouched option, whose rectangle still includes the border strip
    // left free above.
    PaintGridLine(painter, option, index);
    painter->restore();
}
