#pragma once
// A number or address field of the Transactions pages that keeps what is typed: the kit's line
// edits swallow the keys their type does not take ("ab-1" typed into a number field becomes 1
// unseen), so here the field holds the text as typed and its check refuses it with a reason that
// says the rule (a number field's range, an address's form). GUI thread only.

#include <QString>

class BorvLineEdit;

namespace TransTypedField {

// The field's input filter goes; a text of the wrong form is refused with reason, or, when reason
// is empty, with the field's integer range ("Please enter a value between 1 and 600.").
void KeepTyped(BorvLineEdit *field, const QString &reason = QString());
// "Please enter a value between {min} and {max}."
QString RangeReason(int min, int max);

}  // namespace TransTypedField
