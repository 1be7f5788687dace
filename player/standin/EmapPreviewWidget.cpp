#include "player/standin/EmapPreviewWidget.h"

#include "core/JournalSender.h"

namespace EmapPreviewWidgetLocal {

QList<EmapPreviewRequest> &Store()
{
    static QList<EmapPreviewRequest> requests;
    return requests;
}

}  // namespace EmapPreviewWidgetLocal

EmapPreviewWidget *EmapPreviewWidget::OpenPreviewerWin(QWidget *parent, int serverId, int emapId,
                                                       const QString &name, bool fromLayoutPanel)
{
    Q_UNUSED(parent)
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_INFO, "E-map viewer requested: server %d, emap %d", serverId, emapId);
    EmapPreviewRequest request;
    request.serverId = serverId;
    request.emapId = emapId;
    request.name = name;
    request.fromLayoutPanel = fromLayoutPanel;
    EmapPreviewWidgetLocal::Store().append(request);
    return nullptr;
}

QList<EmapPreviewRequest> EmapPreviewWidget::Requests()
{
    return EmapPreviewWidgetLocal::Store();
}

void EmapPreviewWidget::ClearRequests()
{
    EmapPreviewWidgetLocal::Store().clear();
}
