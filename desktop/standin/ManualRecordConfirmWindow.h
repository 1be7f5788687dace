#pragma once
// Stand-in: the window that lists the cameras recording manually after a sign-in and lets the
// user stop them. Replaced by the player and view cells layer's window; until then it only
// lists the cameras' names.

#include <QList>

#include "store/BorvDevInfo.h"
#include "widget/BorvBaseWindow.h"

class ManualRecordConfirmWindow : public BorvBaseWindow
{
    Q_OBJECT
public:
    enum TYPE
    {
        TYPE_SIGN_IN = 2,
    };

    ManualRecordConfirmWindow(TYPE type, const QList<BorvDevInfo> &cameras);

    QList<BorvDevInfo> GetCameras() const { return m_cameras; }

private:
    QList<BorvDevInfo> m_cameras;
};
