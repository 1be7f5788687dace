#pragma once
// The page of shared addresses: a description and any widgets a page adds below it (the title
// area), then a grey area of titled entries, each either a read-only text box with a copy
// button (and, when asked for, a play button) or a wrapping note. The recording share-link
// window's two pages and the camera list's stream path page are made of it.
//
// Contract:
// - Pages call SetDesc, then AddTextArea for each entry from top to bottom;
//   AddWidgetToTitleArea at any time. Entries are appended and never change afterwards.
// - Copy: the entry's text box takes the focus with all its text selected, the text exactly as
//   given to AddTextArea goes to the system clipboard, then SigTextCopyDone() is emitted.
// - Play opens an address with the system's handler, only an http or https address (anything
//   else is refused and logged without the address, which may carry a share hash or token):
//   the entry's own text for null reply data, else the embedded-player address of that reply
//   (GetEmbeddedPlayerPath), built once when the entry is made.
// GUI thread only.

#include <QString>
#include <QWidget>

#include <json/forwards.h>

class BorvWrapLabel;
class QVBoxLayout;

// The root address the reply's paths are relative to: the reply's "host" for a recording on a
// recording server ("crvId" not 0), else the signed-in connection's scheme, address and port.
QString GetUrlRootPath(const Json::Value &reply);
// The address that plays a shared recording in a browser: the root address and the share API's
// "PlayHtmlEmbedded" call for the reply's "evtHash", every query value percent-encoded.
QString GetEmbeddedPlayerPath(const Json::Value &reply);

class ShareLinkPageBase : public QWidget
{
    Q_OBJECT
public:
    explicit ShareLinkPageBase(QWidget *parent = nullptr);
    ~ShareLinkPageBase() override;

    void SetDesc(const QString &text);
    // blTextEdit: a read-only text box with a copy button (and a play button with blPlayBtn);
    // otherwise a wrapping note without buttons. replyData matters for the play button only.
    void AddTextArea(const QString &title, const QString &text, bool blTextEdit, bool blPlayBtn,
                     const Json::Value &replyData);
    void AddWidgetToTitleArea(QWidget *widget);

    BorvWrapLabel *GetDescLabel() const { return m_desc; }
    QWidget *GetLinkArea() const { return m_linkArea; }

    // Opens an http or https address with the system's handler; false (nothing opened, a line
    // in the journal without the address) for any other address.
    static bool OpenWebAddress(const QString &address);

signals:
    void SigTextCopyDone();

private:
    BorvWrapLabel *m_desc = nullptr;
    QVBoxLayout *m_titleLayout = nullptr;
    QWidget *m_linkArea = nullptr;
};
