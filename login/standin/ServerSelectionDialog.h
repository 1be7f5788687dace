#pragma once
// Stand-in: the server selection dialog (login history and local-network search). Replaced by
// the login history's selection window (login/ui/select/). Until then showing it logs and closes
// it at once; it never selects a server. GUI thread only.

#include <QWidget>

class ServerSelectionDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ServerSelectionDialog(QWidget *parent);

signals:
    void SigCrvSelected(QString strIp, int Port, QString strUsername, QString strPassword, bool blHttps,
                        bool blPwdSaved);

protected:
    void showEvent(QShowEvent *event) override;
};
