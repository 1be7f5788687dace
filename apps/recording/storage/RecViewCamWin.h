#pragma once
// The "Corresponding Cameras" window: the cameras recording to one storage folder, each with its
// address and the space its recordings take there (GB, one decimal), sortable by name
// (case-folded), address (octets zero-padded, valid IPv4 first) and size. The list is asked of
// the controller on the first show (masked, "Loading..."); an empty list (also after a failed
// request, whose error the controller shows) gives the hint "No available items.". Deleted when
// closed. GUI thread only.

#include <QList>
#include <QPointer>

#include "apps/recording/storage/CamStorageInfo.h"
#include "widget/window/BorvWindow.h"

class BorvHintPanel;
class BorvMultiSelectTable;
class QStackedWidget;
class QStandardItemModel;
class RecStorageController;

class RecViewCamWin : public BorvWindow
{
    Q_OBJECT
public:
    RecViewCamWin(int folderId, RecStorageController *controller);

    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    QStackedWidget *GetStack() const { return m_stack; }

public slots:
    void SlotInitTable(QList<CamStorageInfo> CamList);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_folderId;
    QPointer<RecStorageController> m_controller;
    bool m_shown = false;
    QStackedWidget *m_stack = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvHintPanel *m_hint = nullptr;
};
