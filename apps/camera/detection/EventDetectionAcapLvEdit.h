#pragma once
// The display-area window of one camera analytics application: the tab's detection player (lent
// while the window is open) with the application's region drawn over the live video, and two
// check boxes for what the live view shows of it: its included area or monitored line at all
// times (flag bit 0), its detected area or line while triggered (bit 1). The flags load with
// "BORV.Vantory.Camera.Event" "AppEnum" and save with "AppLiveViewParamSave" on the camera's
// recording server; the footnote link asks that server to fetch the regions from the camera again
// (AcapDataSyncer).
//
// The window keeps the application index given at opening: loading and saving use it also when
// the player widget has gone. On destruction the player goes back to the page when both are still
// there and the player is still inside this window. Deletes itself on close; a dirty close asks
// first. GUI thread only.

#include <json/json.h>

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "store/sMediaInfo.h"
#include "widget/window/BorvViewContainer.h"
#include "widget/window/BorvWindow.h"

class AcapDataSyncer;
class BorvCheckBox;
class BorvFieldSet;
class BorvFootnoteLabel;
class Destructible;
class EventDetectionAcap;
class EventDetectionPlayerWidget;
class QVBoxLayout;

class EventDetectionAcapLvEdit : public BorvWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    enum SELECTION_TYPE : int
    {
        SELECTION_NONE = -1,
        SELECTION_AREA = 0,
        SELECTION_LINE = 1,
    };

    static EventDetectionAcapLvEdit *OpenAcapLvEdit(EventDetectionAcap *page, EventDetectionPlayerWidget *player,
                                                    int appIdx, int selectionType, QString title,
                                                    sMediaInfo mediaInfo);
    static int StrToSelectionType(QString text);

    EventDetectionAcapLvEdit(EventDetectionAcap *page, EventDetectionPlayerWidget *player);
    ~EventDetectionAcapLvEdit() override;

    void SetSelectionType(int type);
    void SetAppIdx(int appIdx);
    void SetMediaInfo(sMediaInfo mediaInfo) { m_mediaInfo = std::move(mediaInfo); }
    bool IsDirty() const;
    void Revert();
    void RetranslateUi();

    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

    void GetAppEnumBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void SaveAppShowAreaBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    // For the page, the gallery and tests.
    int GetSelectionType() const { return m_selectionType; }
    int GetAppIdx() const { return m_appIdx; }
    BorvCheckBox *GetFirstCheck() const { return m_firstCheck; }
    BorvCheckBox *GetSecondCheck() const { return m_secondCheck; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    AcapDataSyncer *GetSyncer() const { return m_syncer; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    int GetPendingLoad() const { return m_pendingLoad; }
    int GetPendingSave() const { return m_pendingSave; }
    // The show-area flag of the two boxes.
    int CurrentFlag() const;

public slots:
    void SlotClose();
    void SlotSave();
    void SlotSyncDisplayArea();
    void SlotDisplayAreaBeforeSync();
    void SlotDisplayAreaSynced(const QString &strErrorMessage);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void RegSignal();
    void ObtainPlayer();
    void GetAppEnum();
    void SaveAppShowArea();
    void Commit();

    int m_selectionType = SELECTION_NONE;
    int m_appIdx = -1;
    sMediaInfo m_mediaInfo;
    AcapDataSyncer *m_syncer = nullptr;
    QPointer<EventDetectionPlayerWidget> m_player;
    QPointer<EventDetectionAcap> m_page;
    QWidget *m_main = nullptr;
    QWidget *m_playerContainer = nullptr;
    QVBoxLayout *m_playerLayout = nullptr;
    BorvFieldSet *m_fieldSet = nullptr;
    BorvCheckBox *m_firstCheck = nullptr;
    BorvCheckBox *m_secondCheck = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
    int m_pendingLoad = 0;
    int m_pendingSave = 0;
};
