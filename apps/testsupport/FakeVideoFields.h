#pragma once
// The video fields of a test editor (FakeCameraEdit) filled as a camera on three streams shows
// them: video format H.264, channel 1, the three profiles on streams 1, 2 and 3 (each profile box
// offering "Stream 1" to "Stream 3"), and for stream n the resolution resolutions[n - 1], `fps`
// frames per second, variable bit rate of quality 3 and 2048 Kbps (maximum 6000, average 1500).
// Item data as the edit commands set it: the text itself. GUI thread only.

#include <QString>
#include <QStringList>

class FakeCameraEdit;

namespace FakeVideoFields {

void Fill(FakeCameraEdit &editor, const QStringList &resolutions, const QString &fps);

}  // namespace FakeVideoFields
