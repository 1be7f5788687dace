// The server's answer to a wallpaper upload, on arbitrary input: it is a success only when it is
// an object with "success" true and a "data" member, and the stored path is then whatever text
// "data"."path" holds (empty otherwise); anything else is a failure that leaves the path alone.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "common/FuzzSupport.h"
#include "desktop/wallpaper/MyImgPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    const QString untouched = QStringLiteral("untouched");
    QString path = untouched;
    const bool ok = MyImgPage::ParseUploadReply(body, &path);
    if (!ok) {
        FuzzSupport::Require(path == untouched);
    } else {
        FuzzSupport::Require(path != untouched);
    }
    return 0;
}
