#pragma once
// Stand-in for the alerts' detection-type enumeration: only the two values the analytics task
// store announces. Replaced by the alert controller's ALERT_EVENT_TYPE when the alerts land;
// the alert controller then connects BorvIvaInfo::SigUpdateAlertDetectType to its
// SlotUpdateAlertDetectTypeByQva.

#include <QMetaType>

// Unsigned on the wire of the alert controller; -1 (all bits set) is "none".
typedef unsigned int ALERT_EVENT_TYPE;

namespace AlertEventType {
constexpr ALERT_EVENT_TYPE kNone = static_cast<ALERT_EVENT_TYPE>(-1);
constexpr ALERT_EVENT_TYPE kAnalyticsTask = 20;  // an analytics task that triggers alerts
}  // namespace AlertEventType
