#pragma once
// Central-management questions about the signed-in server, answered from the state store
// (CMSInfo) at each call, nothing cached: for the window manager, the desktop's lock panel, the
// task queue and the central-management app. GUI thread.

bool IsCmsInfoReady();
// 1 host, 2 recording server, 3 failover server; 0 when not set.
int GetCmsMode();
bool IsCmsRecServer();
bool IsCmsFailoverServer();
int GetFailoverStatus();
// The signed-in server's failover status is 1 or 4.
bool IsUnderFailover();
int GetFailoverReason();
bool IsRecMaskMode();
