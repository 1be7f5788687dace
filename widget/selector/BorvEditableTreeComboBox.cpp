#include "widget/selector/BorvEditableTreeComboBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "skin/Skin.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"

BorvEditableTreeComboBox::BorvEditableTreeComboBox(QWidget *parent) : BorvTreeComboBox(parent)
{
    m_lineEdit = new BorvLineEdit(m_box, VTYPE_NONE, false, -1);
    m_lineEdit->setFixedHeight(SkinInt(SKIN_BORV_TREE_COMBO_BOX::LINEEDIT_HEIGHT));
    // Giving the box its line edit makes it editable; setEditable would first build a line
    // edit of its own and the box's pop-up list, which this box never shows (the rows float in
    // a list of their own).
    m_box->setLineEdit(m_lineEdit);
    // The box holds only the shown row: completing from it would turn the first typed letter
    // into that row's text, and Return would add the typed text to it.
    m_box->setCompleter(nullptr);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_box->installEventFilter(this);
    // A click on the text opens (or closes) the rows as the arrow does.
    m_lineEdit->installEventFilter(this);
    m_lineEdit->SetKbdType(static_cast<KEYBOARD_ENABLE_TYPE>(0));
}

int BorvEditableTreeComboBox::GetVisiableItemCount() const
{
    return m_visibleCount == -1 ? GetCount() : m_visibleCount;
}

void BorvEditableTreeComboBox::ResetFilterResult()
{
    if (m_visibleCount != -1) {
        m_visibleCount = -1;
        UpdateVisibleItems(QString());
    }
}

void BorvEditableTreeComboBox::UpdateVisibleItems(const QString &filter)
{
    m_visibleCount = 0;
    const bool emptyFilter = filter.isEmpty();
    // Hidden and highlighted rows are states of the list.
    TreeComboBoxListWidget *list = List();
    const int count = list->count();
    // The row Return picks is highlighted: the one named as typed (any case), else the first
    // shown: a whole name typed picks that row, not an earlier one that contains it.
    QListWidgetItem *first = nullptr;
    QListWidgetItem *named = nullptr;
    for (int row = 0; row < count; ++row) {
        QListWidgetItem *item = list->item(row);
        bool shown = item->text().contains(filter, Qt::CaseInsensitive);
        if (shown && !emptyFilter && item->flags() == Qt::NoItemFlags) {
            shown = false;
        }
        // Only changes reach the view, so a keystroke costs one pass over the rows.
        if (item->isHidden() == shown) {
            item->setHidden(!shown);
        }
        const bool highlight = shown && !emptyFilter && m_visibleCount == 0;
        if (item->isSelected() != highlight) {
            item->setSelected(highlight);
        }
        if (shown) {
            ++m_visibleCount;
            if (!first) {
                first = item;
            }
            if (!named && !emptyFilter && item->text().compare(filter, Qt::CaseInsensitive) == 0) {
                named = item;
            }
        }
    }
    if (named && named != first) {
        first->setSelected(false);
        named->setSelected(true);
    }
    if (emptyFilter) {
        SetCurItemSelected(true);
    }
    ApplyFullStyleSheet();
    SetRestyleOnEnter(true);
    UpdateLayout();
}

void BorvEditableTreeComboBox::SlotTextChanged(const QString &text)
{
    UpdateVisibleItems(text);
    TreeComboBoxListWidget *list = List();
    if (m_visibleCount > 0 && list->isHidden()) {
        StyleListWidget();
        list->show();
        list->raise();
        MoveListWidget();
    } else if (m_visibleCount == 0 && list->isVisible()) {
        list->hide();
    }
}

void BorvEditableTreeComboBox::SlotPressed()
{
    const bool opening = !HasList() || List()->isHidden();
    if (opening) {
        ResetFilterResult();
    }
    BorvTreeComboBox::SlotPressed();
    if (opening && HasList() && List()->isVisible()) {
        // However the rows were opened (the arrow, a click on the text), what is typed next
        // replaces the shown name: it is a search, not an edit of it.
        m_lineEdit->selectAll();
    }
}

bool BorvEditableTreeComboBox::PickHighlightedRow()
{
    if (!HasList() || List()->isHidden() || m_visibleCount <= 0) {
        return false;
    }
    TreeComboBoxListWidget *list = List();
    const int count = list->count();
    for (int row = 0; row < count; ++row) {
        QListWidgetItem *item = list->item(row);
        if (!item->isHidden() && item->isSelected()) {
            list->setCurrentRow(row);
            OnActivated(list->model()->index(row, 0));
            ResetFilterResult();
            return true;
        }
    }
    return false;
}

void BorvEditableTreeComboBox::UpdateLayout()
{
    if (!HasList()) {
        // Sized and placed when it is made.
        return;
    }
    const int total = List()->count();
    const int shown = m_visibleCount == -1 ? total : m_visibleCount;
    int rows = qMin(shown, m_displayUnit);
    int separatorPart = 0;
    if (m_visibleCount == -1 || m_visibleCount == total) {
        const int separators = SeparatorCount();
        separatorPart = separators * SkinInt(SKIN_BORV_TREE_COMBO_BOX::SEPERATOR_HEIGHT);
        rows = qMax(0, rows - separators);
    }
    List()->setFixedHeight(rows * SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + ListFrameHeight() +
                           separatorPart);
    PlaceListWidget();
}

bool BorvEditableTreeComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // A second click soon after the first comes as a double-click: it toggles the rows too.
    if (watched == m_lineEdit &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && isEnabled()) {
        const bool opening = !HasList() || List()->isHidden();
        SlotPressed();
        if (opening) {
            m_lineEdit->setFocus(Qt::MouseFocusReason);
            m_lineEdit->selectAll();
            return true;
        }
        return event->type() == QEvent::MouseButtonDblClick;
    }
    if ((watched == m_box || watched == m_lineEdit) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return picks the row the typed text highlights (the single match, or the first).
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PickHighlightedRow()) {
            return true;
        }
    }
    if ((watched == m_box || watched == m_lineEdit) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape gives the current row's name back and closes the rows.
        if (HasList()) {
            List()->hide();
        }
        ResetFilterResult();
        {
            const QSignalBlocker quiet(m_lineEdit);
            SlotUpdateTextPanel(CurrentRowItem());
        }
        m_lineEdit->selectAll();
        return true;
    }
    if (watched == m_box) {
        if (event->type() == QEvent::FocusIn) {
            connect(m_lineEdit, &QLineEdit::textChanged, this, &BorvEditableTreeComboBox::SlotTextChanged,
                    Qt::UniqueConnection);
        } else if (event->type() == QEvent::FocusOut) {
            disconnect(m_lineEdit, &QLineEdit::textChanged, this, &BorvEditableTreeComboBox::SlotTextChanged);
            SlotUpdateTextPanel(CurrentRowItem());
        }
    }
    return BorvTreeComboBox::eventFilter(watched, event);
}

void BorvEditableTreeComboBox::resizeEvent(QResizeEvent *event)
{
    m_lineEdit->setFixedWidth(width() - SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_LEFT) -
                              SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_BTN_W) -
                              2 * SkinInt(SKIN_BORV_TREE_COMBO_BOX::BOX_PADDING));
    BorvTreeComboBox::resizeEvent(event);
}
