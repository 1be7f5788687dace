#pragma once
// The "Live View Analytics" window (app type 26) of one camera: the client-side analytics that the
// live view runs on the camera's video (detection type, zone, sensitivity, object size, dwell time
// and the graphics drawn), edited over the camera's live picture with the zone editor of the
// cell's on-screen display, simulated on that picture (the cell's alert frame blinks while the
// detector fires) and stored with "BORV.Vantory.Analytics.Setting" "Save".
//
// Contract:
// - One window per camera id on the host: OpenAnalyticsApp shows an open window again and sends
//   nothing; no limit, no pool.
// - The editor is compared with, reset to and committed into the stored settings (the last loaded
//   or saved ones); nothing counts as changed while the video does not play. A save keeps the
//   direction the settings were loaded with (the window cannot show it); a failed one shows the
//   server's text and keeps the editor and the stored settings.
// - A grid type with no cell in its zone is neither saved nor simulated.
// - Simulating disables the editor, hides the zone and its editor and blinks the alert frame
//   through the window's own blinking agent; Save and Reset end it.
// GUI thread only; replies arrive there while the window exists.

#include <QList>
#include <QSet>
#include <QSharedPointer>

#include <json/json.h>

#include "store/ImageAnalysisInfo.h"
#include "store/ItemIdentifier.h"
#include "store/sMediaInfo.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class AlertCtrlAgent;
class BorvBottomBar;
class BorvButton;
class BorvComboBox;
class BorvFieldSet;
class BorvLiveviewView;
class BorvOsdAnlysPanel;
class BorvWordWrapCheckBox;
class Destructible;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QVBoxLayout;

