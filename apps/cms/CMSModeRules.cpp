/*
 * Two lookups over the mode number that keep no state: UiOf and ChainOf each start from their
 * struct's defaults and set only what differs.
 */
#include "apps/cms/CMSModeRules.h"

CMSModeRules::ModeUi CMSModeRules::UiOf(int mode)
{
    ModeUi ui;
    switch (mode) {
        case MODE_HOST:
            ui.relayEnabled = true;
            ui.relayIndex = 0;
            break;
        case MODE_REC:
            ui.relayIndex = 2;
            ui.lockChecked = true;
            ui.lockEnabled = true;
            break;
        default:
            ui.relayIndex = 2;
            break;
    }
    return ui;
}

CMSModeRules::Chain CMSModeRules::ChainOf(int committed, int checked, bool underFailover)
{
    Chain chain;
    // From 2 to 3 this gives ASK_LEAVE_REC and both later checks; from 3 to 3 there is no leave
    // question, but both checks remain.
    if (committed != checked) {
        if (committed == MODE_HOST) {
            chain.first = ASK_LEAVE_HOST;
        } else if (committed == MODE_REC) {
            chain.first = ASK_LEAVE_REC;
        } else if (committed == MODE_FAILOVER) {
            chain.first = underFailover ? ASK_LEAVE_FAILOVER_CHECKED : ASK_LEAVE_FAILOVER;
        }
    }
    chain.fileServiceCheck = checked != MODE_HOST;
    chain.doubleConfirm = checked == MODE_FAILOVER;
    return chain;
}
