#include "login/ui/LoginHelperVtryc.h"

#include "core/VTRYJson.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginFormData.h"
#include "login/ui/LoginHelperUtils.h"

void LoginHelperVtryc::FillInitialLoginInfo(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                            bool &helperAutoLogin)
{
    pwdSaved = false;
    if (HistoryManager *history = HistoryManager::GetInstance()) {
        const BorvLoginInfo last = history->GetLastLoginHistory();
        if (!last.GetFarlinkId().isEmpty())
            form.address = last.GetFarlinkId();
        else if (!last.GetHost().isEmpty())
            form.address = QStringLiteral("%1:%2").arg(last.GetHost()).arg(last.GetPort());
        form.user = last.GetUsername();
        form.password = last.GetPassword();
        form.https = last.IsHttps();
        if (!history->GetHistory().isEmpty())
            pwdSaved = JsonIn(history->GetHistory().first(), "PwdSaved", false);
    }
    ClientSettingManager *settings = ClientSettingManager::GetInstance();
    autoLoginOption = settings && settings->GetLoginSettings().IsAutoLogin;
    helperAutoLogin = false;
}

int LoginHelperVtryc::CheckVersionCompatible(QString &message)
{
    if (!LoginHelperUtils::CheckDeviceMinVersionSatisfy(message)) {
        return 2;
    }
    if (!LoginHelperUtils::CheckVntMinVersionSatisfy(message)) {
        return 1;
    }
    return 0;
}

void LoginHelperVtryc::FillFakeSignedInInfo(LoginFormData &form)
{
    LoginHelperUtils::StoreLoginPanelLoginInfo(form);
}

void LoginHelperVtryc::FillPreviousCookie(QString &sid, QString &dualAuthCookie)
{
    sid.clear();
    dualAuthCookie.clear();
}
