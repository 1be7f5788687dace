/*
 * Displays one account in a label and deletes itself on close, so it must be created with new.
 * FromData may be called again to show another account.
 */
#include "apps/user/standin/UserEditor.h"

#include <QLabel>

#include "apps/user/User.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"

UserEditor::UserEditor(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(420, 220);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setContentsMargins(12, 12, 12, 12);
    AddContent(m_text);
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

void UserEditor::FromData(const UserData &user)
{
    m_user = user;
    SetTitle(StrTable::LoadStr(StrTable::user_edit_user_info) + QStringLiteral(" - ") + user.Name());
    // Account text is escaped because the label shows HTML. One arg() call with three strings
    // replaces the markers in a single pass, so a name holding %2 stays as typed.
    m_text->setText(QStringLiteral("<b>%1</b><br>%2<br>%3")
                        .arg(user.Name().toHtmlEscaped(), user.Desc().toHtmlEscaped(),
                             User::GetStatusRenderStr(user.Status(), user.ExpireDate()).toHtmlEscaped()));
}
