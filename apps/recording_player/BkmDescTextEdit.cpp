/*
 * Sets up a plain-text editor with a length limit and steps in on key presses and loss of focus
 * around the base class's handling.
 */
#include "apps/recording_player/BkmDescTextEdit.h"

#include <QKeyEvent>

#include "strings/StrTable.h"

BkmDescTextEdit::BkmDescTextEdit(QWidget *parent) : BorvTextEdit(parent, TEXT_VTYPE_NONE, true, kMaxLength)
{
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setAcceptRichText(false);
    RetranslateUi();
}

void BkmDescTextEdit::RetranslateUi()
{
    setPlaceholderText(StrTable::LoadStr(StrTable::vtry_common_common_description));
}

void BkmDescTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An accepted key event does not travel on to the parent widget, which might otherwise act
        // on Return.
        event->accept();
        return;
    }
    BorvTextEdit::keyPressEvent(event);
}

void BkmDescTextEdit::focusOutEvent(QFocusEvent *event)
{
    BorvTextEdit::focusOutEvent(event);
    if (toPlainText().isEmpty()) {
        viewport()->update();
    }
}
