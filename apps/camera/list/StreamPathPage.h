#pragma once
// The page of the stream path window: the shared stream addresses of one camera, each in a
// read-only box with a copy button. For an MJPEG or MXPEG camera the HTTP address; for any
// other the RTSP and RTSP-over-HTTP addresses and, with multicast on, the multicast address. An
// empty address still gets its box. GUI thread only.

#include "apps/recording/ShareLinkPageBase.h"

class StreamPathPage : public ShareLinkPageBase
{
    Q_OBJECT
public:
    explicit StreamPathPage(QWidget *parent = nullptr);

    // pathData: the path reply's data, whose first "pathInfos" entry holds the addresses
    // ("unicastPath", "unicastOverHttpPath", "multicstPath", "mjpegHttpPath", "mxpegHttpPath"),
    // with the flags "blMulticast", "blMjpeg" and "blMxpeg" added.
    void SetupTextContent(const Json::Value &pathData);
};
