#pragma once
// Stand-in for the manual installation wizard (an add-on package uploaded from disk): until it
// exists the Manual Install button tells the user in words that it is not available. Replaced
// by the manual installation wizard of the application centre. GUI thread.

class QWidget;

namespace ManualInstWizard {

void Open(QWidget *window, int crvId);

}  // namespace ManualInstWizard
