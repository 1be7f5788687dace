#pragma once
// What the recording player's download button hands on for the current item: a download
// description of the whole recording (file type 2, name, server, size from whole megabytes in
// 64 bits, "eventId", "archId", "recEvtType"), widened for the clip window (recordings and
// analytics results that are not direct-download clips get "StartTime", "StopTime" and
// "FilePrefix" and let the user pick the range) or turned into a direct clip download (file
// type 4, "offsetTimeMs" and "playTimeMs"). Everything else downloads its whole file directly.
// Static members only; GUI thread.

class DownloadInfo;
class QStandardItem;

class RecPlayerDownload
{
public:
    // The description of the item; *clipWindow tells whether the clip window picks the range.
    static DownloadInfo BuildInfo(const QStandardItem *item, bool *clipWindow);
};
