#pragma once
// The stream path field of the device page: a validating line edit whose text holds the stream
// address without its scheme, the camera's user name and password included. While the field
// has no focus it shows the text with the password part masked (StreamPathParts::MaskPassword);
// the text itself, which the page, the commands and the capability sources read, never changes.
// Focus, selection and editing are those of the line edit. GUI thread only.

#include "widget/input/BorvLineEdit.h"

class CamStreamPathEdit : public BorvLineEdit
{
    Q_OBJECT
public:
    explicit CamStreamPathEdit(QWidget *parent);

    // What the field shows now: the masked text while unfocused.
    QString DisplayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
