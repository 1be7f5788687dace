#include "apps/user/standin/GroupDeleteMsgBox.h"

#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/BorvMsgWidget.h"

GroupDeleteMsgBox::GroupDeleteMsgBox(UserController *controller, const QList<GroupData> &records, QWidget *over)
    : QObject(over), m_controller(controller)
{
    for (const GroupData &record : records) {
        m_names.append(record.Name());
    }
    QStringList shown;
    for (const QString &name : m_names) {
        shown.append(name.toHtmlEscaped());
    }
    m_box = BorvMsgWidget::ShowMsgBox(over,
                                      StrTable::LoadStr(StrTable::user_delete_groups_confirm) + QStringLiteral("<br>") +
                                          shown.join(QStringLiteral(", ")),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(m_box, &BorvMsgWidget::SigYesClicked, this, &GroupDeleteMsgBox::Delete);
    connect(m_box, &BorvMsgWidget::SigNoClicked, this, &QObject::deleteLater);
}

void GroupDeleteMsgBox::Delete()
{
    connect(m_controller, &UserController::SigDeleteGroupsDone, this, [this](bool ok, const Json::Value &) {
        disconnect(m_controller, nullptr, this, nullptr);
        emit SigDeleteGroupDone(ok);
        deleteLater();
    });
    m_controller->DeleteGroupsFromCRVM(m_names);
}
