#pragma once
// The product's own steps of a sign-in, asked by the login controller: the form shown before
// any sign-in, the version check, and the stored session cookie. GetLoginHelper creates the
// desktop client's helper (LoginHelperVtryc). GUI thread only.

#include <QObject>
#include <QString>

class LoginFormData;

class LoginHelperBase : public QObject
{
    Q_OBJECT
public:
    explicit LoginHelperBase(QObject *parent = nullptr) : QObject(parent) {}

    // The form shown when no sign-in ran yet. pwdSaved: the shown login has a saved password;
    // autoLoginOption: the user's auto-login option; helperAutoLogin: sign in automatically
    // with retries regardless of those.
    virtual void FillInitialLoginInfo(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                      bool &helperAutoLogin) = 0;
    // The same form, except that a saved password whose reading needs libcrypto may be left
    // unread: form.password is then empty, pwdSaved true, and the result the number of
    // characters it shows as until ReadInitialPassword reads it; -1 when the form is complete
    // (the base fills it with FillInitialLoginInfo).
    virtual int FillInitialLoginInfoUnread(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                           bool &helperAutoLogin);
    // The password FillInitialLoginInfoUnread left unread, read now: pwdSaved false and an empty
    // text when it proves unreadable (or is no longer saved).
    virtual QString ReadInitialPassword(bool &pwdSaved);
    // 0 when client and server fit, 1 when the server package is older than this client
    // supports, 2 when this client is older than the server demands; message explains.
    virtual int CheckVersionCompatible(QString &message) = 0;
    // A form from the current session, for a silent re-sign-in.
    virtual void FillFakeSignedInInfo(LoginFormData &form) = 0;
    // The session cookie stored by the last UpdateCookie.
    virtual void FillPreviousCookie(QString &sid, QString &dualAuthCookie) = 0;
    // Stores the current session cookie; the base stores nothing.
    virtual void UpdateCookie(const QString &sid, const QString &dualAuthCookie);

    static LoginHelperBase *GetLoginHelper(QObject *parent);
};
