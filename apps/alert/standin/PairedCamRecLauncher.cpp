/*
 * Requests a camera's recordings and, when the reply comes, passes it on with the window and title
 * kept from the launch. It deletes itself after a reply or a refused request, so create it with
 * new and keep no plain pointer to it.
 */
#include "apps/alert/standin/PairedCamRecLauncher.h"

#include <QWidget>

#include "apps/recording/RecUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "widget/WindowLookups.h"

namespace PairedCamRecLauncherFile {

constexpr int kLimit = 100;

}  // namespace PairedCamRecLauncherFile

PairedCamRecLauncher::PairedCamRecLauncher(int, QWidget *parent) : QObject(parent)
{
}

int PairedCamRecLauncher::Launch(QWidget *parent, int serverId, int cameraId, int startTime, int stopTime,
                                 const QString &title)
{
    m_caller = parent;
    m_title = title;
    const int reqId = RecUtils::LoadRecording(
        parent, serverId, cameraId, startTime, stopTime, REC_SRC_IOMODULE,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<PairedCamRecLauncher>(this, &PairedCamRecLauncher::LaunchBack)),
        PairedCamRecLauncherFile::kLimit);
    if (reqId == 0) {
        deleteLater();
    }
    return reqId;
}

void PairedCamRecLauncher::LaunchBack(bool ok, const Json::Value &data, const Json::Value &params,
                                      QSharedPointer<Destructible>)
{
    // The window may have closed while the request was under way; the QPointer is then null and
    // the reply is dropped.
    if (m_caller) {
        RecUtils::LoadRecordingBack(ok, data, params, m_caller, false, false, GetAppWindow(m_caller), m_title,
                                    true, REC_SRC_IOMODULE);
    }
    deleteLater();
}
