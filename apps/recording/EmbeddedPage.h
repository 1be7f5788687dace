#pragma once
// The "Embedded" page of the share-link window: the HTML code that embeds a shared recording's
// player in another web page, with the root address put into its player address, and a play
// button that opens the embedded-player address (never the code itself); a note instead when
// the recording cannot be embedded. Filled once in the constructor. GUI thread only.

#include "apps/recording/ShareLinkPageBase.h"

class EmbeddedPage : public ShareLinkPageBase
{
    Q_OBJECT
public:
    EmbeddedPage(QWidget *parent, const Json::Value &replyData);

    // The reply's "evtEmbeddedCode" with the root address inserted before its first
    // "/webapi/entry.cgi?"; the code unchanged without one; empty for an empty code.
    static QString GetEmbeddedPath(const Json::Value &replyData);
};
