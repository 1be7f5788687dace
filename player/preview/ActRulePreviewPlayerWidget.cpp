/*
 * Turns a camera id into an action-rule request for the shared preview opener, which reuses a
 * window already showing that camera or has a new one created.
 */
#include "player/preview/ActRulePreviewPlayerWidget.h"

#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

ActRulePreviewPlayerWidget::ActRulePreviewPlayerWidget(int serverId, ScreenBaseIf *screen)
    : PreviewPlayerWidget(serverId, screen, APP_ACT_RULE_CAM_PREVIEW)
{
}

void ActRulePreviewPlayerWidget::OpenPreviewerWin(QWidget *parent, int camIdOnHost)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_ACT_RULE;
    param.camIdOnHost = camIdOnHost;
    // Without a source list the name stays empty and the window still opens.
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        param.name = sources->GetCamName(camIdOnHost);
    }
    PreviewPlayerWidget::OpenPreviewerWin(parent, param);
}
