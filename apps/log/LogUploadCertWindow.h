#pragma once
// The small modal window that uploads a certificate for the secure connection to a syslog
// server: the user picks a file ("Browse"), and "OK" posts it to the signed-in host as a
// one-part multipart form ("crtFile") through the calling thread's network access manager, so
// the session's cookies and the host certificate the user accepted at sign-in apply; no other
// certificate is accepted. A successful upload ({"success": true}) closes the window; any other
// outcome (a refusal, a body that is no JSON, a transport or certificate failure) shows "Failed
// to upload the file. Please check your network connection." and keeps the window open with
// the same file. A path that is no regular file sends nothing. A file that cannot be opened or
// is larger than kMaxFileBytes is not sent either: the failure message shows at once. The file
// is streamed from disk, never read whole. Closing the window aborts a running upload. Deletes
// itself when closed. GUI thread only.

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include "widget/window/BorvWindow.h"

class BorvElideLabel;
class BorvFileButton;
class BorvLineEdit;

class LogUploadCertWindow : public BorvWindow
{
    Q_OBJECT
public:
    explicit LogUploadCertWindow(QWidget *parent);
    ~LogUploadCertWindow() override;

    // A certificate is a few kilobytes; a file far larger is not one.
    static constexpr qint64 kMaxFileBytes = 8LL * 1024 * 1024;
    // An upload answer is a few dozen bytes.
    static constexpr qint64 kMaxReplyBytes = 64LL * 1024;

    // The upload URL for a host reached by scheme, address and port.
    static QString UploadUrl(const QString &scheme, const QString &address, int port);
    // The Content-Disposition header of the file part for a file name: double quotes, CR and
    // LF are percent-escaped so the name stays one quoted parameter.
    static QByteArray PartDisposition(const QString &fileName);
    // Whether an upload reply body reports success (JSON whose "success" is true).
    static bool IsUploadSuccess(const QByteArray &body);

    QString GetFilePath() const { return m_filePath; }
    BorvFileButton *GetFileButton() const { return m_fileButton; }
    BorvLineEdit *GetFileNameField() const { return m_fileName; }
    QNetworkReply *GetReply() const { return m_reply; }

public slots:
    void SlotSelectFile(QString strFileName);
    void SlotUpload();

private slots:
    void SlotUploadDone();

private:
    void InitUi();
    void RegSig();
    void ShowFailure();

    QString m_filePath;
    BorvFileButton *m_fileButton = nullptr;
    BorvLineEdit *m_fileName = nullptr;
    BorvElideLabel *m_prompt = nullptr;
    BorvElideLabel *m_certLabel = nullptr;
    QPointer<QNetworkReply> m_reply;
};
