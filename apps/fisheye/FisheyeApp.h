#pragma once
// The "Fisheye Dewarping" window (app type 25) of one fisheye camera: the camera's saved dewarped
// regions listed on the left ("BORV.Vantory.Fisheye" on the camera's recording server), and on the
// right the shown region's name, dewarp type and a live dewarped preview in which the sub-views
// are arranged with the cell's dewarp controls; "Open Original View" opens a window with the
// camera's round picture and the outline of the sub-views.
//
// Contract:
// - One window per camera id on the host: OpenFisheyeApp shows an open window again and sends
//   nothing; else it asks the window manager for a new one on the screen under the cursor (no
//   limit, no pool: a closed window is destroyed).
// - The region list is outside input (FisheyeRegionReader): a region that cannot be drawn keeps
//   its row and shows as the empty view of its type.
// - Leaving unsaved changes (another row pressed, Add, refresh, Close) asks first; the list's
//   selection stays until the answer is yes.
// - Save sends the shown region (0 for a new one), reloads and shows the saved region by the id
//   the server returned; delete sends the ids of all selected rows in one request. A failed save
//   or delete shows the server's text in a message box and keeps the form as it was.
// GUI thread only; replies arrive there while the window exists.

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <json/json.h>

#include "player/camera/CameraStatusInfo.h"
#include "store/BorvSortInfo.h"
#include "store/FisheyeRegionInfo.h"
#include "store/sMediaInfo.h"
#include "widget/window/BorvAppWindow.h"

class BorvAddDelGridPanel;
class BorvButton;
class BorvBottomBar;
class BorvComboBox;
class BorvLineEdit;
class Destructible;
class FisheyeDewarpPlayerWidget;
class FisheyeOriginPlayerWin;
class QLabel;
class QStandardItem;

class FisheyeApp : public BorvAppWindow
{
    Q_OBJECT
public:
    // Item roles of a region row.
    static constexpr int kRoleId = Qt::UserRole;              // 256
    static constexpr int kRoleDewarpType = Qt::UserRole + 1;  // 257

    FisheyeApp(int serverId, ScreenBaseIf *screen);
    ~FisheyeApp() override;

    static void OpenFisheyeApp(QWidget *anchor, int ownerServerId, int camIdOnHost, int camIdOnOwner,
                               const QString &camName);
    static FisheyeApp *GetFisheyeApp(int camIdOnHost);
    static QList<FisheyeApp *> GetFisheyeAppList() { return m_FisheyeAppList; }
    static int GetMaxInstance() { return 2147483647; }
    static bool CloseLastApp() { return false; }

    // The dewarp types a camera of the mount type offers, in list order (a wall mount: Region,
    // Panorama and Quad View).
    static QList<int> DewarpTypesFor(int mountType);
    // The list text of a dewarp type.
    static QString DewarpTypeText(int dewarpType);
    // The "regions" array of a save: one object per sub-view; "id" (only for a saved region: its
    // id when it has one sub-view, else 0), "camId", "type", "posX", "posY", "zoom".
    static Json::Value SaveSubviews(int regionId, int camIdOnOwner, const QList<FisheyeSubregionInfo> &subviews);
    // Whether two sub-view lists differ in count or in any position or zoom (types not compared).
    static bool IsSubrgnListEqual(const QList<FisheyeSubregionInfo> &a, const QList<FisheyeSubregionInfo> &b);

    void SetCamData(int ownerServerId, int camIdOnHost, int camIdOnOwner, const QString &camName);
    void LoadCamData(bool showLoading);
    int GetCamIdOnHost() const { return m_camIdOnHost; }
    int GetCurRegionId() const { return m_curRegionId; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    const QStringList &GetRegionNames() const { return m_regionNames; }
    // The record of a loaded row (load order): the camera's own record with the row's id, name,
    // type and sub-views; the default record for a row outside the list.
    FisheyeRegionInfo GetSavedItemRegionInfo(int row) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void RetranslateUi() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    void Abort() override {}

    // For tests and galleries.
    BorvAddDelGridPanel *GetPanel() const { return m_panel; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetTypeBox() const { return m_typeBox; }
    FisheyeDewarpPlayerWidget *GetDewarpPlayer() const { return m_dewarpPlayer; }
    FisheyeOriginPlayerWin *GetOriginPlayerWin() const;
    BorvButton *GetOriginButton() const { return m_originBtn; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    int GetPendingSelectId() const { return m_pendingSelectId; }
    // Takes a region list reply as the load would (benchmarks, galleries).
    void ApplyRegionList(const Json::Value &data);

public slots:
    void SlotLoadCamData();
    void SlotSave();
    void SlotAdd();
    void SlotConfirmAdd();
    void SlotConfirmDelete();
    void SlotRefresh();
    void SlotDelete();
    void SlotItemPressed(QModelIndex Index);
    void SlotOpenOriginPlayerWin(bool blChecked);
    void SlotCloseOriginPlayerWin();
    void SlotChangeDewarpType();
    void SlotSelectNextItem();
    void SlotSelectNoChange();
    void SlotUpdateCamStatus(CameraStatusInfo CamStsInfo);

private:
    void InitUi();
    void InitSignal();
    void SetCmbFisheyeType();
    void ShowMask(bool mask);
    void LoadCamDataDone(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void LoadFisheyeDataCallback(bool success, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void SaveFisheyeDataDone(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void DeleteFisheyeDataDone(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    QStandardItem *GenItem(const FisheyeRegionInfo &region) const;
    void SaveFisheyeData();
    void PlayRegion(const FisheyeRegionInfo &region);
    void PlayDefaultFisheyeRegion();
    void SetRegionEditable(bool editable);
    void UpdateFocusView(bool first);
    bool IsDewarpViewDirty();
    // The row of the list's current index in load order; -1 when none.
    int CurrentSourceRow() const;
    void SelectRowById(int id);
    void AskBeforeLeaving(const char *slot);
    void RegisterCamStatusClient();
    void UnregisterCamStatusClient();

    static QList<FisheyeApp *> m_FisheyeAppList;

    int m_curRegionId = -1;
    int m_selectAfterLoadId = -1;
    int m_pendingSelectId = -1;
    int m_camIdOnHost = 0;
    QString m_camName;
    sMediaInfo m_mediaInfo;
    QList<FisheyeRegionInfo> m_regions;
    QStringList m_regionNames;
    BorvSortInfo m_sortInfo;
    CameraStatusInfo m_camStatus;
    // No status is passed on before the first one arrives.
    bool m_hasCamStatus = false;
    int m_infoReq = 0;
    int m_loadReq = 0;
    int m_saveReq = 0;
    int m_deleteReq = 0;

    BorvAddDelGridPanel *m_panel = nullptr;
    QWidget *m_controlPanel = nullptr;
    FisheyeDewarpPlayerWidget *m_dewarpPlayer = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_typeLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_typeBox = nullptr;
    BorvButton *m_originBtn = nullptr;
    QPointer<FisheyeOriginPlayerWin> m_originWin;
    BorvBottomBar *m_bottomBar = nullptr;
};
