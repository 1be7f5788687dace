#pragma once
// The "Patrol" page of the PTZ app: the camera's patrols ("BORV.Vantory.PTZ.Patrol" "Enum" v1),
// a form (name, stay interval, speed) over the patrol's preset list editor, add and delete, and
// a play icon per row that runs the patrol in a preview window.
//
// Contract:
// - The first showing loads; a load that fails keeps the list and loads again at the next show.
// - Exactly one selected patrol is edited; none or several leave the form disabled (several may
//   be deleted together). Rows carry their index into the loaded list, so sorting changes nothing.
// - Save sends "Save" (id 0 creates) only when the name is legal, something changed and at least
//   two presets are included (the same preset may appear more than once); a stay time outside
//   the choices reads 0 and a camera without preset speed reads 3. Success reloads; failure
//   reverts and shows the server's error text.
// - Playing sends nothing from this page: the preview window moves the camera along the patrol.
// - A new preset list (the preset page's load) in which a loaded patrol visits a preset no longer
//   listed means the server changed the patrols with the deletion: they load again, at once when
//   the page shows, else at its next showing.
// GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include "store/PtzPatrolInfo.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvAddDelGridPanel;
class BorvComboBox;
class BorvLineEdit;
class BorvSortInfo;
class Destructible;
class PatrolListEditWidget;
class PatrolListViewDelegate;
class PtzAppMain;
class QLabel;
class QStandardItem;
struct sMediaInfo;
namespace Json {
class Value;
}

class PtzAppPatrol : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kRoleIndex = Qt::UserRole;
    static constexpr int kRolePatrolId = Qt::UserRole + 2;
    static constexpr int kMinPresets = 2;

    PtzAppPatrol(QWidget *parent, PtzAppMain *window);
    ~PtzAppPatrol() override;

    void RetranslateUi();
    void SetSortInfo(const BorvSortInfo &info);
    void SavePatrol();
    // The record the fields and the editor hold now.
    PtzPatrolInfo GetEditedRecord() const;
    // The parameters of "Save" for the edited record.
    Json::Value BuildSaveParams() const;
    // The stay-time choices: 5 to 120 by 5, then 180, 240, 300, 600, 900.
    static QList<int> StayTimes();
    static void GenStayTimeCmbItem(BorvComboBox *box);
    static QStandardItem *GenItem(const PtzPatrolInfo &info, int index);
    // Whether a patrol visits a preset position that presets does not list.
    static bool VisitsMissingPreset(const QList<PtzPatrolInfo> &patrols, const QList<PtzPresetInfo> &presets);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return m_default; }
    void CommitChange() override {}
    QString GetHelpIndex() override;

    void LoadPatrolBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void SetPatrolBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);

    // For tests and galleries.
    BorvAddDelGridPanel *GetPanel() const { return m_panel; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetIntervalBox() const { return m_intervalBox; }
    BorvComboBox *GetSpeedBox() const { return m_speedBox; }
    PatrolListEditWidget *GetEditor() const { return m_editor; }
    PatrolListViewDelegate *GetDelegate() const { return m_delegate; }
    const QList<PtzPatrolInfo> &GetPatrolList() const { return m_patrols; }
    const PtzPatrolInfo &GetSavedRecord() const { return m_saved; }

public slots:
    void SlotUpdatePresetList(const QList<PtzPresetInfo> &InfoList);
    void SlotItemSelected();
    void SlotAddPatrol();
    void SlotDelPatrol();
    void SlotConfirmDelPatrol();
    void SlotPlayPatrol(int PatrolIdx);

signals:
    void SigSetViewFocus(bool blFocus);
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigClearStatus();
    void SigSetStatusWidget(int Type, const QString &strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    void RefreshAppPatrol();
    void SetControlWidget(bool enable, int index);
    void SetPatrolList(bool clearAll, bool selectable, int index);
    void Send(const QString &method, const Json::Value &params,
              void (PtzAppPatrol::*back)(bool, const Json::Value &, const Json::Value &,
                                         QSharedPointer<Destructible>));
    void MaskWindow(bool mask);

    PtzAppMain *m_window;
    const sMediaInfo *m_media;
    QList<PtzPatrolInfo> m_patrols;
    PtzPatrolInfo m_saved;
    bool m_default = true;
    int m_req = 0;
    BorvAddDelGridPanel *m_panel = nullptr;
    PatrolListViewDelegate *m_delegate = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_intervalLabel = nullptr;
    QLabel *m_speedLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_intervalBox = nullptr;
    BorvComboBox *m_speedBox = nullptr;
    PatrolListEditWidget *m_editor = nullptr;
};
