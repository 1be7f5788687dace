#include "desktop/ClientSettingsUtils.h"

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "platform/DataProtection.h"

namespace ClientSettingsUtilsFile {

// Binds every protected form to this program: a form made by another program for the same
// user does not unprotect here. Not a secret (the secret is the user's key); changing it
// makes every stored password unreadable.
const quint64 kEntropy = 7394028861526404517ULL;

QByteArray Entropy()
{
    return QByteArray::number(kEntropy);
}

// The bytes up to the first zero byte.
QByteArray UpToZero(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

}  // namespace ClientSettingsUtilsFile

void ClientSettingsUtils::RunUpgrader()
{
    // No stored format has needed a migration yet; the migration state is left untouched so
    // that the steps run once they exist.
}

JournalConfigurer *ClientSettingsUtils::CreateFirstJournalConfig()
{
    return new JournalConfigurer(nullptr, QStringLiteral("displayd"));
}

float ClientSettingsUtils::GetDisplayZoom()
{
    return ClientSettings().GetDisplayZoom();
}

QString ClientSettingsUtils::EncryptString(const QString &text)
{
    using namespace ClientSettingsUtilsFile;
    QByteArray blob;
    if (!DataProtection::Protect(UpToZero(text.toUtf8()), Entropy(), blob)) {
        VTRY_LOG(LOG_CATEG_VTRYC_FEATURES, LOG_LEVEL_ERROR, "Failed to encrypt password!");
        return QString();
    }
    return QString::fromLatin1(blob.toBase64());
}

QString ClientSettingsUtils::DecryptString(const QString &text, bool withoutEntropy, bool *ok)
{
    using namespace ClientSettingsUtilsFile;
    if (ok)
        *ok = !text.isEmpty();
    if (text.isEmpty())
        return QString();
    QByteArray plain;
    const QByteArray blob = QByteArray::fromBase64(text.toUtf8());
    if (!DataProtection::Unprotect(blob, withoutEntropy ? QByteArray() : Entropy(), plain)) {
        VTRY_LOG(LOG_CATEG_VTRYC_FEATURES, LOG_LEVEL_ERROR, "Failed to decrypt password!");
        if (ok)
            *ok = false;
        return QString();
    }
    return QString::fromUtf8(UpToZero(plain));
}

Json::Value ClientSettingsUtils::GetCookieJson()
{
    Json::Value cookie;
    const std::string text = ClientSettings().GetSessionCookie().toStdString();
    if (!text.empty()) {
        VTRYJson::Parse(text, cookie);
    }
    return cookie.isObject() ? cookie : Json::Value(Json::objectValue);
}
