#pragma once
// Asks the update service which client installer is offered to this client and hands back its
// version, file name, address and checksum (InstallerInfo). Whether the offer is newer is for
// the caller to decide (IsNewerThanRunning: build numbers alone).
//
// The request is a GET of the service address (UpdateSettings; the test endpoint when
// "UseTestUpdateServer" is set) with the items identify, min_server, os ("Linux"), bits (this
// build's word size), file_type ("deb" for the installed package, "portable" otherwise) and
// tool_min_ver, added only when the address carries no query of its own. Only https is asked,
// also on every redirect hop (a hop elsewhere fails like a network error); at most 33 redirects
// are followed. Each request has 30 s to answer. Exactly one of SigFinished and SigError follows
// each Query() unless the querier is destroyed first; a failed query keeps the earlier result.
// Reply bodies beyond 1 MiB are refused as unreadable. GUI thread only.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class UpdateQuerier : public QObject
{
    Q_OBJECT
public:
    struct InstallerInfo
    {
        QString version;  // "major.minor.hotfix-build"
        QString name;
        QString url;
        QString checksum;
    };

    enum FILE_TYPE : int
    {
        FILE_TYPE_PORTABLE = 0,
        FILE_TYPE_INSTALLER = 1,
    };

    static constexpr int kTimeoutMs = 30000;
    static constexpr int kMaxRedirects = 33;
    static constexpr qint64 kMaxReplyBytes = 1024 * 1024;

    explicit UpdateQuerier(QObject *parent = nullptr);

    void SetFileType(FILE_TYPE type) { m_fileType = type; }
    FILE_TYPE GetFileType() const { return m_fileType; }
    void Query();
    InstallerInfo GetInstallerInfo() const { return m_installer; }
    static QString GetUpdateServerUrl();
    // For tests: the time-out of each request.
    void SetTimeoutMs(int ms) { m_timer.setInterval(ms); }
    // Whether a request is out: from Query() (or a redirect hop) until its reply is handled.
    bool IsQuerying() const { return m_timer.isActive(); }

    // The query of the request for a file type (the items in their order).
    static QString BuildQuery(FILE_TYPE type);
    // file_type's text: "portable", "deb" or empty.
    static QString FileTypeText(int type);
    // Parses a reply body. 0 with info filled; 1 when the body is no JSON object; 2 when
    // "version" or "installer" is missing.
    static int ParseReply(const QByteArray &body, InstallerInfo &info);
    // Whether the offered version's build number is above the running client's.
    static bool IsNewerThanRunning(const QString &offered);

signals:
    void SigFinished();
    void SigError(QString strErrMsg);
    void SigAbortRequest();

public slots:
    void SlotCheckQueryResult();
    void SlotAbort();

private:
    void Reset();
    void DoQuery();
    bool CheckRedirectedUrl(QNetworkReply *reply);
    void ParseJsonFromReply(const QByteArray &body);
    void Fail(const QString &text);

    int m_redirectCount = 0;
    QNetworkAccessManager *m_manager = nullptr;
    QTimer m_timer;
    QString m_currentUrl;
    FILE_TYPE m_fileType;
    InstallerInfo m_installer;
};
