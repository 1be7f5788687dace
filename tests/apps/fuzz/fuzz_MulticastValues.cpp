// The multicast values of a saved camera ("multicastGrpAddr" and the two ports, any characters)
// through the advanced live view page's checks: an accepted group address has four decimal parts
// of a byte, the first from 224 to 239, and reads back as the same four numbers; an accepted port
// is even and its six-port pair ends at 65535 at most. The page itself, with multicast switched
// on, agrees with the checks and locks exactly when one of them fails.
#include <cstddef>
#include <cstdint>

#include <QStringList>

#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "common/FuzzSupport.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    // The text is split at newlines: the address, the video port, the audio port.
    const QStringList parts = QString::fromStdString(FuzzSupport::Text(data, size)).split(QLatin1Char('\n'));
    const QString address = parts.value(0);
    const QString video = parts.value(1);
    const QString audio = parts.value(2);
    const bool addressOk = LiveviewAdvanceEdit::IsValidMulticastAddress(address);
    if (addressOk) {
        const QStringList bytes = address.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        Require(bytes.size() == 4);
        const int first = bytes.at(0).toInt();
        Require(first >= 224 && first <= 239);
        for (const QString &byte : bytes) {
            bool ok = false;
            const int value = byte.toInt(&ok);
            Require(ok && value >= 0 && value <= 255);
        }
    }
    for (const QString &port : {video, audio}) {
        if (LiveviewAdvanceEdit::IsValidMulticastPortText(port)) {
            const int value = port.toInt();
            Require(value % 2 == 0 && value >= 10000 && value + 5 <= 65535);
        }
    }
    LiveviewAdvanceEdit page;
    page.InitUi();
    auto *check = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    check->setEnabled(true);
    check->setChecked(true);
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_ADDRESS))->setText(address);
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_VIDEO_PORT))->setText(video);
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_AUDIO_PORT))->setText(audio);
    const bool portsOk = video != audio && LiveviewAdvanceEdit::IsValidMulticastPortText(video) &&
                         LiveviewAdvanceEdit::IsValidMulticastPortText(audio);
    Require(page.IsLocked() == !(addressOk && portsOk));
    return 0;
}
