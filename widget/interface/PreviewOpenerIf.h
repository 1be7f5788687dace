#pragma once
// What the widget kit needs of the preview windows, which the player layer above it owns: showing
// the live preview of one camera (a camera or an intercom camera of the signed-in host), reusing a
// preview of the same camera that is already open. The player installs its opener at start-up;
// until then GetInstance() is null and a request does nothing. GUI thread only.

#include <QString>

class QWidget;

class PreviewOpenerIf
{
public:
    virtual ~PreviewOpenerIf() = default;

    // The installed opener, or null.
    static PreviewOpenerIf *GetInstance();
    // Installs the opener (null uninstalls); the caller keeps ownership.
    static void Install(PreviewOpenerIf *opener);

    // Shows the preview of camera camIdOnHost named name; intercom previews the camera as an
    // intercom. parent anchors a new window.
    virtual void OpenCameraPreview(QWidget *parent, int camIdOnHost, const QString &name, bool intercom) = 0;
};
