#pragma once
// The desktop client's sign-in window, shown by the login controller at start and after each
// sign-out while the main dialog is hidden. It hosts the login panel (the login UI bound to the
// controller) and serves the panel's requests: the server selection (whose choice fills the
// panel), the client settings dialog, the untrusted-certificate question, the
// dual-authentication dialog and error boxes. It closes (and deletes itself) when the panel asks
// to, after a finished sign-in. GUI thread only.

#include <QSet>
#include <QWidget>

#include "login/ui/WindowLoginUi.h"

class DualAuthInitHelper;
class LoginPanel;

class LoginWindow : public QWidget, public WindowLoginUi
{
    Q_OBJECT
public:
    explicit LoginWindow(QWidget *parent = nullptr);

    void ShowNormalLoginDialog(int screen) override;
    void RetranslateUi();
    LoginPanel *GetPanel() const { return m_panel; }
    // The classes (with their base classes) and the object names of the window's widgets, in
    // every form: of the application style sheet, the rules that can select one of them are all
    // the window needs to look as it does with the whole sheet.
    static const QSet<QString> &StyleClasses();
    static const QSet<QString> &StyleNames();

public slots:
    void SlotShowErrorWindow(const QString &strMessage);
    void SlotSearchCrv();
    void SlotShowDualAuth();
    void SlotOpenLoginSetting();
    void SlotShowSslErrorMsg(QObject *pObject, QString strSlotOk, QString strSlotCancel);

private slots:
    // The client settings were saved: the maker logo follows "HideVntIcon".
    void SlotSettingsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    LoginPanel *m_panel;
    DualAuthInitHelper *m_dualAuthHelper;
};
