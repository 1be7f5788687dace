#pragma once
// A camera row of the camera list: a QStandardItem that keeps the values a fill reads from a camera
// record (Values: numbers, flags and texts, not one QVariant per role) and makes each camera role
// (CamItemRoles.h, CAM_ROLE_ID to CAM_ROLE_DEVICE_TYPE) from them when read, with the same type and
// value a fill by setData stores; the constant formats and the address and name sort keys are made
// then too. A camera role written by setData after the fill is kept beside the values and read in
// their place until the next fill, which writes every role it fills again (a role it does not
// fill, such as the painters' tip rectangle, stays). Before its first fill a row reads no camera
// role. Any other role is the QStandardItem's own. A change of a camera role while the row is in a
// model is reported as QStandardItem::setData reports it (nothing when the value is the same); a
// refill that changes any role is reported once. Copied whole by clone(). Built on the row
// builder's thread or the GUI thread; then GUI thread only.

#include <QStandardItem>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

#include "apps/camera/list/CamItemRoles.h"

class CamListItem : public QStandardItem
{
public:
    static constexpr int kType = QStandardItem::UserType + 257;

    // What a fill reads from a camera record, in the types its roles hold.
    struct Values
    {
        int id = 0;
        int idOnRec = 0;
        int port = 80;
        int owner = 0;
        int recStatus = 0;
        int status = 0;
        int statusFlags = 0;
        float volumeSpace = 0;
        int fps[3] = {0, 0, 0};
        int presetNum = 0;
        int ptzCap = 0;
        int updateTime = 0;
        int storageStatus = 0;
        int mountType = 0;
        int privilege = 0;
        int diNum = 0;
        int doNum = 0;
        int fisheyeType = 0;
        int deviceType = 1;
        bool enabled = false;
        bool audioOut = false;
        bool recDisabled = false;
        bool multicast = false;
        bool ptzIcon = false;
        bool thirdStream = false;
        QString name;
        QString host;
        QString vendor;
        QString model;
        QString videoCodec;
        QString audioCodec;
        QString rotation;
        QString recShare;
        QString recVolume;
        QString resolution[3];
        QString snapshotPath;
        QString orderKey;

        // The value of a camera role as a fill stores it; invalid for a role a fill does not write.
        QVariant Role(int role) const;
    };

    CamListItem() = default;

    // Fills every camera role a fill writes from values (the roles written since are dropped).
    void SetValues(Values values);
    // Fills item's camera roles from values: a CamListItem by SetValues, any other item by setData.
    static void Fill(QStandardItem *item, Values values);

    QVariant data(int role) const override;
    void setData(const QVariant &value, int role) override;
    QStandardItem *clone() const override;
    int type() const override { return kType; }

protected:
    CamListItem(const CamListItem &other) = default;

private:
    static constexpr int kFirst = CAM_ROLE_ID;
    static constexpr int kCount = CAM_ROLE_DEVICE_TYPE - CAM_ROLE_ID + 1;
    static bool IsCamRole(int role) { return role >= kFirst && role < kFirst + kCount; }
    const QVariant *Written(int role) const;

    Values m_values;
    bool m_filled = false;
    // Camera roles written by setData since the last fill (a few at most: flags, the tip rectangle).
    std::vector<std::pair<int, QVariant>> m_written;
};
