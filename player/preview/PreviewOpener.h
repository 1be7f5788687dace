#pragma once
// Connects the lower layers to the preview windows: installs the widget kit's preview opener
// (the thumbnail views' play buttons open camera and intercom previews through it), and opens an
// action-rule preview for every camera the server's push "popCamPreview" names
// (BackgroundWsHandler::SigOpenPreview). Install once the app registry is set up; connect the
// push handler once it exists. GUI thread only.

#include "widget/interface/PreviewOpenerIf.h"

class BackgroundWsHandler;

class PreviewOpener : public PreviewOpenerIf
{
public:
    // Installs the process-wide opener with the widget kit.
    static void Install();
    static void Uninstall();
    // Action-rule previews for the handler's requests (a null handler does nothing).
    static void ConnectBackgroundPreviews(BackgroundWsHandler *handler);

    void OpenCameraPreview(QWidget *parent, int camIdOnHost, const QString &name, bool intercom) override;
};
