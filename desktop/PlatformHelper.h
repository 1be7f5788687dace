#pragma once
// The process-wide source of the platform facts the client's own desktop shell needs: the list
// of shell screens. Each record gives the geometry of the shell screen with the same id; the
// main dialog shows those screens, hides the others and takes the bounding rectangle of all of
// them as its minimum size (MainDialog::UpdateScreen). LinuxHelper is the desktop client's
// implementation and the only one GetInstance creates.
//
// Contract: GetInstance creates the helper on first use, once even when several threads ask
// together (a mutex, checked again after locking), with the main dialog of that moment as its
// parent, so that it goes with the main dialog at shut-down; a later GetInstance (a new main
// dialog) creates it anew. SetInstance puts another helper in its place (a test's screens, an
// embedding with other screens): the caller keeps it, and it is used until it is deleted or
// replaced. The instance is immutable once made; in practice every caller is on the GUI thread.

#include <QList>
#include <QObject>

#include "desktop/ScreenInfo.h"

class PlatformHelper : public QObject
{
    Q_OBJECT
public:
    static PlatformHelper *GetInstance();
    static void SetInstance(PlatformHelper *helper);

    virtual QList<ScreenInfo> GetScreenInfoList() const = 0;

protected:
    explicit PlatformHelper(QObject *parent);
};
