// The application centre's readers of operation, progress and package replies, short-link pages
// and download addresses on arbitrary input. The input is a JSON object when it parses as one:
// its "pkgInfo" (a "GetPkgInfo" reply's data, read as success and as failure), "percent" and
// "blDone" (progress and wait replies), "body" (a short-link page) and "address" (a download
// address); any other input is itself the page and the address. A screenshot is decoded from the
// raw bytes.
#include <QUrl>

#include <cstddef>
#include <cstdint>

#include "apps/appcenter/AppCntrDownloadRules.h"
#include "apps/appcenter/ScreenshotGetter.h"
#include "apps/appcenter/UploadPage.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"

namespace {

void Init()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
        return true;
    }();
    (void)done;
}

void CheckPage(const QByteArray &body)
{
    const QString address = AppCntrDownloadRules::ShortLinkAddress(body);
    // What is found lies between "url=" and a quote, so it holds no quote itself.
    FuzzSupport::Require(!address.contains(QLatin1Char('"')));
    if (!address.isEmpty()) {
        FuzzSupport::Require(QString::fromUtf8(body).contains(QLatin1String("url=") + address + QLatin1Char('"')));
    }
}

void CheckAddress(const QString &address)
{
    const QStringList hosts = AppCntrDownloadRules::AllowedHosts(QStringLiteral("https://go.borvath.com/"));
    const bool accepted =
        AppCntrDownloadRules::AcceptAddress(address, QStringLiteral("http://127.0.0.1:5000"), hosts);
    if (accepted) {
        const QUrl url(address, QUrl::StrictMode);
        FuzzSupport::Require(url.isValid() && !url.host().isEmpty());
        FuzzSupport::Require(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
                             url.host() == QLatin1String("127.0.0.1"));
    }
    const QString name = AppCntrDownloadRules::FileNameOf(address);
    FuzzSupport::Require(DownloadInfo::IsPlainFileName(name));
    FuzzSupport::Require(!name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('\\')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    const QByteArray raw(reinterpret_cast<const char *>(data), static_cast<int>(size));
    (void)ScreenshotGetter::Decode(raw);
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0 || !value.isObject()) {
        CheckPage(raw);
        CheckAddress(QString::fromUtf8(raw));
        return 0;
    }
    const Json::Value &info = VTRYJson::MemberOrNull(value, "pkgInfo");
    const QVariantMap fields = UploadPage::FieldsOfPkgInfo(true, info);
    FuzzSupport::Require(fields.size() == 4);
    FuzzSupport::Require(fields.value(QStringLiteral("service")).type() == QVariant::Int);
    const QVariantMap failure = UploadPage::FieldsOfPkgInfo(false, info);
    FuzzSupport::Require(failure.size() <= 1);
    (void)JsonIn(value, "percent", -1);
    (void)JsonIn(value, "blDone", false);
    CheckPage(QByteArray::fromStdString(JsonIn(value, "body", "")));
    CheckAddress(QString::fromStdString(JsonIn(value, "address", "")));
    return 0;
}
