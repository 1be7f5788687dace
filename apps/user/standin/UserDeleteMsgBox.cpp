/*
 * Asks for confirmation, then sends the names to the controller and relays its result. The names
 * are held in two forms: raw in m_names for the request, and escaped in the message, which is
 * HTML.
 */
#include "apps/user/standin/UserDeleteMsgBox.h"

#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/BorvMsgWidget.h"

UserDeleteMsgBox::UserDeleteMsgBox(UserController *controller, const QList<UserData> &records, QWidget *over)
    : QObject(over), m_controller(controller)
{
    for (const UserData &record : records) {
        m_names.append(record.Name());
    }
    QStringList shown;
    for (const QString &name : m_names) {
        shown.append(name.toHtmlEscaped());
    }
    m_box = BorvMsgWidget::ShowMsgBox(over,
                                      StrTable::LoadStr(StrTable::user_delete_users_confirm) + QStringLiteral("<br>") +
                                          shown.join(QStringLiteral(", ")),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(m_box, &BorvMsgWidget::SigYesClicked, this, &UserDeleteMsgBox::Delete);
    connect(m_box, &BorvMsgWidget::SigNoClicked, this, &QObject::deleteLater);
}

void UserDeleteMsgBox::Delete()
{
    // Connected only once Yes is clicked, and before the request goes out. The handler first drops
    // the connection, so a further SigDeleteUsersDone emits nothing while deleteLater is pending.
    connect(m_controller, &UserController::SigDeleteUsersDone, this, [this](bool ok, const Json::Value &) {
        disconnect(m_controller, nullptr, this, nullptr);
        emit SigDeleteUserDone(ok);
        deleteLater();
    });
    m_controller->DeleteUsersFromCRVM(m_names);
}
