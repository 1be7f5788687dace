/*
 * Creates, fills and reads the cell editors of the rule table and paints its cells. Editing runs
 * from createEditor through setEditorData to setModelData, which stores both a shown text and a
 * raw value and emits SigRuleChanged only when the raw value or the replacement differs. The row's
 * key, held in the text column, decides how a row behaves: marker rows offer types 1 and 2, text
 * rules offer 0, 2 and 1 with an editable replacement. Painting goes in layers: row background,
 * cell content, then grid line. The last editing row is kept here for the highlight alone.
 */
#include "apps/transactions/Wizard/TextFilterTableDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <initializer_list>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QTextDocument>

#include "apps/transactions/Wizard/TextFilterTable.h"
#include "skin/Skin.h"
#include "storeutil/TransParsingRule.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"
#include "widget/itemview/BorvItemRoles.h"

namespace TextFilterTableDelegateFile {

// Must match the table's column order, as the model is built there.
enum { kTextColumn = 0, kActionColumn = 1 };
constexpr int kComboHeight = 32;
constexpr int kComboLineEditHeight = 28;
constexpr int kEditorWiden = 8;
// Separates text rules from the marker rows; the same type number means different things in the
// two groups.
const char kTextRule[] = "text_rule";

// The key is stored in the text column alone, so any cell of the row can be passed in.
QString Key(const QModelIndex &index)
{
    return index.sibling(index.row(), kTextColumn).data(TransParsingRule::kKeyRole).toString();
}

// Builds the shown text of a type 1 text rule, the action's name followed by the replacement in
// quotes and brackets: abc gives a text ending in ("abc"). CaptureStringWithingQuotation takes the
// replacement back out of this form, so the two must be changed together.
QString TextAction(const QString &replacementShown)
{
    return TransParsingRule::GetActionString(QLatin1String(kTextRule), 1) +
           QStringLiteral("(\"%1\")").arg(replacementShown);
}

BorvLineEdit *PlainLineEdit(QWidget *parent)
{
    auto *edit = new BorvLineEdit(parent);
    edit->SetVType(VTYPE_NONE);
    edit->SetAllowBlank(false);
    edit->SetMaxLength(0);
    return edit;
}

}  // namespace TextFilterTableDelegateFile

// Returns what stands between the first and the last quote of the matched part, without the outer
// quotes. For a text ending in ("a"b") the match is "a"b", the split gives a and b, and joining
// them restores a"b. Text without a quoted part, or with nothing between the quotes, gives an
// empty string.
QString CaptureStringWithingQuotation(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("(\"([^)]*)\")"));
    const QRegularExpressionMatch match = quoted.match(text);
    const QString captured = match.hasMatch() ? match.captured(0) : QString();
    return captured.split(QLatin1Char('"'), Qt::SkipEmptyParts).join(QLatin1Char('"'));
}

TextFilterTableDelegate::TextFilterTableDelegate(TextFilterTable *table) : BorvTableDelegate(table), m_table(table) {}

TextFilterTableDelegate::~TextFilterTableDelegate() = default;

QWidget *TextFilterTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &index) const
{
    using namespace TextFilterTableDelegateFile;
    if (index.column() == kTextColumn)
        return CreateLineEdit(parent);
    if (index.column() == kActionColumn)
        return CreateComboBox(parent, index);
    // A null editor tells the view that the delete column cannot be edited.
    return nullptr;
}

BorvLineEdit *TextFilterTableDelegate::CreateLineEdit(QWidget *parent) const
{
    BorvLineEdit *edit = TextFilterTableDelegateFile::PlainLineEdit(parent);
    edit->setFocus();
    return edit;
}

