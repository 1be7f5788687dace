#pragma once
// Automatic re-login after the server ended the session by force. Only the decoder-device
// target waits for its server and signs in again by itself; the desktop client always takes
// the plain path (a message box with the reason, then the ordinary sign-out), so here the
// helper only answers that it is not supported. GUI thread only.

#include <QObject>

class ReloginHelper : public QObject
{
    Q_OBJECT
public:
    explicit ReloginHelper(QObject *parent = nullptr) : QObject(parent) {}

    // True only on the decoder-device target with auto-login set; never in this client.
    static bool IsSupportRelogin();
    void Start();

signals:
    void SigConditionReady();
    void SigFailed();
};
