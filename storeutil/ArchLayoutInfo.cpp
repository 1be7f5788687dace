#include "storeutil/ArchLayoutInfo.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "storeutil/ArchLayoutFetcher.h"

ArchLayoutInfo::ArchLayoutInfo(QObject *parent, int archId) : QObject(parent), m_ArchId(archId)
{
    InitFetcher();
}

void ArchLayoutInfo::InitFetcher()
{
    m_Fetcher = new ArchLayoutFetcher(this, m_ArchId);
    connect(m_Fetcher, &ArchLayoutFetcher::SigArchLayoutListFetched, this, &ArchLayoutInfo::SlotFetchLayoutListDone);
    m_Fetcher->FetchLayoutList();
}

void ArchLayoutInfo::FetchLayoutList()
{
    m_Fetcher->FetchLayoutList();
}

void ArchLayoutInfo::SlotFetchLayoutListDone(bool blSuccess, Json::Value jsonLayoutList)
{
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Part of layout list may not complete. [%s]",
                 VTRYJson::Write(jsonLayoutList).c_str());
    }
    m_LayoutList = jsonLayoutList;
    emit SigLoadArchLayoutDone();
}
