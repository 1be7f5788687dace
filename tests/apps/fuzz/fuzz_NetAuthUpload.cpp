// The 802.1X certificate upload (AuthUploadWin) on arbitrary input, apart from the network page:
// the input as the file's bytes (refused in words when empty or too large), its text as a file
// name and an upload type in the file part's header (always one line with one quoted name and
// one quoted file name, nothing in them that ends a quote), and as the server's answers to the
// upload (a refusal said under the file row, never empty) and to the read after it (handed to
// the page once, and the window gone). Nothing escapes.
#include <QApplication>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/system/AuthUploadWin.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "webapi/Destructible.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ui = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return true;
    }();
    (void)ui;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString refusal = AuthUploadWin::RefusalText(true, bytes);
    Require(refusal.isEmpty() == (!bytes.isEmpty() && bytes.size() <= AuthUploadWin::kMaxFileBytes));
    Require(!AuthUploadWin::RefusalText(false, bytes).isEmpty());
    const QString text = QString::fromUtf8(bytes);
    const QByteArray header = AuthUploadWin::FileDisposition(text.left(64), text);
    Require(!header.contains('\r') && !header.contains('\n') && !header.contains('\\'));
    Require(header.count('"') == 4 && header.startsWith("form-data; name=\"") && header.endsWith('"'));

    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    QPointer<AuthUploadWin> window = new AuthUploadWin(nullptr, QStringLiteral("eth0"), QStringLiteral("ca_cert"));
    window->UploadFileBack(false, value, Json::Value(), QSharedPointer<Destructible>());
    Require(!window->GetRefusal().isEmpty() && !window->IsUploading());
    int handed = 0;
    QObject::connect(window.data(), &AuthUploadWin::SigUploadDone, [&](const Json::Value &) { ++handed; });
    window->AuthGetCallBack(true, value, Json::Value(), QSharedPointer<Destructible>());
    Require(handed == 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete window.data();
    return 0;
}
