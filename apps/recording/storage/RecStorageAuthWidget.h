#pragma once
// The window that asks for the signed-in account's password before a local shared folder is
// deleted from its server, and confirms it with that server ("BORV.Core.User.PasswordConfirm"
// "auth", the password only inside the encrypted block). Submit or Return sends the field as it
// is (an empty password too), masked ("Loading...") until the answer: success emits
// SigAuthSuccess(true) and closes; failure shows "The password is invalid." until the next try.
// A request still pending is aborted with the window. Deleted when closed. GUI thread only.

#include <QSharedPointer>

#include <json/forwards.h>

#include "widget/window/BorvWindow.h"

class BorvLineEdit;
class Destructible;

class RecStorageAuthWidget : public BorvWindow
{
    Q_OBJECT
public:
    explicit RecStorageAuthWidget(int crvId);
    ~RecStorageAuthWidget() override;

    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    int GetPendingReqId() const { return m_reqId; }

    void AuthCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigAuthSuccess(bool blSuccess);

public slots:
    void SlotAuth();

private:
    int m_crvId;
    int m_reqId = 0;
    BorvLineEdit *m_password = nullptr;
};
