#pragma once
// The "Link" page of the share-link window: the download link of a shared recording and, when
// the recording can be viewed by link, its view link with a play button (else a note that it
// cannot). Each non-empty path of the reply is put after the root address (GetUrlRootPath); an
// empty one stays empty. Filled once in the constructor. GUI thread only.

#include "apps/recording/ShareLinkPageBase.h"

class LinkPage : public ShareLinkPageBase
{
    Q_OBJECT
public:
    LinkPage(QWidget *parent, const Json::Value &replyData);
};
