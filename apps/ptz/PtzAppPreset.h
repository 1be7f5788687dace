#pragma once
// The "Preset Position" page of the PTZ app: the camera's presets ("BORV.Vantory.PTZ"
// "ListPreset" v4) in a list that keeps the home preset first, a form (name, speed, and for the
// home preset the position it is bound to) above the holder of the window's video cell.
//
// Contract:
// - Picking a preset moves the camera there (SigExecPreset) and shows it read-only; Add opens the
//   form for a new preset at the first free position, with PTZ control on the video so the lens
//   can be placed first. Save sends "SetPreset" (or "SetHome" for the home preset) when the form
//   is legal and changed; the home preset's speed is hidden and takes no part.
// - Deleting runs a server job: "DelPreset" answers its id, "GetDelProgress" is polled every
//   second until the progress reaches 100 (a missing progress counts as 0), then
//   "DelProgressDone" ends it and the list reloads. A job whose progress has not moved for
//   kStallMs (on the page's clock) ends as failed: a warning, the window unmasked,
//   "DelProgressDone" still sent. Destroying the page stops the polling.
// - The window stays masked from a save or delete request until its reply (or the reload).
// GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "store/PtzPresetInfo.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvAddDelGridPanel;
class BorvComboBox;
class BorvLineEdit;
class BorvSortInfo;
class Destructible;
class PtzAppMain;
class QLabel;
class QStandardItem;
struct sMediaInfo;
namespace Json {
class Value;
}

class PtzAppPreset : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    static constexpr qint64 kStallMs = 30000;
    static constexpr int kRoleIndex = Qt::UserRole;
    static constexpr int kRolePosition = Qt::UserRole + 1;

    PtzAppPreset(QWidget *parent, PtzAppMain *window);
    ~PtzAppPreset() override;

    void RetranslateUi();
    void SetSortInfo(const BorvSortInfo &info);
    void SavePreset();
    // The request a save sends now ("SetHome" or "SetPreset") and its parameters; call after
    // IsDirty, which rebuilds the edited record.
    Json::Value BuildSaveParams(QString &method) const;
    // Milliseconds; the default is the wall clock.
    void SetClock(std::function<qint64()> clock);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return m_default; }
    void CommitChange() override {}
    QString GetHelpIndex() override;

    // The smallest position from 0 up that no preset has.
    static int FirstFreePosition(const QList<PtzPresetInfo> &presets);
    // One list row of a preset at index of the list.
    static QStandardItem *GenItem(const PtzPresetInfo &info, int index);

    void ListPresetBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void SavePresetBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void DelPresetBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void DelProgressBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void DelProgressDoneBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    // For tests and galleries.
    BorvAddDelGridPanel *GetPanel() const { return m_panel; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetSpeedBox() const { return m_speedBox; }
    BorvComboBox *GetPositionBox() const { return m_posBox; }
    QLabel *GetHintLabel() const { return m_hint; }
    QLabel *GetPlayerHolder() const { return m_holder; }
    const QList<PtzPresetInfo> &GetPresetList() const { return m_presets; }
    const PtzPresetInfo &GetShownRecord() const { return m_shown; }
    int GetSavedHomeBinding() const { return m_savedHomeBind; }
    int GetDelJobId() const { return m_delJob; }
    QTimer *GetPollTimer() { return &m_pollTimer; }

public slots:
    void SlotItemSelected(QModelIndex ModelIdx);
    void SlotAddPreset();
    void SlotDelPreset();
    void SlotConfirmDelPreset();
    void SlotDelProgressPolling();
    void SlotPlayPreview();
    void SlotPosIndexChanged(int Index);

signals:
    void SigUpdatePlayerHolder(QWidget *pWidget);
    void SigLoadPresetDone(const QList<PtzPresetInfo> &InfoList);
    void SigSetOsdEnabled(bool blEnabled);
    void SigExecPreset(const PtzPresetInfo &Info);
    void SigAfterShowPreset();
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigClearStatus();
    void SigSetStatusWidget(int Type, const QString &strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    void Refresh();
    void SetControlWidget(bool enabled, int index);
    // The position choice is "Default" or the position of a home preset.
    bool IsDefaultOrHomePos() const;
    void EndDelJob(bool success, const Json::Value &reply);
    void MaskWindow(bool mask);
    int Send(int &reqId, const QString &api, const QString &method, int version, const Json::Value &params,
             void (PtzAppPreset::*back)(bool, const Json::Value &, const Json::Value &,
                                        QSharedPointer<Destructible>));

    PtzAppMain *m_window;
    const sMediaInfo *m_media;
    BorvAddDelGridPanel *m_panel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_speedLabel = nullptr;
    QLabel *m_posLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_speedBox = nullptr;
    BorvComboBox *m_posBox = nullptr;
    QLabel *m_holder = nullptr;
    QLabel *m_hint = nullptr;

    QList<PtzPresetInfo> m_presets;
    PtzPresetInfo m_shown;
    PtzPresetInfo m_edited;
    bool m_homeFromCurrent = false;
    bool m_homeBindable = false;
    int m_savedHomeBind = -1;
    int m_editedHomeBind = -1;
    bool m_default = true;
    int m_delJob = -1;
    int m_lastProgress = -1;
    qint64 m_lastProgressMs = 0;
    int m_listReq = 0;
    int m_saveReq = 0;
    int m_delReq = 0;
    int m_delDoneReq = 0;
    int m_progressReq = 0;
    QTimer m_pollTimer;
    std::function<qint64()> m_clock;
};
