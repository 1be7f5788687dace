#pragma once
// An eliding label for notes (its colour comes from the style sheet), 28 pixels high at least.

#include "widget/label/BorvElideLabel.h"

class BorvNoteLabel : public BorvElideLabel
{
    Q_OBJECT
public:
    BorvNoteLabel(QWidget *parent, const QString &text);
};
