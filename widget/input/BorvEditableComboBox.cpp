/*
 * Merges the verdict of a line edit with the rules of the combo box around it. SigValidated stores
 * the verdict and its message, which UpdateToolTip reads. CommitChange records index and text
 * together; m_checkText decides which of the two IsDirty and Revert go by, and whether focus-out
 * undoes a text that names no item.
 */
#include "widget/input/BorvEditableComboBox.h"

#include <QEvent>
#include <QLineEdit>

#include "core/JournalSender.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/shadow/BorvDropShadowEffect.h"

BorvEditableComboBox::BorvEditableComboBox(QWidget *parent) : BorvComboBox(parent) {}

void BorvEditableComboBox::EnableCheckText(bool check)
{
    m_checkText = check;
}

bool BorvEditableComboBox::IsCheckText() const
{
    return m_checkText;
}

void BorvEditableComboBox::setLineEdit(QLineEdit *edit)
{
    auto *editor = qobject_cast<BorvLineEdit *>(edit);
    // A refused editor stays with the caller, and the box keeps the line edit it had.
    if (!editor) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "The editor of an editable combo box must be a BorvLineEdit");
        return;
    }
    BorvDropShadowEffect::RemoveEffect(editor);
    // A line edit keeps the fixed height of a stand-alone field; inside the box it takes the
    // box's edit field, or its text sits below the field and is cut by the box's frame.
    editor->setMinimumHeight(0);
    editor->setMaximumHeight(QWIDGETSIZE_MAX);
    QComboBox::setLineEdit(editor);
    editor->installEventFilter(this);
    connect(editor, &BorvLineEdit::SigValidated, this, &BorvEditableComboBox::SlotLineEditValidated);
}

void BorvEditableComboBox::setToolTip(const QString &tip)
{
    BorvComboBox::setToolTip(tip);
    if (auto *editor = qobject_cast<BorvLineEdit *>(lineEdit())) {
        editor->SetStatus(IsLegal(), tip, true);
    }
}

void BorvEditableComboBox::SlotLineEditValidated(bool blLegal, QString strToolTip)
{
    m_editorLegal = blLegal;
    m_editorToolTip = strToolTip;
    if (blLegal) {
        ValidateValue();
    } else {
        SetStatus(false);
    }
}

void BorvEditableComboBox::UpdateToolTip()
{
    if (m_editorLegal) {
        BorvComboBox::UpdateToolTip();
    } else {
        setToolTip(m_editorToolTip);
    }
}

bool BorvEditableComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::FocusIn) {
        // The box takes over the focus its editor got, so that leaving the field reaches
        // focusOutEvent below and its text check.
        setFocus(Qt::MouseFocusReason);
    }
    return BorvComboBox::eventFilter(watched, event);
}

void BorvEditableComboBox::focusOutEvent(QFocusEvent *event)
{
    // The whole text must match, case included: with an item "Abc", a typed "abc" is reverted.
    // This runs before the base handler, which then sees the restored state.
    if (IsEditable() && m_checkText && findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        Revert();
    }
    BorvComboBox::focusOutEvent(event);
}

void BorvEditableComboBox::CommitChange()
{
    m_defaultIndex = currentIndex();
    m_oriText = currentText();
}

bool BorvEditableComboBox::IsDirty()
{
    // With index 2 committed and still current, the checked mode reports no change whatever the
    // editor shows.
    return m_checkText ? currentIndex() != m_defaultIndex : currentText() != m_oriText;
}

bool BorvEditableComboBox::IsDefault()
{
    return BorvComboBox::IsDefault() && currentText().isEmpty();
}

void BorvEditableComboBox::Revert()
{
    if (m_checkText) {
        BorvComboBox::Revert();
        // Typing leaves the index alone, so the committed index may still be current while the
        // editor shows another text: put the item's text back.
        if (IsEditable() && currentIndex() >= 0 && currentText() != itemText(currentIndex())) {
            setEditText(itemText(currentIndex()));
        }
        return;
    }
    // The order matters: a change to index -1 empties the editor, so a committed text that names
    // no item is written back only afterwards.
    const int index = SelectByText(m_oriText, -1);
    if (index < 0) {
        setEditText(m_oriText);
    }
}

void BorvEditableComboBox::Reset()
{
    m_oriText.clear();
    BorvComboBox::Reset();
}
