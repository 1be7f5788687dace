#pragma once
// The server selection in a window-modal Qt dialog ("Log in to a Borvath product"), opened by
// the login window. Asks the History tab's delete questions in a Yes/No box over itself and
// runs the named slot of the tab on Yes. Deletes itself when closed. GUI thread only.

#include <QDialog>

class ServerSelectionWidget;

class ServerSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ServerSelectionDialog(QWidget *parent);

    ServerSelectionWidget *GetWidget() const { return m_widget; }

signals:
    void SigCrvSelected(QString strIp, int Port, QString strUser, QString strPassword, bool blHttps,
                        bool blPasswdSaved);

public slots:
    void SlotShowDeleteBox(QString strMsg, QObject *pTarget, QString strSlot);

private:
    ServerSelectionWidget *m_widget = nullptr;
};
