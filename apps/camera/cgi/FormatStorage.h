#pragma once
// Asks the camera's recording server to format the storage card of the camera being edited:
// "BORV.Vantory.Camera.Wizard" "FormatSDCard" v1 with the device page's connection settings (as
// CheckStorage sends them, the password encrypted and never logged) and "timeout" "300". The
// outcome arrives as SigFormatDone with a text ready to show: "Format Successful" for result 0
// (also when the reply has no result), the busy text for 2, "No card" for -1, "Format
// Unsuccessful" for any other result, a failed request, a missing editor or a device page field
// that is not there (nothing is sent then). GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <string>

#include <json/forwards.h>

class AbstractCameraEdit;
class Destructible;

class FormatStorage : public QObject
{
    Q_OBJECT
public:
    FormatStorage(QObject *parent, AbstractCameraEdit *edit);
    ~FormatStorage() override;

    void Format();
    void Abort();
    int GetReqId() const { return m_reqId; }

    void FormatWebApiCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

    // What the callback reads of a reply ("result"), on any thread: the parse thread reads it.
    static Json::Value ReadReply(const Json::Value &data);
    static QString ReplyText(bool success, const Json::Value &data);
    // The request parameters from the editor's device page; false (and an empty object) when the
    // editor or one of the fields is missing.
    static bool BuildParams(AbstractCameraEdit *edit, Json::Value &params);
    // The parameters as the journal shows them: without the password.
    static std::string LoggedParams(const Json::Value &params);

signals:
    void SigFormatDone(QString strMsg);

private:
    AbstractCameraEdit *m_edit;
    int m_reqId = 0;
};
