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
    PREVIEW_PLAYER_INTERCOM = 6,
};

struct PreviewPlayerParam
{
    PREVIEW_PLAYER_TYPE type = PREVIEW_PLAYER_DEFAULT;
    int camId = 0;
    QString name;
};

class PreviewPlayerWidget
{
public:
    static void OpenPreviewerWin(QWidget *parent, PreviewPlayerParam param);
    // The requests made so far, oldest first.
    static QList<PreviewPlayerParam> Requests();
    static void ClearRequests();
};
