#include "apps/camera/list/CamListItem.h"

#include <algorithm>

#include "storeutil/StatusStrUtils.h"

namespace CamListItemFile {

// As QStandardItem compares: the same type and value is no change.
bool Same(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && a.userType() == b.userType() && a == b;
}

}  // namespace CamListItemFile

QVariant CamListItem::Values::Role(int role) const
{
    switch (role) {
        case CAM_ROLE_ID:
            return id;
        case CAM_ROLE_ID_ON_REC:
            return idOnRec;
        case CAM_ROLE_NAME:
            return name;
        case CAM_ROLE_HOST:
            return host;
        case CAM_ROLE_ADDRESS_KEY:
            return GetIpWithoutDots(host) + QLatin1Char(':') + QString::number(port);
        case CAM_ROLE_PORT:
            return port;
        case CAM_ROLE_VOLUME_SPACE:
            return volumeSpace;
        case CAM_ROLE_OWNER_CRV_ID:
            return owner;
        case CAM_ROLE_REC_STATUS:
            return recStatus;
        case CAM_ROLE_STATUS:
            return status;
        case CAM_ROLE_ENABLED:
            return enabled;
        case CAM_ROLE_STATUS_FLAGS:
            return statusFlags;
        case CAM_ROLE_ADDRESS_FORMAT:
            return QStringLiteral("%1:%2");
        case CAM_ROLE_OCCUPIED_FORMAT:
            return QStringLiteral("%1 : %2 (%3)");
        case CAM_ROLE_SERVER_FORMAT:
            return QStringLiteral("[%1]");
        case CAM_ROLE_VENDOR:
            return vendor;
        case CAM_ROLE_MODEL:
            return model;
        case CAM_ROLE_VIDEO_CODEC:
            return videoCodec;
        case CAM_ROLE_AUDIO_CODEC:
            return audioCodec;
        case CAM_ROLE_ROTATION:
            return rotation;
        case CAM_ROLE_REC_SHARE:
            return recShare;
        case CAM_ROLE_REC_VOLUME:
            return recVolume;
        case CAM_ROLE_RESOLUTION:
        case CAM_ROLE_RESOLUTION + 1:
        case CAM_ROLE_RESOLUTION + 2:
            return resolution[role - CAM_ROLE_RESOLUTION];
        case CAM_ROLE_FPS:
        case CAM_ROLE_FPS + 1:
        case CAM_ROLE_FPS + 2:
            return fps[role - CAM_ROLE_FPS];
        case CAM_ROLE_AUDIO_OUT:
            return audioOut;
        case CAM_ROLE_PRESET_NUM:
            return presetNum;
        case CAM_ROLE_PTZ_CAP:
            return ptzCap;
        case CAM_ROLE_SNAPSHOT_PATH:
            return snapshotPath;
        case CAM_ROLE_REC_DISABLED:
            return recDisabled;
        case CAM_ROLE_ORDER_KEY:
            return orderKey;
        case CAM_ROLE_UPDATE_TIME:
            return updateTime;
        case CAM_ROLE_STORAGE_STATUS:
            return storageStatus;
        case CAM_ROLE_MOUNT_TYPE:
            return mountType;
        case CAM_ROLE_MULTICAST:
            return multicast;
        case CAM_ROLE_PTZ_ICON:
            return ptzIcon;
        case CAM_ROLE_NAME_KEY:
            return name.toCaseFolded();
        case CAM_ROLE_PRIVILEGE:
            return privilege;
        case CAM_ROLE_DI_NUM:
            return diNum;
        case CAM_ROLE_DO_NUM:
            return doNum;
        case CAM_ROLE_THIRD_STREAM:
            return thirdStream;
        case CAM_ROLE_FISHEYE_TYPE:
            return fisheyeType;
        case CAM_ROLE_DEVICE_TYPE:
            return deviceType;
        default:
            return QVariant();
    }
}

void CamListItem::SetValues(Values values)
{
    // Only a refill of a row in a model is reported, so only then are the roles read before.
    std::vector<QVariant> before;
    if (model() && m_filled) {
        before.reserve(size_t(kCount));
        for (int role = kFirst; role < kFirst + kCount; ++role)
            before.push_back(data(role));
    }
    const bool wasFilled = m_filled;
    m_values = std::move(values);
    m_filled = true;
    // The roles a fill writes take the values; a role it does not write keeps what was written.
    m_written.erase(std::remove_if(m_written.begin(), m_written.end(),
                                   [this](const std::pair<int, QVariant> &written) {
                                       return m_values.Role(written.first).isValid();
                                   }),
                    m_written.end());
    if (!model())
        return;
    bool changed = !wasFilled;
    for (int role = kFirst; !changed && role < kFirst + kCount; ++role)
        changed = !CamListItemFile::Same(before[size_t(role - kFirst)], data(role));
    if (changed)
        emitDataChanged();
}

void CamListItem::Fill(QStandardItem *item, Values values)
{
    if (item->type() == kType) {
        static_cast<CamListItem *>(item)->SetValues(std::move(values));
        return;
    }
    for (int role = kFirst; role < kFirst + kCount; ++role) {
        const QVariant value = values.Role(role);
        if (value.isValid())
            item->setData(value, role);
    }
}

const QVariant *CamListItem::Written(int role) const
{
    for (const std::pair<int, QVariant> &written : m_written) {
        if (written.first == role)
            return &written.second;
    }
    return nullptr;
}

QVariant CamListItem::data(int role) const
{
    if (!IsCamRole(role))
        return QStandardItem::data(role);
    if (const QVariant *written = Written(role))
        return *written;
    return m_filled ? m_values.Role(role) : QVariant();
}

void CamListItem::setData(const QVariant &value, int role)
{
    if (!IsCamRole(role)) {
        QStandardItem::setData(value, role);
        return;
    }
    if (CamListItemFile::Same(data(role), value))
        return;
    auto written =
        std::find_if(m_written.begin(), m_written.end(),
                     [role](const std::pair<int, QVariant> &entry) { return entry.first == role; });
    if (written != m_written.end())
        written->second = value;
    else
        m_written.emplace_back(role, value);
    if (model())
        emitDataChanged();
}

QStandardItem *CamListItem::clone() const
{
    return new CamListItem(*this);
}
