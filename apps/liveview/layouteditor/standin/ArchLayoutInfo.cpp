/*
 * Keeps one JSON array of layouts in memory and signals a fetch's end from the event loop.
 */
#include "apps/liveview/layouteditor/standin/ArchLayoutInfo.h"

#include <QTimer>

ArchLayoutInfo::ArchLayoutInfo(QObject *parent) : QObject(parent) {}

Json::Value ArchLayoutInfo::GetFetchedLayoutList() const
{
    return m_layouts;
}

void ArchLayoutInfo::SetFetchedLayoutList(const Json::Value &layouts)
{
    // Anything but an array becomes an empty array, so readers can iterate it.
    m_layouts = layouts.isArray() ? layouts : Json::Value(Json::arrayValue);
}

void ArchLayoutInfo::FetchLayoutList()
{
    // A fetch answers later, never inside the caller's own call.
    QTimer::singleShot(0, this, &ArchLayoutInfo::SigLoadArchLayoutDone);
}
