#pragma once
// The camera tree of the batch edit's camera page: the cameras and camera groups of the user's
// privilege profile (ProfileLoader, loaded by Refresh) under one bold row per recording server
// (ascending server id): the server's all-cameras node with its cameras, then its camera
// groups. The gold camera, cameras of the phone-camera app and cameras whose status allows no
// editing are left out. Column 1 ("Apply") ticks a row; a camera whose vendor, model or
// firmware differs from the gold camera's gets the tick-box icons: the settings may apply only
// in part.
//
// The ticks, the modes and the flattening are BorvBatchSelectTable's, the all-cameras node being
// the server's "all" row and the cameras its members (camera groups sit beside the node). Expand
// all leaves a ticked node closed. ExportToJson writes the ticked camera ids ("camIdList") and
// camera group ids ("camGrpListId") as decimal texts joined with ",". GUI thread only.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>

#include <json/forwards.h>

#include "player/camera/CamProfileData.h"
#include "widget/batch/BorvBatchSelectTable.h"

class CamBatchFilterParams;
class CamSelectProxyModel;
class ProfileLoader;
class QStandardItem;

class CamSelectTable : public BorvBatchSelectTable
{
    Q_OBJECT
public:
    enum CHECK_ICON_TYPE
    {
        CHECK_ICON_FULL = 0,
        CHECK_ICON_PARTIAL = 1,
    };
    enum PROFILE_TYPE
    {
        PROFILE_CAMERA = 0,
        PROFILE_CAM_GROUP = 1,
        PROFILE_ALL_CAMERAS = 2,
    };
    // Column 0.
    static constexpr int kNameRole = Qt::UserRole;
    static constexpr int kTypeRole = Qt::UserRole + 1;
    static constexpr int kIdRole = Qt::UserRole + 2;
    static constexpr int kVendorRole = Qt::UserRole + 3;
    static constexpr int kModelRole = Qt::UserRole + 4;
    static constexpr int kDeviceTypeRole = Qt::UserRole + 5;
    static constexpr int kStatusRole = Qt::UserRole + 6;
    // Column 1.
    static constexpr int kCheckSortRole = Qt::UserRole;
    static constexpr int kCheckIconTypeRole = Qt::UserRole + 1;

    CamSelectTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, const int &goldCamId);

    void Refresh();
    void UpdateBatchFilterParams(const CamBatchFilterParams &params);
    int GetCamCount() const;
    bool IsNothingChecked();
    void ExportToJson(Json::Value &value);
    void SetupHeader();

    static bool IsCamEditable(int status);

    QString GetIconToolTip(const QModelIndex &index) override;
    QString GetTextToolTip(const QModelIndex &index) override;
    QSortFilterProxyModel *GetProxyModel() override;
    ProfileLoader *GetProfileLoader();
    const QIcon &GetCheckIcon(int index) const { return m_icons[qBound(0, index, 3)]; }
    // The source row of a profile entry; invalid when not listed.
    QModelIndex FindEntry(int type, int objId) const;

signals:
    void SigBeforeRefresh();
    void SigRefreshed();

public slots:
    void SlotExpandAll();
    void SlotAddCamera(QList<CamProfileData> CamList);
    void SlotShowMsgWidget(QString strMsg);

protected:
    QIcon ModeIcon(const QModelIndex &cell) const override;
    bool IsFilterInUse() const override;

private:
    struct DeviceRecord
    {
        QString vendor;
        QString model;
        QString firmware;
        bool pocketlens = false;
    };

    void LoadDeviceRecords();
    void AddCrvCamera(QStandardItem *server, const QList<CamProfileData> &records,
                      QList<QStandardItem *> &expandLater);
    QStandardItem *AddCamera(QStandardItem *parent, const CamProfileData &record);
    void GetCheckIcon(int type, int objId, QIcon &icon, int &iconType) const;

    int m_goldCamId;
    ProfileLoader *m_loader = nullptr;
    QIcon m_icons[4];
    QHash<int, DeviceRecord> m_devices;
    QHash<quint64, QPixmap> m_pixmaps;
};
