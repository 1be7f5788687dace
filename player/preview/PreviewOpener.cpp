/*
 * Routes preview requests from two sources to the preview windows: the installed opener serves the
 * widget kit, and a signal connection serves the push handler. The opener object and the
 * connection are both process-wide, so connecting a second handler replaces the first.
 */
#include "player/preview/PreviewOpener.h"

#include <QObject>

#include "player/preview/ActRulePreviewPlayerWidget.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "webapi/BackgroundWsHandler.h"

namespace PreviewOpenerFile {
PreviewOpener g_opener;
QMetaObject::Connection g_backgroundConnection;
}  // namespace PreviewOpenerFile

void PreviewOpener::Install()
{
    PreviewOpenerIf::Install(&PreviewOpenerFile::g_opener);
}

void PreviewOpener::Uninstall()
{
    PreviewOpenerIf::Install(nullptr);
}

void PreviewOpener::ConnectBackgroundPreviews(BackgroundWsHandler *handler)
{
    if (!handler) {
        return;
    }
    // One connection, whichever handler was connected before.
    QObject::disconnect(PreviewOpenerFile::g_backgroundConnection);
    // The handler is also the context object, so the connection ends when the handler is
    // destroyed.
    PreviewOpenerFile::g_backgroundConnection =
        QObject::connect(handler, &BackgroundWsHandler::SigOpenPreview, handler,
                         [](int camId) { ActRulePreviewPlayerWidget::OpenPreviewerWin(nullptr, camId); });
}

void PreviewOpener::OpenCameraPreview(QWidget *parent, int camIdOnHost, const QString &name, bool intercom)
{
    PreviewPlayerParam param;
    param.type = intercom ? PREVIEW_PLAYER_INTERCOM : PREVIEW_PLAYER_DEFAULT;
    param.camIdOnHost = camIdOnHost;
    param.name = name;
    PreviewPlayerWidget::OpenPreviewerWin(parent, param);
}
