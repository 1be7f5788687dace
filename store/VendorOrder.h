#pragma once
// The order in which camera vendors are listed: "ONVIF", "User" and "PSIA" first, in that order,
// then every other vendor by its lower-cased name. Kept with the stores because the camera
// vendor and model list (CameraVendorInfo) sorts by it; the camera windows read it through
// player/camera/CameraUtils.h. Vendor names are compared exactly and case-sensitively. No state.

#include <QList>
#include <QString>

// "ONVIF" 1, "User" 2, "PSIA" 3, any other vendor the largest int.
int GetVendorOrder(const QString &vendor);
bool VendorNameLessThan(const QString &a, const QString &b);
// ONVIF, User and PSIA first, then the others alphabetically without regard to case.
void SortVendorList(QList<QString> &vendors);
