#pragma once
// Stand-in for the add-on operation flows (run, stop, update, restore, automatic update with
// the central-management, failover and file-service rules): until they exist the window tells
// the user in words that the action is not available and sends nothing. Replaced by the add-on
// operations of the application centre. GUI thread.

#include "apps/appcenter/AppCntrTag.h"

class QWidget;

namespace AppCntrOperations {

// Answers a run, stop, update, restore or automatic-update switch of app over window.
void Start(QWidget *window, APPLICATION app, APPLICATION_OPERATION op);

}  // namespace AppCntrOperations
