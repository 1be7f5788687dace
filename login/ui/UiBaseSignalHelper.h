#pragma once
// The signals of a login UI, on an object of their own so that the login controller can
// listen to any login UI whatever its widget class. Emit* lets UI code emit them.

#include <QObject>

class UiBaseSignalHelper : public QObject
{
    Q_OBJECT
public:
    explicit UiBaseSignalHelper(QObject *parent = nullptr) : QObject(parent) {}

    void EmitSigStartLogin() { emit SigStartLogin(); }
    void EmitSigDestroyed() { emit SigDestroyed(); }

signals:
    void SigStartLogin();
    void SigCancelLogin();
    void SigCancelOtp();
    void SigLostPhoneClicked();
    void SigDestroyed();
};
