#pragma once
// The live raw text of a POS device whose settings are being edited: Connect asks the recording
// server to open a temporary ("anonymous") connection to the device with the settings given,
// then the text the server collected from it is asked for at once and again 3 s after each answer
// (never two requests at a time; a poll asked early takes the place of the wait). An answer
// without text (an encoding error) ends the polling until a poll is asked again. Pause, resume, clear and disconnect act on that connection;
// the server decodes the device's bytes with the encoding set. A disconnect asked while the
// connection is still being opened is told at once and closes the connection when it comes. A
// confirmed disconnect also ends the polling (an answer still on its way is dropped). A connected
// client that is destroyed closes its connection without waiting (one still being opened is closed
// when the server's answer comes). The collected text, which the
// server sends whole every time, is handed on as its last kTailBytes bytes at most (cut on a
// character boundary; GetCutBytes says how much went before). GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <json/json.h>

class Destructible;
class QWidget;

class TransInputStreamClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 3000;
    static constexpr int kTailBytes = 64 * 1024;

    TransInputStreamClient(QWidget *parent, int serverId);
    ~TransInputStreamClient() override;

    void Connect(const Json::Value &device);
    bool IsConnected() const { return m_connected; }
    QString GetToken() const { return m_token; }
    QString GetEncode() const { return m_encode; }
    // Bytes of the last text handed on that were cut before its tail (0: it came whole).
    long long GetCutBytes() const { return m_cutBytes; }
    // The poll timer, for tests to run its timeout.
    QTimer *GetPollTimer() { return &m_pollTimer; }
    // The text the server sent, as it is handed on: its tail, NULs and every other byte kept (a
    // byte that is no UTF-8 becomes U+FFFD).
    static QString TailText(const char *begin, const char *end, long long *cutBytes);
    // What a data reply (its data, or the whole reply of a failure) carries.
    struct DataReply
    {
        bool hasText = false;
        QString text;
        long long cutBytes = 0;
        // Without text: the encoding error and the suggested encodings, [[name, language id], ...].
        int errorCode = 0;
        Json::Value suggested{Json::arrayValue};
    };
    static DataReply ReadDataReply(bool ok, const Json::Value &data);

signals:
    void SigConnected();
    void SigDisconnected();
    void SigPaused();
    void SigResumed();
    void SigExecuteFailed(const QString &strMethod);
    void SigRawData(const QString &strData);
    void SigDataError(int ErrorCode, Json::Value SuggestedEncode);

public slots:
    void SlotGetData();
    void SlotSetEncode(const QString &strEncode);
    void SlotPause();
    void SlotResume();
    void SlotClearAll();
    void SlotDisconnect();

private:
    void SendExecWebApi(const QString &method);
    void DisconnectWithoutCallback(const QString &token);
    void StopPolling();
    void ConnectBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void GetDataBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void CheckExecutionSuccess(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

    const int m_serverId;
    bool m_connected = false;
    int m_dataReqId = 0;
    int m_connectReqId = 0;
    bool m_disconnectPending = false;
    QString m_token;
    QString m_encode;
    long long m_cutBytes = 0;
    QTimer m_pollTimer;
};
