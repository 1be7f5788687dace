#pragma once
// Saved cameras for the edit command tests: a CamInfo loaded from a camera detail reply made of
// the given camera members and "detailInfo" members (JSON object bodies without braces), as the
// server's "Camera" "GetInfo" answers it.
//
//   CamInfo info;
//   QVERIFY(SavedCameraFixture::Load(info, R"("vendor": "AXIS", "host": "10.0.0.5")",
//                                    R"("camVideoType": "H.265")"));
//
// GUI thread only.

#include <QString>

class CamInfo;

namespace SavedCameraFixture {

// True when the record holds the camera afterwards (IsDataReady).
bool Load(CamInfo &info, const QString &cameraMembers, const QString &detailMembers = QString());

}  // namespace SavedCameraFixture
