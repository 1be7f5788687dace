#pragma once
// One connected client in the clients mini widget: user, client kind and the time since the
// sign-in (hhh:mm:ss, computed once when the row is made against the server clock of the
// UtilsStoreBridge; a sign-in in the future reads 00:00:00), and a button that asks to end the
// client's connections (SigRemove). GUI thread only.

#include <QDateTime>
#include <QWidget>

class BorvAutoElideLabel;
class QPushButton;

class ClientStatusRow : public QWidget
{
    Q_OBJECT
public:
    ClientStatusRow(QWidget *parent, const int &id, const QString &user, const QString &ip, const QString &type,
                    const QDateTime &loginTime);

    int GetId() const { return m_id; }
    QString GetUserText() const { return m_user; }
    QString GetTypeText() const;
    QString GetTimeText() const;
    QPushButton *GetKillButton() const { return m_killBtn; }
    static QString GetTimeStringFromSecs(const qint64 &secs);

signals:
    void SigRemove(int Id, QString strUserName);

public slots:
    void SlotRemove();

private:
    int m_id = 0;
    QString m_user;
    BorvAutoElideLabel *m_userLabel = nullptr;
    BorvAutoElideLabel *m_typeLabel = nullptr;
    BorvAutoElideLabel *m_timeLabel = nullptr;
    QWidget *m_separator = nullptr;
    QPushButton *m_killBtn = nullptr;
};
