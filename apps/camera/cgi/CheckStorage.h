#pragma once
// Asks the camera's recording server whether the camera being edited has a storage card and how
// full it is: "BORV.Vantory.Camera.Wizard" "CheckSDCardSize" v1 to the editor's recording server,
// with the connection settings as they stand on the device page (address, port, account, vendor,
// model, channel; the password sent encrypted and never logged). The outcome arrives as
// SigCheckDone with a text ready to show and a style-sheet colour: "Card ready: <used> / <total>
// (GB)" in the status blue for status 0, else "No card" in the status red, also for a failed
// request, a missing editor or a device page field that is not there (nothing is sent then).
// Sizes travel in KiB and are read as 64-bit numbers (cards of 2 TiB and more). A new Check
// aborts the pending one, whose reply is then never reported. The reply's members are read on
// the parse thread (ReadReply), the rest on the GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/forwards.h>

class AbstractCameraEdit;
class Destructible;

class CheckStorage : public QObject
{
    Q_OBJECT
public:
    CheckStorage(QObject *parent, AbstractCameraEdit *edit);
    ~CheckStorage() override;

    void Check();
    void Abort();
    int GetReqId() const { return m_reqId; }

    void CheckWebApiCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    // What the callback reads of a reply ("status", "size", "usedSize"), on any thread.
    static Json::Value ReadReply(const Json::Value &data);
    // The text and colour of a reply (also what a failure gives: success false).
    static void ReplyText(bool success, const Json::Value &data, QString &text, QString &color);

signals:
    void SigCheckDone(QString strMsg, QString strColor);

private:
    AbstractCameraEdit *m_edit;
    int m_reqId = 0;
};
