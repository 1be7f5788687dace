#pragma once
// The server selection in a framed program window ("Log in to a Borvath product") on the first
// screen, for login hosts that show windows modally over themselves. Asks the History tab's
// delete questions through the kit's message box and runs the named slot of the tab on Yes.
// The header's close button and the widget's Cancel close it. GUI thread only.

#include "widget/window/BorvBaseWindow.h"

class ServerSelectionWidget;

class ServerSelectionWindow : public BorvBaseWindow
{
    Q_OBJECT
public:
    ServerSelectionWindow();

    ServerSelectionWidget *GetWidget() const { return m_widget; }

signals:
    void SigCrvSelected(QString strIp, int Port, QString strUser, QString strPassword, bool blHttps,
                        bool blPasswdSaved);

public slots:
    void SlotShowDeleteBox(QString strMsg, QObject *pTarget, QString strSlot);

private:
    ServerSelectionWidget *m_widget = nullptr;
};
