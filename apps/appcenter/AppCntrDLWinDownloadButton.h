#pragma once
// One download button of a client-tool download window: a title, a description and the download
// icon. A click fetches its record's file: the 32/64-bit choice first when the record asks for
// it (Cancel sends nothing), then either the short link resolved (a plain GET without the
// server's cookies, cut at "url=" up to the next quote) or the server asked for the address
// (one query at a time: a new one aborts the pending one). The window is masked from the click
// until the answer. An accepted address (AppCntrDownloadRules::AcceptAddress) goes to the
// download manager under its last path segment made plain (whose hint and download list show
// it); a failed query, a page without an address and a refused address are said in
// words and nothing is downloaded. A record that is not valid makes the button inert. Closing the
// window aborts a short-link fetch still running. GUI thread.

#include <QPushButton>

#include <json/json.h>

#include "apps/appcenter/AppCntrDownloadInfo.h"

class Destructible;
class QLabel;
class QNetworkReply;

class AppCntrDLWinDownloadButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AppCntrDLWinDownloadButton(QWidget *parent = nullptr);

    void SetTitle(const QString &text);
    void SetDesc(const QString &text);
    void SetDownloadInfo(const AppCntrDownloadInfo &info) { m_info = info; }
    const AppCntrDownloadInfo &GetDownloadInfo() const { return m_info; }
    QLabel *GetTitleLabel() const { return m_title; }
    QLabel *GetDescLabel() const { return m_desc; }
    int GetPendingReq() const { return m_reqId; }

    // The server's answer to the address query (public for the fuzz program and tests): a text
    // that is an accepted address is downloaded, anything else is said.
    void QueryResultBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

public slots:
    void SlotDownload();
    void SlotQueryFile(bool bl32Bits);
    void SlotExtractFullUrl();

private:
    void OpenClientDownloadMsgBox();
    void ShortUrlRequest(const QString &url);
    void AddDownloadTask(const QString &url);
    void Tell(const QString &text);

    AppCntrDownloadInfo m_info;
    int m_reqId = 0;
    QLabel *m_title = nullptr;
    QLabel *m_desc = nullptr;
};
