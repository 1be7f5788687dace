#pragma once
// Stand-in: the least of the snapshot editor's entry, replaced when the snapshot editor window
// lands (app type 21: one snapshot shown with navigation through the list, edited, stored as
// an edit or a copy; it brings back the editor already open for a snapshot and tells the list
// and the preview to reload through its SigReLoad(bool deleted)). Until then GetEditorForSnapshot
// opens the editor's placeholder window through the window manager, titled with the snapshot,
// so that Edit leads somewhere visible; the placeholder has no reload signal, so ConnectReload
// and ConnectOpenEditors connect nothing. GUI thread only.

#include <QString>

class BorvAppWindow;
class QModelIndex;
class QObject;
class QWidget;
namespace Json {
class Value;
}

class SnapshotEditorWidget
{
public:
    // The editor window of a snapshot (null when the window manager made none). noNavigate:
    // this one snapshot, without the list's navigation.
    static BorvAppWindow *GetEditorForSnapshot(QWidget *parent, int snapshotId, int crvId, const Json::Value &filter,
                                               bool noNavigate);
    // The same for a row of the snapshot list (its snapshot id role).
    static BorvAppWindow *GetEditorForSnapshot(QWidget *parent, const QModelIndex &index, int crvId,
                                               const Json::Value &filter, bool noNavigate);
    // Wires an editor's reload signal to a slot of receiver once ("SlotRefresh(bool)").
    static void ConnectReload(BorvAppWindow *editor, QObject *receiver, const char *slot);
    // The same for every editor window open on server crvId.
    static void ConnectOpenEditors(int crvId, QObject *receiver, const char *slot);
    // "<Snapshot Editor> - <snapshot id>".
    static QString TitleOf(int snapshotId);
};
