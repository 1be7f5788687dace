#pragma once
// STAND-IN: the delete prompt for accounts, least form: a Yes/No box over the given widget's window
// listing their names; Yes deletes them from the recording server through the controller (the
// choice of also deleting them from the storage server's operating system is not offered),
// then SigDeleteUserDone reports the outcome once and the prompt deletes itself; No deletes it at
// once. Replaced by the prompt of "Users app lists: group list models, group information form,
// user list filter and sorting, user row delegate, delete confirmations", which keeps this name.
// GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>

#include "apps/user/UserData.h"

#include "widget/BorvMsgWidget.h"
class UserController;

class UserDeleteMsgBox : public QObject
{
    Q_OBJECT
public:
    UserDeleteMsgBox(UserController *controller, const QList<UserData> &records, QWidget *over);

    BorvMsgWidget *GetBox() const { return m_box; }

signals:
    void SigDeleteUserDone(bool blSuccess);

private:
    void Delete();

    UserController *m_controller;
    QStringList m_names;
    QPointer<BorvMsgWidget> m_box;
};
