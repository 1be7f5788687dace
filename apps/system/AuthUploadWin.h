#pragma once
// The small modal window of the 802.1X page that imports one certificate file (a user
// certificate, a private key or a CA certificate) for one interface. The user chooses a file
// ("Browse"); OK reads it whole, refuses it in words when it is empty, larger than
// kMaxFileBytes or cannot be read, and otherwise posts it to
// "BORV.Core.Network.Authentication.Cert" "upload" as a multipart form of three parts
// ("ifname", "upload_type", and the file under the upload type's name) through the web-API
// layer, so the session and the host certificate accepted at sign-in apply. What is sent is
// the bytes that were checked; the part carries the file's name only, never the local folder.
//
// A successful upload reads the settings again ("get") and hands that reply to the page
// (SigUploadDone) before the window closes, whatever that read gives. A refused upload shows
// the certificate error text of the reply (SysNetwork::GetErrorStr) and keeps the window open
// with the same file. A refusal shows under the file row, wrapped, so that the longest of the
// server's texts shows whole in the small window; choosing another file or OK clears it. Closing the window aborts a request still running. Deletes
// itself when closed. GUI thread only.

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvElideLabel;
class BorvFileButton;
class BorvLineEdit;
class Destructible;
class QLabel;
class NetSettingHelper;
class QHttpMultiPart;

class AuthUploadWin : public BorvWindow
{
    Q_OBJECT
public:
    // A certificate or key is a few kilobytes, a chain some dozens; a file far larger is neither.
    static constexpr qint64 kMaxFileBytes = 1024LL * 1024;

    AuthUploadWin(NetSettingHelper *helper, const QString &ifname, QString uploadType);
    ~AuthUploadWin() override;

    // The Content-Disposition of the file part: the upload type as its name and the file name
    // with backslashes, double quotes, CR and LF percent-escaped, so it stays one quoted
    // parameter.
    static QByteArray FileDisposition(const QString &uploadType, const QString &fileName);
    // The multipart body of an upload (its three parts in order).
    static QHttpMultiPart *MakeBody(const QString &ifname, const QString &uploadType, const QString &fileName,
                                    const QByteArray &content);
    // Why a file's bytes cannot be sent (read is false when it could not be read); empty when
    // they can.
    static QString RefusalText(bool read, const QByteArray &content);

    QString GetFilePath() const { return m_filePath; }
    QString GetUploadType() const { return m_uploadType; }
    BorvLineEdit *GetPathEdit() const { return m_pathEdit; }
    BorvFileButton *GetFileButton() const { return m_fileBtn; }
    BorvElideLabel *GetKindLabel() const { return m_kindLabel; }
    // The refusal shown, as plain text (empty: none).
    QString GetRefusal() const { return m_refusal; }
    QLabel *GetRefusalLabel() const { return m_refusalLabel; }
    bool IsUploading() const { return m_reqId >= 0; }

    // The replies of the upload and of the read after it (public for tests and the fuzz program).
    void UploadFileBack(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void AuthGetCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

signals:
    void SigUploadDone(Json::Value jsonResp);

public slots:
    void SlotOkClicked();
    void SlotFileSelected(const QString &strPath);
    void SlotLoadingMask(bool blMask);
    void SlotShowNoUsb();

private:
    int Send(const QString &api, const QString &method, const Json::Value &params, QHttpMultiPart *body,
             void (AuthUploadWin::*handler)(bool, const Json::Value &, const Json::Value &,
                                            QSharedPointer<Destructible>));
    void SendGetWebapi();
    void ShowRefusal(const QString &text);

    NetSettingHelper *m_helper;
    QString m_ifname;
    QString m_uploadType;
    BorvElideLabel *m_kindLabel = nullptr;
    BorvLineEdit *m_pathEdit = nullptr;
    BorvFileButton *m_fileBtn = nullptr;
    QLabel *m_refusalLabel = nullptr;
    QString m_refusal;
    QString m_filePath;
    int m_reqId = -1;
};