// Item data holds the rule type, not the position: in a text rule the second item has type 2 and
// the third type 1. Code that selects or reads an entry must therefore go by data. The combo
// commits itself on three occasions: the table's SigCommitEditor, the end of typing, and a changed
// selection.
BorvComboBox *TextFilterTableDelegate::CreateComboBox(QWidget *parent, const QModelIndex &index) const
{
    using namespace TextFilterTableDelegateFile;
    auto *combo = new BorvComboBox(parent);
    combo->setFixedHeight(kComboHeight);
    // Persistent, because rows can be added or removed while the editor is open and a plain index
    // would go stale.
    const QPersistentModelIndex editing(index);
    // The combo is the context object, so the connection ends with it. The const_cast is needed
    // because the commitData signal is not const while this method is.
    connect(m_table, &TextFilterTable::SigCommitEditor, combo, [this, combo, editing](const QModelIndex &emitted) {
        if (emitted == editing)
            emit const_cast<TextFilterTableDelegate *>(this)->commitData(combo);
    });
    const QString key = Key(index);
    if (key != QLatin1String(kTextRule)) {
        for (int type : {1, 2})
            combo->addItem(TransParsingRule::GetActionString(key, type, true), type);
    } else {
        // Editable so that the replacement can be typed straight into the action's text.
        combo->setEditable(true);
        BorvLineEdit *edit = PlainLineEdit(combo);
        edit->setMinimumHeight(kComboLineEditHeight);
        combo->setLineEdit(edit);
        connect(edit, &QLineEdit::editingFinished, combo, [this, combo] {
            const int current = combo->currentIndex();
            // With type 1 current, the typed line is reduced to its quoted part and the item's
            // text rebuilt from it, so the list shows the same replacement that is about to be
            // committed. Other types have no replacement and are committed as they are.
            if (current >= 0 && combo->itemData(current).toInt() == 1) {
                const QString captured = CaptureStringWithingQuotation(combo->lineEdit()->text());
                const int textItem = combo->findData(1);
                if (textItem >= 0)
                    combo->setItemText(textItem, TextAction(captured));
            }
            emit const_cast<TextFilterTableDelegate *>(this)->commitData(combo);
        });
        combo->addItem(TransParsingRule::GetActionString(QLatin1String(kTextRule), 0), 0);
        combo->addItem(TransParsingRule::GetActionString(QLatin1String(kTextRule), 2), 2);
        // The replacement is stored raw and turned into its display form here; setModelData
        // converts it the other way with CtrlToRaw.
        combo->addItem(TextAction(TransUtils::GetDisplayPattern(index.data(TransParsingRule::kReplacementRole).toString())),
                       1);
    }
    // Connected after the items are added: QComboBox selects the first item put into an empty
    // list, and that change would otherwise commit a type nobody chose.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
            [this, combo] { emit const_cast<TextFilterTableDelegate *>(this)->commitData(combo); });
    return combo;
}

// Gives the editor a name made of the column's header and the text in rowColumn of the same row,
// in the form "header (row text)".
void TextFilterTableDelegate::NameCellEditor(BorvLineEdit *edit, const QModelIndex &index, int rowColumn)
{
    const QString column = index.model() ? index.model()->headerData(index.column(), Qt::Horizontal).toString()
                                         : QString();
    const QString row = index.sibling(index.row(), rowColumn).data(Qt::DisplayRole).toString();
    // The row's text may be markup (a marker's action); the status line shows names as plain text.
    QString rowText = row.simplified();
    // The markup is rendered to plain text through a document, and simplified() then folds line
    // breaks and runs of spaces into single spaces.
    if (Qt::mightBeRichText(row)) {
        QTextDocument plain;
        plain.setHtml(row);
        rowText = plain.toPlainText().simplified();
    }
    // With no row text the header stands alone, without empty brackets.
    edit->setAccessibleName(rowText.isEmpty() ? column : QStringLiteral("%1 (%2)").arg(column, rowText));
    // Connected once per editor: the reason the field gives goes into the refusal's status text.
    if (!edit->property("NamedCellEditor").toBool()) {
        // The view may call setEditorData repeatedly for one editor; this property keeps the
        // handler from being connected again each time.
        edit->setProperty("NamedCellEditor", true);
        // (Its tooltip: a pluggable validator's message reaches the tooltip only.)
        connect(edit, &BorvLineEdit::SigValidated, edit, [edit](bool legal, const QString &) {
            edit->setProperty("InvalidText", legal ? QString() : edit->toolTip());
        });
    }
}

bool TextFilterTableDelegate::IsOptionalPattern(const QModelIndex &index)
{
    return index.isValid() && TextFilterTableDelegateFile::Key(index) == QLatin1String("cancel");
}

// Only a marker row of type 2 has its pattern compiled. A lone opening bracket is therefore
// invalid there, while the same text passes in a type 1 marker or in a text rule. An invalid
// index, such as that of a removed row, also counts as not invalid.
bool TextFilterTableDelegate::IsInvalidExpression(const QModelIndex &index, const QString &pattern)
{
    using namespace TextFilterTableDelegateFile;
    if (!index.isValid() || Key(index) == QLatin1String(kTextRule) ||
        index.sibling(index.row(), kActionColumn).data(TransParsingRule::kRawRole).toInt() != 2)
        return false;
    return !QRegularExpression(pattern).isValid();
}

void TextFilterTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<BorvLineEdit *>(editor)) {
        NameCellEditor(edit, index, TextFilterTableDelegateFile::kActionColumn);
        if (!edit->property("ExpressionChecked").toBool()) {
            // Set once per editor, as reloading the data would otherwise add another validator
            // each time.
            edit->setProperty("ExpressionChecked", true);
            // The validator outlives this call, so it keeps a persistent index. It reads the row's
            // type from the model at each check, and therefore follows a later change of the
            // action.
            const QPersistentModelIndex cell(index);
            edit->AddValidator(new BorvLineEditLambdaValidator(
                [cell](const QString &text, QString &message) {
                    if (!IsInvalidExpression(cell, TransUtils::CtrlToRaw(text)))
                        return true;
                    message = StrTable::LoadStr(StrTable::transactions_event_regex_invalid);
                    return false;
                },
                edit));
        }
        // The cancel marker may be left empty (a device that never cancels); every other pattern
        // and text to find is required.
        edit->SetAllowBlank(IsOptionalPattern(index));
        // The display form is loaded here; the raw form is derived from the edited text on commit.
        edit->setText(index.data(Qt::DisplayRole).toString());
        // Checked at once, so an empty or broken pattern is marked as soon as its editor opens,
        // before anything is typed.
        edit->Validate();
    } else if (auto *combo = qobject_cast<BorvComboBox *>(editor)) {
        // Selecting the stored type would fire currentIndexChanged, whose handler commits the
        // editor; blocked, loading a cell does not write it back.
        const QSignalBlocker blocker(combo);
        combo->SelectByData(index.data(TransParsingRule::kRawRole).toInt(), -1);
    }
}

// Writes an editor's value into the cell. The text column gets the typed text as display and its
// CtrlToRaw form as raw value. The action column gets the action's text, the replacement and the
// type.
void TextFilterTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    using namespace TextFilterTableDelegateFile;
    if (index.column() == kTextColumn) {
        auto *edit = qobject_cast<BorvLineEdit *>(editor);
        if (!edit)
            return;
        // What the operator typed is what the cell holds, an empty entry too: the table refuses an
        // empty required pattern (ValidateValue) rather than keeping the old one unseen.
        const QString old = index.data(TransParsingRule::kRawRole).toString();
        const QString text = edit->text();
        const QString raw = TransUtils::CtrlToRaw(text);
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, raw, TransParsingRule::kRawRole);
        // The comparison is on raw values, so committing an untouched editor emits no change
        // signal.
        if (raw != old)
            emit SigRuleChanged();
        return;
    }
    auto *combo = qobject_cast<BorvComboBox *>(editor);
    // With nothing selected there is no type to store, and the cell keeps its value.
    if (index.column() != kActionColumn || !combo || combo->currentIndex() < 0)
        return;
    const QString key = Key(index);
    // The type and the old values are read before the first setData. Each write emits dataChanged,
    // on which the view may reload the open editor from the model, and the combo could then show
    // the old type again.
    const int type = combo->currentData().toInt();
    const int oldType = index.data(TransParsingRule::kRawRole).toInt();
    const QString oldReplacement = index.data(TransParsingRule::kReplacementRole).toString();
    QString replacement;
    if (key != QLatin1String(kTextRule)) {
        // The cell's text is made with the last argument false, while the combo's entries use
        // true.
        model->setData(index, TransParsingRule::GetActionString(key, type, false), Qt::DisplayRole);
    } else if (type == 1) {
        // Taken from the line edit and not from the item, as the typed replacement may not have
        // reached the item's text yet.
        const QString captured = CaptureStringWithingQuotation(combo->lineEdit() ? combo->lineEdit()->text() : QString());
        replacement = TransUtils::CtrlToRaw(captured);
        model->setData(index, TextAction(captured), Qt::DisplayRole);
    } else {
        model->setData(index, TransParsingRule::GetActionString(key, type), Qt::DisplayRole);
    }
    // Empty except for a type 1 text rule, so switching to another type clears the stored
    // replacement.
    model->setData(index, replacement, TransParsingRule::kReplacementRole);
    model->setData(index, type, TransParsingRule::kRawRole);
    // The type alone is not enough: going from replacement a to b keeps type 1 and is still a
    // change.
    if (type != oldType || replacement != oldReplacement)
        emit SigRuleChanged();
}

void TextFilterTableDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &index) const
{
    using namespace TextFilterTableDelegateFile;
    BorvTableDelegate::updateEditorGeometry(editor, option, index);
    // Widens the editor by 8 pixels on either side of the base class's geometry: 200 pixels become
    // 216, the height unchanged.
    editor->setGeometry(editor->geometry().adjusted(-kEditorWiden, 0, kEditorWiden, 0));
}

void TextFilterTableDelegate::SetLastEditingRow(int row)
{
    // A negative row is ignored and the previous one stays.
    if (row >= 0)
        m_lastEditingRow = row;
}

void TextFilterTableDelegate::SlotCommitEditor(QWidget *pEditor)
{
    emit commitData(pEditor);
}

