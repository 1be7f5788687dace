#include "player/view/EmapPreviewOpener.h"

#include "core/JournalSender.h"

namespace EmapPreviewOpenerLocal {

QList<EmapPreviewRequest> &Store()
{
    static QList<EmapPreviewRequest> requests;
    return requests;
}

EmapPreviewOpener::If *g_opener = nullptr;

}  // namespace EmapPreviewOpenerLocal

void EmapPreviewOpener::Install(If *opener)
{
    EmapPreviewOpenerLocal::g_opener = opener;
}

QWidget *EmapPreviewOpener::OpenPreviewerWin(QWidget *parent, int serverId, int emapId, const QString &name,
                                             BorvPlayerLayoutPanel *panel)
{
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_INFO, "E-map viewer requested: server %d, emap %d", serverId, emapId);
    EmapPreviewRequest request;
    request.serverId = serverId;
    request.emapId = emapId;
    request.name = name;
    request.fromLayoutPanel = panel != nullptr;
    EmapPreviewOpenerLocal::Store().append(request);
    If *opener = EmapPreviewOpenerLocal::g_opener;
    return opener ? opener->OpenPreviewer(parent, serverId, emapId, name, panel) : nullptr;
}

QList<EmapPreviewRequest> EmapPreviewOpener::Requests()
{
    return EmapPreviewOpenerLocal::Store();
}

void EmapPreviewOpener::ClearRequests()
{
    EmapPreviewOpenerLocal::Store().clear();
}
