#pragma once
// Source fixtures for the source tree's tests, gallery and benchmark: fills the global stores
// (GlobalStore::InitGlobalStore first) as a sign-in would, without a server.
//
// The small fixture: a central-management host (when asked) with recording servers 3 "Lobby
// NVR" (normal), 5 "Warehouse NVR" (status 3), 6 "Lobby NVR" (status 14, the same name as 3)
// and 7 "Local Host" (normal); host cameras in every status the tree treats apart (1, 2, 3, 8,
// 11, 13), a fisheye camera with two regions, an intercom with I/O ports, a camera without the
// live-view privilege and cameras of servers 3 and 6; camera groups, mounts, archiving tasks,
// analytics tasks (one deleted, one waiting for its schedule), layouts (a grid, a camera-group
// layout, a sequence, the automatic one), e-maps, transaction devices (one deleted), speakers
// and a speaker group. The large fixture is generated: cameras spread over servers, layouts.
// GUI thread.

#include <QList>
#include <QPair>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

class SrcTreeFixture
{
public:
    SrcTreeFixture() = delete;

    // Empties every store this fixture fills.
    static void Clear();
    // The small fixture; cmsHost makes the signed-in server a central-management host.
    static void FillSmall(bool cmsHost);
    // cameras cameras over servers recording servers (every tenth a fisheye camera), layouts
    // layouts; the signed-in server is a central-management host.
    static void FillLarge(int cameras, int servers, int layouts);
    // Only host cameras, connected, as (id, name) in the order the store lists them; the
    // signed-in server is no central-management host.
    static void FillCameras(const QList<QPair<int, QString>> &cameras);

    // Reading a tree in tests: the names of its top-level rows, of a row's children (none for
    // null), and the first row of a name at any level (null when none).
    static QStringList TopNames(const QTreeWidget *tree);
    static QStringList ChildNames(const QTreeWidgetItem *row);
    static QTreeWidgetItem *FindRow(const QTreeWidget *tree, const QString &name);
};
