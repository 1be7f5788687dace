#include "login/standin/DownloadHistoryMgr.h"

DownloadHistoryMgr *DownloadHistoryMgr::GetInstance()
{
    static DownloadHistoryMgr history;
    return &history;
}
