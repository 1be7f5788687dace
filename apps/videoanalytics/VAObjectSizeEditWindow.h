#pragma once
// The small modal window in which the operator sets one size limit of an analytics task in
// percent while watching its camera live: the minimum object size, or for a people-counting task
// the on-screen head size. The value is typed in the field or set by resizing the object-size
// element the player's analytics overlay draws over the video; both follow each other. Every
// value shown is clamped to 0.2-25 (anything not above 0.2, a text that reads as no number too,
// becomes 0.2) and rounded half up to one decimal; a typed value is brought into range, never
// refused. "OK" hands the shown value over (SigObjectSizeChanged) and closes; Cancel and the
// close button close, asking first once the value changed. The camera's status comes from the
// camera status manager while the window lives. Deleted on close. GUI thread only.

#include <QSet>

#include "player/camera/CameraStatusInfo.h"
#include "store/ItemIdentifier.h"
#include "store/sMediaInfo.h"
#include "widget/BorvRevertableGroup.h"
#include "widget/BorvViewContainer.h"
#include "widget/BorvWindow.h"

class BorvBaseView;
class BorvElideLabel;
class BorvInfoIcon;
class BorvLineEdit;
class BorvOsdVideoAnalysisPanel;
class QVBoxLayout;

class VAObjectSizeEditWindow : public BorvWindow, public BorvViewContainer, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr double kMinPercent = 0.2;
    static constexpr double kMaxPercent = 25.0;

    // live: the camera's live stream (the recording variant belongs to the parameter adjuster).
    VAObjectSizeEditWindow(const sMediaInfo &media, bool live, double percent, bool peopleCounting);
    ~VAObjectSizeEditWindow() override;

    void UpdateViewZOrder(int zOrder) override;
    void UpdateViewFocus(bool focus) override;

    // Clamps, shows the value in the field and marks the field legal.
    void SetEditText(double percent);
    // The clamped value rounded half up to one decimal, as the field shows it.
    static QString ToShownText(double percent);

    void RegisterCamStatusMgr();
    void UnregisterCamStatusMgr();

    BorvLineEdit *GetEdit() const { return m_edit; }
    BorvElideLabel *GetLabel() const { return m_label; }
    BorvBaseView *GetView() const { return m_view; }
    BorvOsdVideoAnalysisPanel *GetOverlay() const;
    const sMediaInfo &GetMediaInfo() const { return m_media; }

signals:
    void SigObjectSizeChanged(float percent);

public slots:
    void SlotCamStatusChanged(CameraStatusInfo status);

private:
    void InitUi();
    void InitPreviewPlayer();
    void InitSetting();
    void InitSignal();
    void RetranslateUi(bool peopleCounting);
    void SlotValidated();
    void SlotOk();
    void SlotClose();

    sMediaInfo m_media;
    bool m_live = true;
    QSet<ItemIdentifier> m_watched;
    QWidget *m_playerWidget = nullptr;
    QVBoxLayout *m_playerLayout = nullptr;
    BorvBaseView *m_view = nullptr;
    QWidget *m_settingRow = nullptr;
    BorvElideLabel *m_label = nullptr;
    BorvLineEdit *m_edit = nullptr;
    BorvInfoIcon *m_info = nullptr;
};
