#pragma once
// The "Advanced" page of the PTZ app: the camera's PTZ speeds (pan/tilt and zoom, or the
// camera's own settings kept) and the auto-pan initial position with the idle time before auto
// pan starts, beside the window's video with PTZ control on.
//
// Contract: the first showing loads the speeds ("BORV.Vantory.PTZ.Preset" "GetInfo"); the
// auto-pan values come from the camera's description. Save sends "BORV.Vantory.Camera"
// "SetPtzParameter" v8 with "cameraIds" and only the values that changed (the idle time as text,
// and only while the initial position is a preset); a success makes them the saved values, a
// failure reverts. Hiding the page reverts unsaved edits. GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include "store/PtzPresetInfo.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class Destructible;
class PtzAppMain;
class QGridLayout;
class QLabel;
struct sMediaInfo;
namespace Json {
class Value;
}

// Gives a field set's body its look: fixed width 388, label colours and the grid's spacing.
void InitFldStyle(QWidget *content, QGridLayout *grid);

class PtzAppAdvanced : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    PtzAppAdvanced(QWidget *parent, PtzAppMain *window);
    ~PtzAppAdvanced() override;

    void RetranslateUi();
    void SaveAdvanced();
    // The save's parameters: "cameraIds" and the changed values only.
    Json::Value BuildSaveParams();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return m_default; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    void LoadSpeedBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    // For tests and galleries.
    BorvCheckBox *GetKeepBox() const { return m_keepBox; }
    BorvInfoIcon *GetKeepIcon() const { return m_keepIcon; }
    BorvComboBox *GetPanTiltBox() const { return m_ptBox; }
    BorvComboBox *GetZoomBox() const { return m_zoomBox; }
    BorvComboBox *GetInitPosBox() const { return m_initPosBox; }
    BorvComboBox *GetIdleBox() const { return m_idleBox; }
    QWidget *GetPageContent() const { return m_content; }
    QWidget *GetPlayerHolder() const { return m_holder; }
    int GetSavedInitPos() const { return m_savedInitPos; }
    QString GetSavedIdleTime() const { return m_savedIdle; }

public slots:
    void SlotUpdatePresetList(const QList<PtzPresetInfo> &InfoList);
    void SlotKeepOrigChecked(bool blChecked);
    void SlotPlayPreview();
    void SlotCurrentPosSelect(int Idx);

signals:
    void SigUpdatePlayerHolder(QWidget *pWidget);
    void SigSetOsdEnabled(bool blEnabled);
    void SigAfterShowAdvance();
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigClearStatus();
    void SigSetStatusWidget(int Type, const QString &strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    void Load();
    void SetKeepBox(bool checked);
    int CurrentInitPos() const;
    void MaskWindow(bool mask);

    PtzAppMain *m_window;
    const sMediaInfo *m_media;
    bool m_ptSupported = false;
    bool m_zoomSupported = false;
    bool m_savedKeep = true;
    int m_savedPt = 3;
    int m_savedZoom = 3;
    int m_savedInitPos = -2;
    QString m_savedIdle = QStringLiteral("10");
    bool m_default = true;
    int m_req = 0;

    QWidget *m_content = nullptr;
    BorvFieldSet *m_speedSet = nullptr;
    BorvFieldSet *m_autoPanSet = nullptr;
    BorvCheckBox *m_keepBox = nullptr;
    BorvInfoIcon *m_keepIcon = nullptr;
    QLabel *m_ptLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    BorvComboBox *m_ptBox = nullptr;
    BorvComboBox *m_zoomBox = nullptr;
    QLabel *m_initPosLabel = nullptr;
    QLabel *m_idleLabel = nullptr;
    BorvComboBox *m_initPosBox = nullptr;
    BorvComboBox *m_idleBox = nullptr;
    BorvInfoIcon *m_idleIcon = nullptr;
    QWidget *m_holder = nullptr;
};