class AnalyticsApp : public BorvAppWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    static constexpr int kWidth = 756;
    static constexpr int kHeight = 515;
    // The zone buttons' ids in their group.
    enum ZONE_BUTTON : int
    {
        ZONE_ADD = 0,
        ZONE_DELETE = 1,
        ZONE_SELECT_ALL = 2,
        ZONE_CLEAR_ALL = 3,
    };

    AnalyticsApp(int serverId, ScreenBaseIf *screen);
    ~AnalyticsApp() override;

    static void OpenAnalyticsApp(QWidget *anchor, int camIdOnHost, QString camName);
    static AnalyticsApp *GetAnalyticsApp(int camIdOnHost);
    static QList<AnalyticsApp *> GetAnalyticsAppList() { return m_AnlysAppList; }
    static int GetMaxInstance() { return 0x7fffffff; }
    static bool CloseLastApp() { return false; }

    void SetCamData(int camIdOnHost, QString camName);
    int GetCamIdOnHost() const { return m_camIdOnHost; }
    QString GetCamName() const { return m_camName; }
    void LoadCamData();
    bool IsPlayerPlaying() const;
    void UpdateLiveViewParam() {}
    const ImageAnalysisInfo &GetStoredSettings() const { return m_stored; }
    // The settings as the editor shows them (direction: the stored one).
    ImageAnalysisInfo GetEditorContent() const;
    void SetEditorContent(const ImageAnalysisInfo &info);
    void SetEditorContentEnabled(bool enabled);
    bool IsZoneRequired() const { return m_zoneRequired; }
    bool IsZoneVisible() const { return m_zoneVisible; }

    QString GetHelpIndex() override;
    void RetranslateUi() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}
    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

    // For tests and galleries.
    BorvComboBox *GetTypeBox() const { return m_typeBox; }
    BorvComboBox *GetSensBox() const { return m_sensBox; }
    // The object size and dwell time rows, made now when they were not (they are made when first
    // shown).
    BorvComboBox *GetObjSizeBox()
    {
        RareRows();
        return m_objSizeBox;
    }
    BorvComboBox *GetDwellBox()
    {
        RareRows();
        return m_dwellBox;
    }
    QLabel *GetObjSizeLabel()
    {
        RareRows();
        return m_objSizeLabel;
    }
    QLabel *GetDwellLabel()
    {
        RareRows();
        return m_dwellLabel;
    }
    bool AreRareRowsMade() const { return m_objSizeBox != nullptr; }
    BorvWordWrapCheckBox *GetFrameBox() const { return m_frameBox; }
    BorvWordWrapCheckBox *GetLineBox() const { return m_lineBox; }
    BorvWordWrapCheckBox *GetFenceBox() const { return m_fenceBox; }
    // The "Detection Zone" set, made now when it was not (it is made when first shown).
    BorvFieldSet *GetZoneFieldSet() { return ZoneSet(); }
    bool IsZoneFieldSetMade() const { return m_zoneSet != nullptr; }
    QAbstractButton *GetZoneButton(ZONE_BUTTON id);
    BorvButton *GetSimulationButton() const { return m_simBtn; }
    BorvLiveviewView *GetView() const { return m_view; }
    BorvOsdAnlysPanel *GetZoneEditor() const;
    AlertCtrlAgent *GetAlertAgent() const { return m_agent; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    // Takes a camera list reply as the load would (galleries, unit tests).
    void ApplyCamData(const Json::Value &data);

public slots:
    void SlotSave();
    void SlotReset();
    void SlotTypeChanged();
    void SlotSimulationClicked();
    void SlotSetZoneOperation(QAbstractButton *pButton);
    void SlotPlayerMasked(bool blMask);
    void SlotUpdateAlerting(QSet<ItemIdentifier> AlertingSet, bool blIndicatorPaintable, bool blFramePaintable);

private:
    void InitUi();
    void InitLabelCmb(QWidget *parent);
    QWidget *InitFldSet(QWidget *parent);
    BorvFieldSet *ZoneSet();
    // Makes the object size and dwell time rows, with what was given for them meanwhile.
    void RareRows();
    void RetranslateRareRows();
    void FillRareLists();
    // Shows or hides the two rows, making them only to show one.
    void SetRareRowsVisible(bool objSize, bool dwell);
    int ObjSizeValue() const;
    int DwellValue() const;
    // Shows or hides the zone set, making it only to show it.
    void SetZoneSetVisible(bool visible);
    void RetranslateZoneSet();
    QWidget *InitSimulationWidget(QWidget *parent);
    void InitFooter();
    void FillLists();
    void LoadCamDataDone(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SetAnlysOsdVisible(bool visible);
    int SelectedType() const;
    QString EditorRegion() const;
    bool IsDectectRegionEdited() const;
    void ShowZoneMessage();

    static QList<AnalyticsApp *> m_AnlysAppList;

    int m_camIdOnHost = 0;
    QString m_camName;
    sMediaInfo m_mediaInfo;
    ImageAnalysisInfo m_stored;
    bool m_zoneRequired = false;
    bool m_zoneVisible = false;
    // Whether the zone set shows (or would, were it made).
    bool m_zoneShown = true;
    int m_loadReq = 0;
    int m_saveReq = 0;
    AlertCtrlAgent *m_agent = nullptr;

    QWidget *m_settings = nullptr;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_sensLabel = nullptr;
    QLabel *m_objSizeLabel = nullptr;
    QLabel *m_dwellLabel = nullptr;
    BorvComboBox *m_typeBox = nullptr;
    BorvComboBox *m_sensBox = nullptr;
    BorvComboBox *m_objSizeBox = nullptr;
    BorvComboBox *m_dwellBox = nullptr;
    QVBoxLayout *m_settingsColumn = nullptr;
    // What the object size and dwell time rows hold and show until they are made (a box's current
    // item is its committed one then: nobody can choose another).
    struct RareRowsKept
    {
        int objSizeIndex = -1;
        int dwellIndex = -1;
        bool enabled = true;
        bool objSizeShown = true;
        bool dwellShown = true;
    } m_rareKept;
    BorvFieldSet *m_zoneSet = nullptr;
    QVBoxLayout *m_zoneColumn = nullptr;
    BorvFieldSet *m_actionSet = nullptr;
    QButtonGroup *m_zoneGroup = nullptr;
    BorvWordWrapCheckBox *m_frameBox = nullptr;
    BorvWordWrapCheckBox *m_lineBox = nullptr;
    BorvWordWrapCheckBox *m_fenceBox = nullptr;
    BorvLiveviewView *m_view = nullptr;
    BorvButton *m_simBtn = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
};
