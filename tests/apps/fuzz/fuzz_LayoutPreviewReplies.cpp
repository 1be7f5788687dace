// The layout form's reader of e-map picture answers on arbitrary JSON: the input as the reply of
// "BORV.Vantory.Emap" "Load" with its Base64 "imageData" and "filesize" (at most that many decoded
// bytes read as the picture, however large the number), the picture scaled into the preview
// square; then the same text as a snapshot body.
#include <QImage>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

const int kSide = 320;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) == 0) {
        const QImage image = LayoutForm::DecodeEmapPreview(value, kSide);
        FuzzSupport::Require(image.isNull() || (image.width() <= kSide && image.height() <= kSide));
    }
    const QImage snapshot = QImage::fromData(data, int(size));
    FuzzSupport::Require(snapshot.isNull() || snapshot.width() > 0);
    return 0;
}
