#pragma once
// How a recording player window is opened (RecordingPlayerWidget's statics of the same names):
// after the play privilege test (the archive one for archived rows), which says so over the
// asking window when it fails; a clip that a player shows already brings that player forward
// instead of a second one; a new window comes from the window manager on the screen under the
// pointer (else the asking app's screen), modal over the asking app in the standalone client.
// GUI thread only.

class QItemSelectionModel;
class QModelIndex;
class QString;
class QWidget;
class RecordingPlayerWidget;

namespace Json {
class Value;
}

class RecPlayerWindowLauncher
{
public:
    static RecordingPlayerWidget *OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                                const QItemSelectionModel *selection, bool showPlaylist,
                                                bool withBookmarks, const QString &title);
    static void OpenShortcutRecPlayer(QWidget *parent, const Json::Value &params);
    static RecordingPlayerWidget *CreatePlayer(QWidget *parent);
    static RecordingPlayerWidget *FindPlayerOf(const QModelIndex &index);
};
