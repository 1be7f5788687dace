#pragma once
// A pluggable check of a validating line edit (BorvLineEdit::AddValidator). The line edit runs
// its validators after all of its own checks have passed, in the order they were added; a
// validator that answers false makes the field illegal and, when it wrote one, its message
// becomes the field's tooltip. The line edit never owns a validator: its Qt parent does, and the
// field drops a validator that is destroyed while still attached. GUI thread only.

#include <QObject>
#include <QString>

class BorvLineEditValidator : public QObject
{
    Q_OBJECT
public:
    explicit BorvLineEditValidator(QObject *parent = nullptr) : QObject(parent) {}

    // Whether text is acceptable; when it is not, message may receive the text to show.
    virtual bool Validate(const QString &text, QString &message) const = 0;
};
