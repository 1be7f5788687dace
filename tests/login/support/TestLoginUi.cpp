#include "TestLoginUi.h"

#include <QMetaObject>

#include "login/LoginController.h"

namespace TestLoginUiFile {

// "1SlotRequestSession()" -> "SlotRequestSession"
QString MemberName(const char *code)
{
    QString name = QString::fromLatin1(code ? code : "");
    if (!name.isEmpty()) {
        name.remove(0, 1);
    }
    return name.left(name.indexOf(QLatin1Char('(')));
}

}  // namespace TestLoginUiFile

TestLoginUi::TestLoginUi(bool bind)
{
    if (bind && LoginController::GetInstance()) {
        LoginController::GetInstance()->BindLoginUi(this);
    }
}

TestLoginUi::~TestLoginUi() = default;

void TestLoginUi::ShowErrorMessage(const QString &title, const QString &text, bool isError)
{
    errorMessages << Message{title, text, isError};
}

void TestLoginUi::ShowSslErrorMsg(const char *acceptSlot, const char *rejectSignal)
{
    acceptMember = TestLoginUiFile::MemberName(acceptSlot);
    rejectMember = TestLoginUiFile::MemberName(rejectSignal);
}

bool TestLoginUi::AnswerCertificate(bool accept)
{
    LoginController *login = LoginController::GetInstance();
    const QString member = accept ? acceptMember : rejectMember;
    if (!login || member.isEmpty()) {
        return false;
    }
    acceptMember.clear();
    rejectMember.clear();
    return QMetaObject::invokeMethod(login, member.toLatin1().constData(), Qt::DirectConnection);
}
