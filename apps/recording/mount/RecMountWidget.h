#pragma once
// The recording app's "Mount" tab: the mounted archives (rows built by the controller) with
// Add (the add window while fewer than 100 are mounted), Delete, Enable (a menu of Disable and
// Enable) and Browse Recordings (the browser, for rows in the normal state only). Busy rows
// (configuring, deleting) take part in no operation. The selection survives every reload; after
// an add the newest mount is selected. The UI is built and the first reload asked on the first
// show. GUI thread only.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMultiSelectTable;
class BorvTableDelegate;
class QPushButton;
class QStandardItemModel;
class RecMountController;

enum MOUNT_SELECT_MODE : int
{
    MOUNT_SELECT_ALL = 0,
    MOUNT_SELECT_DISABLED = 1,
    MOUNT_SELECT_NOT_BUSY = 2,
};

class RecMountWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The state of one selected row, and what the buttons become for a selection.
    struct RowState
    {
        bool enable = true;
        int status = 0;
    };
    struct ButtonRules
    {
        bool add = true;
        bool del = false;
        bool enableMenu = false;
        bool enable = false;
        bool disable = false;
        bool browse = false;
    };
    static ButtonRules DecideButtons(const QList<RowState> &selected);

    RecMountWidget(QWidget *parent, RecMountController *controller);

    QString GetHelpIndex() override;
    RecMountController *GetController() const { return m_controller; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvTableDelegate *GetDelegate() const { return m_delegate; }
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvButton *GetAddButton() const { return m_add; }
    BorvButton *GetDeleteButton() const { return m_delete; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableButton() const { return m_enable; }
    QPushButton *GetDisableButton() const { return m_disable; }
    BorvButton *GetBrowseButton() const { return m_browse; }
    bool IsHintShown() const;

    QList<int> GetSelectedIds(MOUNT_SELECT_MODE mode) const;
    int GetSelectedStatus() const;
    QList<int> GetIdsWithOrder() const;
    int GetNewestId() const;
    void SelectNewItem();
    bool CheckStatusBeforeBrowse(int status);
    // Selects the rows of the given mount ids alone.
    void SelectIds(const QList<int> &ids);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotUpdateBtnStatus();
    void SlotAdd();
    void SlotDelete();
    void SlotDeleteConfirmed();
    void SlotEnable();
    void SlotDisable();
    void SlotBrowseMount();
    void SlotReloadDone(bool blReloadAfterAdd);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void RetranslateUi();
    void SetTableRatio();
    QList<RowState> SelectedStates() const;

    RecMountController *m_controller;
    BorvButton *m_add = nullptr;
    BorvButton *m_delete = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enable = nullptr;
    QPushButton *m_disable = nullptr;
    BorvButton *m_browse = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvHintPanel *m_hint = nullptr;
    bool m_built = false;
};
