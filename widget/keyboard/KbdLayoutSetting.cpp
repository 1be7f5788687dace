/*
 * Reads, writes and removes one integer in the client's settings store, which is opened anew for
 * each call.
 */
#include "widget/keyboard/KbdLayoutSetting.h"

#include <QSettings>

#include "platform/ClientSettingsStore.h"

namespace KbdLayoutSettingFile {
const char *const kKey = "KeyboardLayout";
// QWERTY, QWERTZ and AZERTY.
constexpr int kLayoutCount = 3;
}  // namespace KbdLayoutSettingFile

int KbdLayoutSetting::Get(int defaultLayout)
{
    using namespace KbdLayoutSettingFile;
    const auto store = ClientSettingsStore::Open();
    bool ok = false;
    const int layout = store->value(QLatin1String(kKey)).toInt(&ok);
    // A missing or non-numeric value leaves ok false. Of the numbers, 0 to 2 are returned, while 3
    // or -1 gives defaultLayout.
    return ok && layout >= 0 && layout < kLayoutCount ? layout : defaultLayout;
}

// Stores the number unchecked; the range is tested on reading.
void KbdLayoutSetting::Save(int layout)
{
    using namespace KbdLayoutSettingFile;
    const auto store = ClientSettingsStore::Open();
    store->setValue(QLatin1String(kKey), layout);
}

void KbdLayoutSetting::Clear()
{
    const auto store = ClientSettingsStore::Open();
    store->remove(QLatin1String(KbdLayoutSettingFile::kKey));
}
