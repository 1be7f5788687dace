#pragma once
// What the two login windows share: centring on a screen, the untrusted-certificate question
// (its Continue and Cancel invoke members of the login controller named in Qt's signature
// notation, such as "1SlotRequestSession()"), and the error box. GUI thread only.

#include <QString>

class QObject;
class QWidget;
class BorvDialogMsgBox;

class LoginWindowUtils
{
public:
    // Places the window's frame centred on the screen of that number (the primary when none).
    static void CenterOnScreen(QWidget *window, int screen);
    // Non-blocking: the answer arrives through the named members. The text says the certificate
    // changed when the target is the login controller and its login had accepted another one.
    static BorvDialogMsgBox *ShowSslErrorBox(QWidget *parent, QObject *target, const QString &slotOk,
                                             const QString &slotCancel);
    static BorvDialogMsgBox *ShowErrorBox(QWidget *parent, const QString &text);
    // The string-table "Loading..." without its dots, and the animation's text at value v of a
    // cycle (0 to 3 dots).
    static QString LoadingBaseText();
    static QString LoadingText(const QString &base, double value);
};
