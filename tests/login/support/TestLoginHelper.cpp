#include "TestLoginHelper.h"

#include "login/ui/LoginHelperUtils.h"

void TestLoginHelper::FillInitialLoginInfo(LoginFormData &form, bool &saved, bool &autoOption,
                                           bool &helperAutoLogin)
{
    form = initialForm;
    saved = pwdSaved;
    autoOption = autoLoginOption;
    helperAutoLogin = false;
}

int TestLoginHelper::CheckVersionCompatible(QString &message)
{
    if (!LoginHelperUtils::CheckDeviceMinVersionSatisfy(message)) {
        return 2;
    }
    return LoginHelperUtils::CheckVntMinVersionSatisfy(message) ? 0 : 1;
}

void TestLoginHelper::FillFakeSignedInInfo(LoginFormData &form)
{
    LoginHelperUtils::StoreLoginPanelLoginInfo(form);
}

void TestLoginHelper::FillPreviousCookie(QString &outSid, QString &outCookie)
{
    outSid = sid;
    outCookie = dualAuthCookie;
}

void TestLoginHelper::UpdateCookie(const QString &newSid, const QString &newCookie)
{
    sid = newSid;
    dualAuthCookie = newCookie;
}
