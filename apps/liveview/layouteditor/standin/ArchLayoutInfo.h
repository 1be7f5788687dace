#pragma once
// Stand-in: the holder of an archiving task's layouts, least form. Replaced by the timeline's
// archive layout holder (which fetches the layouts stored with an archiving task from its
// server); until then it keeps the layout array it is given and, asked to fetch, reports at
// once that the fetch ended. The layout editors use it only in archive mode, which nothing
// enters before the timeline exists. GUI thread only.

#include <QObject>

#include <json/json.h>

class ArchLayoutInfo : public QObject
{
    Q_OBJECT
public:
    explicit ArchLayoutInfo(QObject *parent = nullptr);

    // The layouts fetched for the archiving task, an array of layout records.
    Json::Value GetFetchedLayoutList() const;
    void SetFetchedLayoutList(const Json::Value &layouts);
    // Asks for the layouts again; SigLoadArchLayoutDone follows when the fetch ended.
    void FetchLayoutList();

signals:
    void SigLoadArchLayoutDone();

private:
    Json::Value m_layouts{Json::arrayValue};
};
