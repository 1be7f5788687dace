#pragma once
// The list of the cameras that a manual-recording confirmation concerns: one row per camera in
// list order, its name and its IP address, in a read-only single-selection table, with an OK
// button; OK and the close button close it, and it deletes itself when closed. GUI thread only.

#include <QList>

#include "store/BorvDevInfo.h"
#include "widget/window/BorvWindow.h"

class BorvMultiSelectTable;
class QStandardItemModel;

class ManualRecDevicesWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit ManualRecDevicesWin(const QList<BorvDevInfo> &cameras);

    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }

private:
    QWidget *m_content = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QList<BorvDevInfo> m_cameras;
};
