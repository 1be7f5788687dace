#pragma once
// Stand-in: the kit's modal question box, run with exec(). Replaced by the widget kit's dialog
// message box (window frame, masks and message boxes), whose interface this one follows; until
// then a plain modal dialog with the text and its buttons. GUI thread only.

#include <QDialog>

#include "widget/BorvMsgWidget.h"

class BorvDialogMsgBox : public QDialog
{
    Q_OBJECT
public:
    BorvDialogMsgBox(QWidget *parent, const QString &text, BORV_BOTTOM_BTN_TYPE buttons, BORV_ICON_TYPE icon);

    QString Text() const { return m_text; }
    // Answers as a click would (Yes accepts, No rejects); for callers that script the box.
    void Answer(bool yes);

signals:
    void SigYesClicked();
    void SigNoClicked();

private:
    QString m_text;
};
