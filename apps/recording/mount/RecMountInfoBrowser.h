#pragma once
// The "Browse Recordings" window: one mounted archive chosen from those the global source list
// holds (enabled, normal state) in the tab's row order, the cameras it holds, and OK to make the
// recording list show that archive's recordings. Deleted when closed. GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvMultiSelectTable;
class QStandardItemModel;
class RecMountController;

class RecMountInfoBrowser : public BorvWindow
{
    Q_OBJECT
public:
    RecMountInfoBrowser(RecMountController *controller, QList<int> ids, int preselect);

    BorvComboBox *GetCombo() const { return m_combo; }
    QStandardItemModel *GetModel() const { return m_model; }

public slots:
    void SlotMountCmbChanged();
    void SlotOk();

private:
    void FillMountCmb(const QList<int> &ids, int preselect);

    QPointer<RecMountController> m_controller;
    BorvComboBox *m_combo = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
};
