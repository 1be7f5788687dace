/*
 * Stores the keyboard layout number in the user's native settings, opening the store anew for each
 * call.
 */
#include "widget/KbdLayoutSetting.h"

#include <QScopedPointer>
#include <QSettings>

namespace KbdLayoutSettingFile {
const char *const kKey = "KeyboardLayout";
// QWERTY, QWERTZ and AZERTY.
constexpr int kLayoutCount = 3;

// The caller owns the result; destroying it writes pending changes out.
QSettings *OpenStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                         QStringLiteral("Vantory Client"));
}
}  // namespace KbdLayoutSettingFile

int KbdLayoutSetting::Get(int defaultLayout)
{
    using namespace KbdLayoutSettingFile;
    QScopedPointer<QSettings> store(OpenStore());
    bool ok = false;
    const int layout = store->value(QLatin1String(kKey)).toInt(&ok);
    // A missing or non-numeric value fails the conversion, and a number outside 0 to 2 is refused.
    // Save() does not check, so this is where bad values stop.
    return ok && layout >= 0 && layout < kLayoutCount ? layout : defaultLayout;
}

void KbdLayoutSetting::Save(int layout)
{
    using namespace KbdLayoutSettingFile;
    QScopedPointer<QSettings> store(OpenStore());
    store->setValue(QLatin1String(kKey), layout);
}

void KbdLayoutSetting::Clear()
{
    QScopedPointer<QSettings> store(KbdLayoutSettingFile::OpenStore());
    store->remove(QLatin1String(KbdLayoutSettingFile::kKey));
}
