#pragma once
// The guard panel of the live view's control panel: the patrol and preset selectors of the
// focused camera. It starts collapsed; the selectors are made when it first expands or a getter
// asks, with what they were given meanwhile (enabled or not, the last lists filled). The
// selectors are usable for a connected camera that pans or tilts while no e-map port is chosen;
// a choice is relayed to the window, which drives the focused cell's PTZ. GUI thread only.

#include <QPair>
#include <QString>
#include <QVector>

#include "apps/liveview/LiveviewPanel.h"

class BorvTreeComboBox;
struct LayoutChnConf;

class LiveviewPatrolPanel : public LiveviewPanel
{
    Q_OBJECT
public:
    explicit LiveviewPatrolPanel(QWidget *parent);

    BorvTreeComboBox *PresetBox();
    BorvTreeComboBox *PatrolBox();
    // The selectors follow the focused channel: `enabled` by the control panel's rule, and no
    // e-map port chosen (`portSelected`).
    void SetStatus(bool enabled, bool portSelected, const LayoutChnConf &focused);
    void HideLists();
    void RetranslateUi();

signals:
    void SigPresetActivated(int idx);
    void SigPatrolActivated(int idx);

protected:
    void MakeWidgets() override;

private:
    void FillLists();
    void SetPlaceholders();

    BorvTreeComboBox *m_PatrolCmb = nullptr;
    BorvTreeComboBox *m_PresetCmb = nullptr;
    // Kept for the selectors while they are not made: enabled, and the last lists filled.
    bool m_Usable = true;
    bool m_ListsFilled = false;
    QVector<QPair<QString, int>> m_PresetItems;
    QVector<QPair<QString, int>> m_PatrolItems;
};
