#pragma once
// The interface every login UI implements (the login window's panel, the open-in-new-window
// login dialog, the local display's login screen), through which the login controller drives
// it; the UI reports the user's actions through its signal helper. A UI binds itself to the
// controller after construction; destroying it emits SigDestroyed() first, so that the
// controller forgets it (and cancels a running sign-in). GUI thread only.

#include <functional>

#include "login/ui/LoginFormData.h"
#include "login/ui/UiBaseSignalHelper.h"

class LoginUiBase
{
public:
    // Of int: a UI takes any other value too (the sign-in window's panel then shows no form),
    // which an enum of these two alone could not hold.
    enum FormType : int
    {
        FORM_ACCOUNT = 0,  // address, user, password, HTTPS
        FORM_OTP = 1,      // one-time code, trust this device, lost phone
    };

    LoginUiBase() = default;
    virtual ~LoginUiBase();
    LoginUiBase(const LoginUiBase &) = delete;
    LoginUiBase &operator=(const LoginUiBase &) = delete;

    QObject *GetSignalHelper() { return &m_signalHelper; }

    virtual void SetLoginButtonEnabled(bool enabled) = 0;
    virtual void SetFormEnabled(bool enabled) = 0;
    virtual void SetFormType(LoginUiBase::FormType type) = 0;
    virtual void SetLoading(bool loading) = 0;
    virtual void HideMessage() = 0;
    // isError false shows the text as a plain notice.
    virtual void ShowErrorMessage(const QString &title, const QString &text, bool isError) = 0;
    virtual void ShowNormalMessage(const QString &text) = 0;
    // Asks the user to trust the server's certificate: acceptance calls the controller's
    // member named by acceptSlot ("1SlotRequestSession()"), refusal emits its signal named by
    // rejectSignal ("2SigUiCancelLogin()").
    virtual void ShowSslErrorMsg(const char *acceptSlot, const char *rejectSignal) = 0;
    virtual void ShowDualAuthPanel() = 0;
    virtual void SetData(const LoginFormData &data) = 0;
    // As SetData, for a form whose saved password is not read yet: the password field shows
    // `length` mask characters for it until `read` gives it (an empty text, for a password that
    // proved unreadable, empties the field). The UI calls `read` before anything uses or changes
    // the field (GetData, an edit, the server selection), or at ReadPendingPassword. False when
    // the UI keeps no such form (the base): the caller then reads the password itself.
    virtual bool SetDataPasswordPending(const LoginFormData &data, int length, std::function<QString()> read);
    // Reads the password SetDataPasswordPending left unread, when it still is.
    virtual void ReadPendingPassword() {}
    virtual LoginFormData GetData() const = 0;
    virtual LoginUiBase::FormType GetFormType() const = 0;

protected:
    UiBaseSignalHelper m_signalHelper;
};
