// The replies of the device page's probes on arbitrary input: the text as the data of a
// connection test, a user-defined probe, a renewal, a change and a snapshot reply, each as a
// success and as a failure; the "img" member (or the whole input) decoded as a snapshot's Base64
// and the raw bytes as the picture itself, with "contentType" JPEG, PNG, another type or none.
// A decoded picture never exceeds the loader's bounds. The raw bytes read at a row thumbnail's
// size give that size or nothing.
#include <QGuiApplication>
#include <QImage>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/webapi/CapRenewer.h"
#include "apps/camera/webapi/ConnectionTester.h"
#include "apps/camera/webapi/SnapshotLoader.h"
#include "common/FuzzSupport.h"
#include "core/BoundedImage.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void RequireBounded(const QImage &image)
{
    Require(image.isNull() || qint64(image.width()) * image.height() <= 8192LL * 8192LL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QGuiApplication>();
    const std::string text = FuzzSupport::Text(data, size);

    // The whole input as the "img" text and, Base64-encoded, as the picture's bytes.
    for (const char *type : {"image/jpeg", "image/png", "text/html", ""}) {
        Json::Value reply(Json::objectValue);
        reply["contentType"] = type;
        reply["img"] = text;
        RequireBounded(SnapshotLoader::DecodeSnapshot(reply));
        reply["img"] = QByteArray::fromStdString(text).toBase64().toStdString();
        RequireBounded(SnapshotLoader::DecodeSnapshot(reply));
    }

    QImage thumbnail;
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (BoundedImage::DecodeScaled(bytes, BoundedImage::kDefaultMaxPixels, QSize(64, 36), thumbnail) ==
        BoundedImage::Decoded)
        Require(thumbnail.size() == QSize(64, 36));
    else
        Require(thumbnail.isNull());

    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0)
        return 0;
    for (bool success : {true, false}) {
        int answers = 0;
        bool probed = false;
        ConnectionTester tester(nullptr);
        QObject::connect(&tester, &ConnectionTester::SigTested, [&](const QString &) { ++answers; });
        QObject::connect(&tester, &ConnectionTester::SigUserDefineCapTested, [&](const Json::Value &) {
            ++answers;
            probed = true;
        });
        tester.CameraTestBack(success, value, Json::Value(), {});
        tester.UserDefineCapTestBack(success, value, Json::Value(), {});
        // One answer per reply: the probe's data or its error text.
        Require(answers == 2 && (success || !probed));
        Require(tester.PendingRequest() == 0);

        int renewals = 0;
        bool differs = false;
        CapRenewer renewer(nullptr);
        QObject::connect(&renewer, &CapRenewer::SigCapRenewed, [&](const bool &diff, const QString &) {
            ++renewals;
            differs = diff;
        });
        renewer.RenewCapBack(success, value, Json::Value(), {});
        renewer.ChangeCapBack(success, value, Json::Value(), {});
        Require(renewals == 1 && (success || !differs));

        int loads = 0;
        QImage image;
        SnapshotLoader loader(nullptr, 0);
        QObject::connect(&loader, &SnapshotLoader::SigLoaded, [&](const QString &, const QImage &picture) {
            ++loads;
            image = picture;
        });
        loader.LoadSnapshotBack(success, value, Json::Value(), {});
        Require(loads == 1);
        RequireBounded(image);
        Require(success || image.isNull());
    }
    return 0;
}
