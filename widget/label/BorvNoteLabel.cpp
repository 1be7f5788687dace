/*
 * Replaces the skin's minimum height with its own, then sets the text.
 */
#include "widget/label/BorvNoteLabel.h"

BorvNoteLabel::BorvNoteLabel(QWidget *parent, const QString &text) : BorvElideLabel(parent)
{
    setMinimumSize(0, 28);
    setText(text);
}
