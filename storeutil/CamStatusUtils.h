#pragma once
// The tests and texts of a camera's state that need no skin: whether a camera status counts as
// disconnected, allows a snapshot, shows a loading spinner or an alert mark; the text of a
// transient state flag set and the tooltip of a camera that cannot be reached. The status text
// itself is GetCamStatusStr (StatusStrUtils.h); colours and icons are the camera helpers' of the
// player layer.
//
// Camera status (CAM_STATUS, "camStatus"): 1 normal, 2 deleted, 3 and 15 to 18 disconnected
// (host, authentication, stream, no video), 7 disabled, 8 unrecognized, 9 activating, 10 server
// not reachable, 11 migrating, 12 others, 13 recording storage unavailable, 14 stopping.
// Status flags ("status_flags"): a value above 1 without bit 0x80 is a transient state (0x10
// deleting, 0x04/0x08/0x40 activating, 0x02 disabling, 0x20 configuring); bit 0x80 alone means
// an unstable image. Pure functions; GUI thread (texts of the string table), journal category
// "camera".

#include <QString>

typedef int CAM_STATUS;

bool IsValidToGetSnapshot(int status);
bool IsCamDisconnectSts(int status);
bool IsCamTransientSts(int flags);
bool IsCamNoramUnstable(CAM_STATUS status, int flags);
bool IsPreviewShowLoadingIcon(int status, int flags);
bool IsShowAlertSts(int status, int flags);

// The text of the first transient bit in the order 0x10, 0x04, 0x02, 0x20, 0x08, 0x40, 0x80;
// "Unknown" (and a journal line) when none is set.
QString GetCamStrSts(int flags);
// The hint of status 8 and 15 to 18 as a link ("<a>...</a>"); empty (and a journal line) for
// any other status.
QString GetDisconnectedStatusTip(CAM_STATUS status);
// Profile types 0 camera, 1 camera group, 2 all cameras map to the privilege object types of the
// same values; anything else is logged and gives 0.
int ProfileType2ObjectType(const int &profileType);
