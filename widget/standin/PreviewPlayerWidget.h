#pragma once
// Stand-in: the preview window of one camera, which belongs to the player. Replaced by the
// player capability's PreviewPlayerWidget (reusing an open previewer of the same item, else
// opening one on the screen under the pointer, then playing). Until then a request is only logged
// (kind, camera id, name) and kept, so that callers' tests can see it.

#include <QList>
#include <QString>

class QWidget;

enum PREVIEW_PLAYER_TYPE : int
{
    PREVIEW_PLAYER_DEFAULT = 0,
    PREVIEW_PLAYER_POS = 4,
    PREVIEW_PLAYER_INTERCOM = 6,
    PREVIEW_PLAYER_IOMODULE = 7,
    PREVIEW_PLAYER_IVA = 12,
};

struct PreviewPlayerParam
{
    PREVIEW_PLAYER_TYPE type = PREVIEW_PLAYER_DEFAULT;
    int crvId = 0;
    int camId = 0;
    QString name;
    // A point-of-sale device: its id on the host and on its recording server.
    int devIdOnHost = 0;
    int devIdOnRec = 0;
    // An analytics task (with crvId the key of its layout item).
    int taskId = 0;
};

class PreviewPlayerWidget
{
public:
    static void OpenPreviewerWin(QWidget *parent, PreviewPlayerParam param);
    // The requests made so far, oldest first.
    static QList<PreviewPlayerParam> Requests();
    static void ClearRequests();
};
