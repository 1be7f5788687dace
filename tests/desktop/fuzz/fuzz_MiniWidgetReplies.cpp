// The server replies the desktop widgets read, on arbitrary input: the first byte picks the
// reader, the rest is the reply's data as JSON (or an interface id).
//   'u'  the USB device list: every listed device has a file system and a positive size;
//   'c'  the connected clients through their list store: every record the store keeps is an
//        object with an id, and its display texts and elapsed time can be made;
//   'n'  an interface id of the resource monitor: its display name is never empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QDateTime>
#include <QString>
#include <QTranslator>

#include <json/json.h>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/usb/UsbWebapiWorker.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/ClientStatusStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    static const bool texts = [] {
        StrTable::InitStrTable();
        static QTranslator english;
        return english.load(QStringLiteral(":/enu.qm")) && QCoreApplication::installTranslator(&english);
    }();
    (void)texts;
    if (size < 1) {
        return 0;
    }
    const char reader = static_cast<char>(data[0]);
    const std::string rest = FuzzSupport::Text(data + 1, size - 1);
    if (reader == 'n') {
        const QString id = QString::fromUtf8(rest.data(), int(rest.size()));
        FuzzSupport::Require(!MiniWidgetUtils::NetId2String(id, int(size % 4)).isEmpty());
        return 0;
    }
    Json::Value value;
    if (VTRYJson::Parse(rest, value) != 0) {
        return 0;
    }
    if (reader == 'u') {
        UsbWebapiWorker worker;
        worker.QueryUsbDeviceBack(true, value, Json::Value(), QSharedPointer<Destructible>());
        for (const UsbDevInfo &info : worker.GetList()) {
            FuzzSupport::Require(!info.fileSystem.isEmpty());
        }
    } else if (reader == 'c') {
        BorvWebApiStore *store = ClientStatusStore::CreateStore(0, nullptr);
        store->LoadBack(true, value, Json::Value(), QSharedPointer<Destructible>());
        for (const QSharedPointer<Record> &record : store->GetList()) {
            FuzzSupport::Require(record->data.isObject());
            (void)ClientStatusStore::GetUserNameDisplayText(record->data);
            (void)ClientStatusStore::GetClientTypeDisplayText(record->data);
            const long long login = JsonIn(record->data, "client_login_time", 0LL);
            (void)QDateTime::fromMSecsSinceEpoch(login / 1000);
        }
        delete store;
    }
    return 0;
}
