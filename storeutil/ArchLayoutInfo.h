#pragma once
// The layouts of one archiving task, fetched from its server by an ArchLayoutFetcher (a child)
// from construction on and again on FetchLayoutList. SigLoadArchLayoutDone follows every fetch,
// also a failed one, which delivers the layouts known so far (logged as possibly incomplete).
// Used by the archive timeline and the layout editors in archive mode. GUI thread only.

#include <QObject>

#include <json/json.h>

class ArchLayoutFetcher;

class ArchLayoutInfo : public QObject
{
    Q_OBJECT
public:
    ArchLayoutInfo(QObject *parent, int archId);

    int GetArchId() const { return m_ArchId; }
    void FetchLayoutList();
    // The layouts fetched for the archiving task (null before the first report).
    Json::Value GetFetchedLayoutList() const { return m_LayoutList; }
    ArchLayoutFetcher *GetFetcher() const { return m_Fetcher; }

signals:
    void SigLoadArchLayoutDone();

public slots:
    void SlotFetchLayoutListDone(bool blSuccess, Json::Value jsonLayoutList);

private:
    void InitFetcher();

    int m_ArchId = 0;
    ArchLayoutFetcher *m_Fetcher = nullptr;
    Json::Value m_LayoutList;
};
