// A snapshot body as the motion page decodes it for the area editors: a picture within the size
// limits, or failure with a null image.
#include <QImage>

#include <cstddef>
#include <cstdint>

#include "apps/camera/detection/EventDetectionMotion.h"
#include "common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    QImage image;
    const bool ok =
        EventDetectionMotion::DecodeSnapshot(QByteArray(reinterpret_cast<const char *>(data), int(size)), image);
    FuzzSupport::Require(ok != image.isNull());
    FuzzSupport::Require(!ok || (image.width() <= 8192 && image.height() <= 8192));
    return 0;
}
