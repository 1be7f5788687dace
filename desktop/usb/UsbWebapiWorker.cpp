#include "desktop/usb/UsbWebapiWorker.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace UsbWebapiWorkerLocal {
const char kApi[] = "BORV.Vantory.ExternalDevice.Storage.USB";
const char kListRule[] =
    "{type: object, required: {devices: {type: array, element: {type: object, required: {"
    "dev_id: string, mount_path: string, product: string, partitions: {type: array, element: {"
    "type: object, required: {name_id: string, filesystem: string}, optional: {used_size_mb: int}}}}}}}}";
}  // namespace UsbWebapiWorkerLocal

using namespace UsbWebapiWorkerLocal;

UsbWebapiWorker::UsbWebapiWorker(QObject *parent) : UsbBaseWorker(parent) {}

void UsbWebapiWorker::SlotQueryUsbDevice()
{
    SendWebApi(QLatin1String(kApi), QStringLiteral("List"), 1, 0, Json::Value(), QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<UsbWebapiWorker>(this, &UsbWebapiWorker::QueryUsbDeviceBack)),
               QList<std::string>(), nullptr, BorvWebApi::REDIRECT_TYPE(0), IsSendToLocalCrvm(), false);
}

void UsbWebapiWorker::QueryUsbDeviceBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_list.clear();
    if (success && VTRYJson::Validate(kListRule, data) == 0) {
        for (const Json::Value &device : data["devices"]) {
            const Json::Value &partitions = device["partitions"];
            if (partitions.empty()) {
                continue;
            }
            const Json::Value &partition = partitions[0];
            const long long total = JsonIn(partition, "total_size_mb", 0LL);
            const std::string fileSystem = JsonIn(partition, "filesystem", "");
            if (fileSystem.empty() || total <= 0) {
                continue;
            }
            const long long used = JsonIn(partition, "used_size_mb", 0LL);
            UsbDevInfo info;
            info.freeSpace = static_cast<int>(qBound<long long>(INT_MIN, total - used, INT_MAX));
            info.devId = QString::fromStdString(JsonIn(device, "dev_id", ""));
            info.partitionName = QString::fromStdString(JsonIn(partition, "name_id", ""));
            info.fileSystem = QString::fromStdString(fileSystem);
            info.mountPath = QString::fromStdString(JsonIn(device, "mount_path", ""));
            info.product = QString::fromStdString(JsonIn(device, "product", ""));
            m_list.append(info);
        }
    } else {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_WARNING, "Failed to list usb device");
    }
    emit SigUpdateMgr(m_list);
}

void UsbWebapiWorker::SlotEjectUsb(int DevId)
{
    if (DevId < 0 || DevId >= m_list.size()) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["devId"] = m_list.at(DevId).devId.toStdString();
    SendWebApi(QLatin1String(kApi), QStringLiteral("Eject"), 1, 0, params, QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(), QList<std::string>(), nullptr, BorvWebApi::REDIRECT_TYPE(0),
               IsSendToLocalCrvm(), false);
}
