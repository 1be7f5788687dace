#pragma once
// The camera tree of the batch edit's camera page: the cameras and camera groups of the user's
// privilege profile (ProfileLoader, loaded by Refresh) under one bold row per recording server
// (ascending server id): the server's all-cameras node with its cameras, then its camera
// groups. The gold camera, cameras of the phone-camera app and cameras whose status allows no
// editing are left out. Column 1 ("Apply") ticks a row; a camera whose vendor, model or
// firmware differs from the gold camera's gets the tick-box icons: the settings may apply only
// in part.
//
// Ticking an all-cameras node ticks its shown cameras (hidden ones keep their ticks) and
// collapses it; ticking a camera recomputes the nodes over the shown rows (all ticked: the node
// is ticked and collapses). Preview mode shows only ticked rows; there, and while a filter is set,
// the cameras of each server's all-cameras node move up to the server row (flattened) unless the
// first server's node is ticked. ExportToJson writes the ticked camera ids ("camIdList") and
// camera group ids ("camGrpListId") as decimal texts joined with ",". GUI thread only.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>

#include <json/forwards.h>

#include "player/camera/CamProfileData.h"
#include "widget/itemview/BorvGroupTable.h"

class CamBatchFilterParams;
class CamSelectProxyModel;
class ProfileLoader;
class QStandardItem;
class QStandardItemModel;

class CamSelectTable : public BorvGroupTable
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
    static constexpr int kApplyColumn = 1;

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
    QStandardItemModel *GetSourceModel() override { return m_model; }
    QSortFilterProxyModel *GetProxyModel() override;
    ProfileLoader *GetProfileLoader();
    bool IsFlattened() const { return m_flattened; }
    const QIcon &GetCheckIcon(int index) const { return m_icons[qBound(0, index, 3)]; }
    // The source row of a profile entry; invalid when not listed.
    QModelIndex FindEntry(int type, int objId) const;

signals:
    void SigBeforeRefresh();
    void SigRefreshed();

public slots:
    void SlotExpandAll();
    void SlotCollapseAll();
    void SlotAddCamera(QList<CamProfileData> CamList);
    void SlotShowMsgWidget(QString strMsg);

protected:
    void UpdateMode() override;
    void ToggleCheck(QAbstractItemModel *model, QModelIndex index) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    struct DeviceRecord
    {
        QString vendor;
        QString model;
        QString firmware;
        bool pocketlens = false;
    };

    void InitIcon();
    void InitModel();
    void LoadDeviceRecords();
    void AddCrvCamera(QStandardItem *server, const QList<CamProfileData> &records,
                      QList<QStandardItem *> &expandLater);
    QStandardItem *AddCamera(QStandardItem *parent, const CamProfileData &record);
    void GetCheckIcon(int type, int objId, QIcon &icon, int &iconType) const;
    void CheckAllRecursive(int column, const QModelIndex &index, int state);
    int UpdateCheckRecursive(QAbstractItemModel *model, const QModelIndex &index);
    void UpdateModeIcons();
    void UpdateAllCamTree();
    void SetAllCamFlatten(bool flatten);
    void ReparentNormalCam(QStandardItem *from, QStandardItem *to, int position);
    void UpdateAllCamNodeExpansion(QStandardItem *node);
    void ApplyColumnWidths();

    bool m_firstShow = true;
    int m_goldCamId;
    bool m_flattened = false;
    ProfileLoader *m_loader = nullptr;
    QStandardItemModel *m_model = nullptr;
    QIcon m_icons[4];
    QHash<int, DeviceRecord> m_devices;
    QHash<quint64, QPixmap> m_pixmaps;
};
