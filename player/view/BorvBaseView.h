#pragma once
// A cell that shows a stream: one player under one info bar (hidden). The bar is made when first
// needed (shown, or asked for with GetInfoBar; the views that put indicators in it make it with
// their layout); until then the view keeps its title, tooltip and focus for it. The view carries
// its view type, which decides its class, its player's on-screen buttons and features and
// whether the player plays live or recorded video, and forwards most requests to the player.
// Windows make views with CreateView. GUI thread only.

#include <QWidget>

#include "player/BorvPlayerDefs.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/view/BorvViewUtils.h"
#include "store/sMediaInfo.h"

class BorvOsdPanel;
class BorvPlayer;
class BorvPlayerInfoBar;
class QBoxLayout;

class BorvBaseView : public QWidget
{
    Q_OBJECT
public:
    // The view of a type, its layout built: a door cell for 5 and 13, an intercom cell for 6
    // and 14, a sequence cell for 3, an e-map cell for 4 and 12, an analytics task cell for 10,
    // 22 and 24, a live-view cell for the other live and preview types, a playback cell for 25
    // to 29.
    static BorvBaseView *CreateView(VIEW_TYPE type, QWidget *parent);

    BorvBaseView(QWidget *parent, VIEW_TYPE type);
    ~BorvBaseView() override;

    virtual void RetranslateUi();
    virtual bool PlayVideo(const sMediaInfo &info);
    virtual void StopVideo();
    virtual BorvPlayer *GetPlayer() const { return m_player; }
    virtual void SetFixedAspectRatio(bool set);
    virtual void UpdateZOrder(int zOrder);
    virtual void ShowVideoLabel(bool show);
    virtual QWidget *CreateInfoBarLeftWidget() { return nullptr; }
    virtual QWidget *GetTimeLabel() { return nullptr; }
    virtual void UpdateCamStatus(CameraStatusInfo status);
    virtual void PostInitialization();
    virtual void InitLayout();
    virtual void UpdatePlayerFocus();

    const sMediaInfo &GetMediaInfo() const;
    BorvOsdPanel *GetOsdPanel() const;
    // Made (hidden, above the player) when it does not exist yet.
    BorvPlayerInfoBar *GetInfoBar() const;
    VIEW_TYPE GetViewType() const { return m_type; }
    int GetViewFlag() const { return BorvViewUtils::GetViewFlag(m_type); }
    int GetSupportedFlag() const { return BorvViewUtils::GetOsdPanelSupportFlag(m_type); }
    bool IsPlayableView() const { return m_type != VIEW_TYPE_NONE && m_type != VIEW_TYPE_EMAP; }
    bool IsResetZoomAudioNeeded() const { return m_type != VIEW_TYPE_TIMELINE; }
    void SetSingleView(bool single);
    bool IsSingleView() const { return m_singleView; }
    void SetFocus(bool focus, bool updateInfoBar);
    bool IsFocus() const { return m_focus; }
    void ShowInfoBar(bool show);
    QString GetInfoBarTitle() const;
    void SetInfoBarTitle(QString title, QString tooltip);
    int GetLatestCameraStatus() const { return m_latestCamStatus; }
    int GetColorScheme() const { return m_colorScheme; }

signals:
    void SigStmTypeChanged();
    void SigOsdPanelResized();

public slots:
    void SlotUpdateBgColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    void MakeInfoBar();

    VIEW_TYPE m_type;
    BorvPlayer *m_player = nullptr;
    BorvPlayerInfoBar *m_infoBar = nullptr;
    bool m_singleView = false;
    bool m_focus = false;
    int m_latestCamStatus = -2;
    int m_colorScheme = -1;
    // Given before the info bar exists.
    QString m_barTitle;
    QString m_barTooltip;
    bool m_barFocus = false;
    // The layout InitLayout made, which a bar made later joins at the top.
    QBoxLayout *m_ownLayout = nullptr;
};