void TextFilterTableDelegate::PaintBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    using namespace TextFilterTableDelegateFile;
    PaintEditableRow(painter, option, index, m_lastEditingRow, GetHoverRow(), {kTextColumn, kActionColumn},
                     kActionColumn);
}

// Paints the row's highlight and, in the given columns, a field frame that hints at the editor. It
// works from its arguments alone, with the editing and hovered rows passed in; choiceColumn also
// gets the combo arrow.
void TextFilterTableDelegate::PaintEditableRow(QPainter *painter, const QStyleOptionViewItem &option,
                                               const QModelIndex &index, int editingRow, int hoverRow,
                                               std::initializer_list<int> fieldColumns, int choiceColumn)
{
    const Skin *skin = GetSkinInstance();
    const bool selected = option.state & QStyle::State_Selected;
    const bool editing = index.row() == editingRow;
    const bool hovered = index.row() == hoverRow;
    // Selection and editing take precedence over hovering, so a selected row does not change
    // colour under the mouse.
    if (selected || editing) {
        painter->fillRect(option.rect,
                          skin->GetColor(SKIN_MODULE::BORV_TREE_VIEW, SKIN_BORV_TREE_VIEW::TREE_ROW_SELECTED_COLOR));
    } else if (hovered) {
        painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
    }
    // Rows without a highlight show no frames, and columns missing from the list get the row
    // colour alone.
    if (!(selected || editing || hovered) || std::find(fieldColumns.begin(), fieldColumns.end(), index.column()) == fieldColumns.end())
        return;
    // Leaves 4 pixels at either side and 3 at the bottom: a cell of 100 by 32 gets a filled field
    // of 92 by 29.
    const QRect field = option.rect.adjusted(4, 0, -4, -3);
    painter->save();
    painter->fillRect(field, QColor(QStringLiteral("#E9EEF2")));
    painter->setPen(QPen(QColor(QStringLiteral("#C8D2DC")), 1));
    painter->drawRect(field);
    if (index.column() == choiceColumn) {
        const QPixmap arrow = LoadSkinPixmap(skin->GetPath(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::INDICATOR_NORMAL));
        painter->drawPixmap(QPoint(option.rect.right() - 30, option.rect.top() + 3), arrow);
    }
    painter->restore();
}

void TextFilterTableDelegate::PaintCellText(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const Skin *skin = GetSkinInstance();
    const int border = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_BORDER_WIDTH);
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    // Raised by the border's width, which leaves room for the grid line at the bottom.
    copy.rect.setBottom(copy.rect.bottom() - border);
    copy.font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    const QString text = index.data(Qt::DisplayRole).toString();
    // The style's item painting would show markup as literal tags, so such text is laid out by a
    // document instead.
    if (index.data(TransParsingRule::kRichTextRole).toBool()) {
        QTextDocument document;
        document.setDefaultFont(copy.font);
        QTextOption textOption(copy.displayAlignment);
        textOption.setTextDirection(copy.direction);
        document.setDefaultTextOption(textOption);
        document.setHtml(text);
        painter->save();
        // The document has no width set and does not elide, so without the clip a long text would
        // run into the next cell.
        painter->setClipRect(option.rect);
        painter->translate(option.rect.topLeft() + QPoint(11, 3));
        document.documentLayout()->draw(painter, QAbstractTextDocumentLayout::PaintContext());
        painter->restore();
        return;
    }
    const int margin = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_TEXT_MARGING);
    const QFontMetrics metrics(copy.font);
    // Compares the text with its elided form at the width left for it: in a cell 200 wide with a
    // margin of 10 and a border of 1, that is 188 pixels.
    const bool elided = metrics.elidedText(text, Qt::ElideRight, copy.rect.width() - margin - 2 * border) != text;
    // The highlight is already painted by PaintBackground; with the flag left on, the style would
    // draw its own selection over it.
    copy.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, copy, index);
    // An empty string is recorded when the text fits, which replaces a value left from a narrower
    // column.
    RecordCellValue(index, elided ? text : QString(), BORV_ROLE_ELIDED_TEXT);
}

void TextFilterTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Must come first, as its fills are opaque rectangles laid under the content; the grid line
    // comes last so that nothing covers it.
    PaintBackground(painter, option, index);
    if (index.data(TransParsingRule::kDeleteButtonRole).toBool())
        m_cancelHelper.PaintCancelBtn(painter, option, index);
    else
        PaintCellText(painter, option, index);
    painter->save();
    PaintGridLine(painter, option, index);
    painter->restore();
}

bool TextFilterTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    // The helper sees the event first, and the base class gets it in either case. A click on the
    // button reaches the table through the helper's SigCancelClicked, which the table connects to
    // SlotDeleteItem.
    m_cancelHelper.EditorEvent(event, model, option, index);
    return BorvTableDelegate::editorEvent(event, model, option, index);
}
