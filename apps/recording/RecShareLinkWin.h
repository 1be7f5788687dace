#pragma once
// The share-link window of one recording whose sharing the server has just switched on: a "Link"
// tab (download and view links) and an "Embedded" tab (the HTML code that embeds its player),
// each address in a read-only box with a copy button. It is made from the data of the
// "EnableShare" reply with the member "crvId" (the recording's server) added by the caller, who
// shows it modal: OpenModalWin(listWidget, new RecShareLinkWin(data)). Its content is fixed at
// construction: it sends no request and reports no error. A copy shows "Copied to clipboard."
// in the bottom bar for five seconds. The header's close button and "Close" close it; it is
// deleted when closed. GUI thread only.

#include <json/forwards.h>

#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class EmbeddedPage;
class LinkPage;

class RecShareLinkWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit RecShareLinkWin(const Json::Value &replyData);
    ~RecShareLinkWin() override;

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    LinkPage *GetLinkPage() const { return m_link; }
    EmbeddedPage *GetEmbeddedPage() const { return m_embedded; }

private:
    BorvTabWidget *m_tabs = nullptr;
    LinkPage *m_link = nullptr;
    EmbeddedPage *m_embedded = nullptr;
};
