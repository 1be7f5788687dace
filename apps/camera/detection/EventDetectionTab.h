#pragma once
// The "Event Detection" left tab of the camera editor: a tab widget of six detection sub-pages
// (motion, ACAP VMD, audio, tampering, PIR, camera applications) that share one detection player.
// SetCamData loads the camera's media information ("BORV.Vantory.Camera" "GetInfo" v8), hands it
// to every page, then sends the five settings requests of the pages at once (to the camera's
// owner server) and decides from the camera record which sub-pages the camera has. The editor
// saves, reverts and asks for changes through EventDetectionGroup; the tab saves the current
// sub-page only. Pages' status requests are forwarded through SigSetStatusWidget.
//
// The player starts when the page data is complete and the tab is visible, or when the tab is
// shown with the media information already there; it is marked started only once it started.
//
// The sub-pages and the player are built on first need (InitUi: the first show, a getter that
// hands out a page or the player, SetCamData on a tab not hidden, or a save that reads it), so that
// opening the editor does not pay for a tab it does not show. SetCamData on a hidden tab not built
// yet keeps the camera and loads it when the pages are built; IsDirty is false and Revert does
// nothing until then.
//
// Lifecycle: made once by the editor; a new SetCamData starts a new load (the page requests of an
// earlier one are aborted when the new media information arrives). Destruction aborts the
// pending requests. GUI thread only.

#include <json/json.h>

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include "store/sMediaInfo.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvViewContainer.h"

class CameraCapInfo;
class Destructible;
class EventDetectionAcap;
class EventDetectionAcapVmd;
class EventDetectionAudio;
class EventDetectionMotion;
class EventDetectionPir;
class EventDetectionPlayerWidget;
class EventDetectionTampering;
class FullCameraEdit;

class EventDetectionTab : public BorvTabWidget, public BorvViewContainer
{
    Q_OBJECT
public:
    enum TAB : int
    {
        TAB_NONE = 0,
        TAB_MOTION = 1,
        TAB_ACAP_VMD = 2,
        TAB_AUDIO = 3,
        TAB_TAMPERING = 4,
        TAB_PIR = 5,
        TAB_ACAP = 6,
    };

    EventDetectionTab(QWidget *parent, FullCameraEdit *editor);
    ~EventDetectionTab() override;

    // Builds the sub-pages and the player once, then loads a camera SetCamData kept meanwhile.
    void InitUi();
    bool IsUiInited() const { return m_player != nullptr; }

    void SetCamData(int camId, TAB tab);
    bool IsDirty() override;
    void Revert() override;
    bool IsLegal();
    void Save();
    void SwitchToTab(TAB tab);
    CameraCapInfo *GetCamCapInfo() const { return m_capInfo; }
    // The model's hint text for key ("DET_MD", "DET_TD", ...) of the camera's capability; empty
    // without a capability or a hint.
    QString HintFootnote(const QString &key) const;
    int GetMDCap() const { return m_mdCap; }
    int GetPDCap() const { return m_pdCap; }
    int GetCamId() const { return m_camId; }
    EventDetectionMotion *GetEventDetectionMotion() const;
    void UpdateRelatedEvents();
    void CheckDetectionIsRelated(TAB tab);
    QList<QPair<QString, int>> GetRelatedEventList() const { return m_relatedEvents; }
    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

    // For the editor and tests.
    EventDetectionPlayerWidget *GetPlayer() const;
    QWidget *GetPage(TAB tab) const;
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    bool IsPlayerStarted() const { return m_playerStarted; }
    bool HasPendingPageRequests() const { return !m_pageRequests.isEmpty(); }
    QString GetVendor() const { return m_vendor; }

    void RequestMediaInfoDone(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void RequestAcapInfoDone(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

signals:
    void SigMediaInfoSetDone(sMediaInfo MediaInfo);
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);
    void SigPageDataDone();

public slots:
    void SlotRequestPageDataDone();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Builds what InitUi builds; a const getter's first call goes through it.
    void EnsureUi() const;
    QWidget *PageAt(TAB tab) const;
    void LoadMediaInfoData();
    void RequestMediaInfo();
    void RequestPageData();
    void UpdateTabsVislble(const Json::Value &record);
    // True when the player was started.
    bool StartPlayer();
    void SetPagesVisible(bool visible);
    void RemovePage(QWidget *page);

    int m_camId = -1;
    bool m_playerStarted = false;
    bool m_addMode = false;
    // SetCamData came before the pages were built.
    bool m_loadPending = false;
    TAB m_initialTab = TAB_NONE;
    int m_mediaInfoRequest = 0;
    int m_mdCap = 0;
    int m_pdCap = 0;
    QString m_vendor;
    QList<int> m_pageRequests;
    QList<QPair<QString, int>> m_relatedEvents;
    EventDetectionMotion *m_motion = nullptr;
    EventDetectionAcapVmd *m_acapVmd = nullptr;
    EventDetectionAudio *m_audio = nullptr;
    EventDetectionTampering *m_tampering = nullptr;
    EventDetectionPir *m_pir = nullptr;
    EventDetectionAcap *m_acap = nullptr;
    sMediaInfo m_mediaInfo;
    EventDetectionPlayerWidget *m_player = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
};
