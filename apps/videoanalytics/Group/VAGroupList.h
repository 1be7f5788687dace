#pragma once
// "Manage Merge Counting Task": the merge-counting groups of the app window's server (its group
// cache, ascending id), one row each with the name, the member tasks' names and the state, and
// the commands Add (the group wizard, when two free people-counting tasks exist), Delete (asked),
// Edit (one row; also a double click), Enable and Disable (every selected id, no question) and
// Reset counter (one enabled group, asked). The window keeps the widgets, questions and messages;
// its VAGroupListImpl sends "BORV.Vantory.IVA.TaskGroup" calls, reloads the group cache after a
// success and reports. The table fills on the first show and again after its own successful
// commands or a wizard or editor it opened reports success; a refusal says "The operation
// failed." and changes nothing. Modal over the task tab's window; deleted when closed. GUI thread
// only.

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvButton;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectTable;
class Destructible;
class QPushButton;
class QShowEvent;
class QStackedWidget;
class QStandardItemModel;
class VAGroupList;

class VAGroupListImpl : public QObject
{
    Q_OBJECT
public:
    explicit VAGroupListImpl(VAGroupList *window);

    void UpdateTable();
    void ApppendRow(QStandardItemModel *model, const Json::Value &group);
    void Enable(const QStringList &ids);
    void Disable(const QStringList &ids);
    void Delete(const QStringList &ids);
    void ResetCnt(int id);

    void EnableBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void DisableBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void DeleteBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void ResetCntBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigDelDone(bool blSuccess);
    void SigEnableDone(bool blSuccess);
    void SigDisableDone(bool blSuccess);
    void SigResetDone(bool blSuccess);

private:
    void Send(const char *method, const Json::Value &params,
              void (VAGroupListImpl::*back)(bool, const Json::Value &, const Json::Value &,
                                            QSharedPointer<Destructible>));
    // After a success: reload the group cache, rebuild the table and report once it answered.
    void ReloadThenReport(void (VAGroupListImpl::*done)(bool));

    VAGroupList *m_window = nullptr;
};

class VAGroupList : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kTablePage = 0;
    static constexpr int kEmptyPage = 1;
    static constexpr int kRoleGroupId = Qt::UserRole;
    static constexpr int kRoleEnabled = Qt::UserRole + 1;

    VAGroupList();

    QStringList GetSelectedIdList() const;

    VAGroupListImpl *GetImpl() const { return m_impl; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    int GetCurrentPage() const;
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    BorvButton *GetResetButton() const { return m_resetBtn; }
    // The last message box or question shown, and the last wizard or editor opened (null when
    // none or closed).
    BorvMsgWidget *GetLastMessage() const;
    QWidget *GetLastWindow() const;

public slots:
    void SlotUpdateButtonStatus();
    void SlotAdd();
    void SlotConfirmDelete();
    void SlotDelete();
    void SlotEdit();
    void SlotEnable();
    void SlotDisable();
    void SlotResetCnt();
    void DelDone(bool blSuccess);
    void EnableDone(bool blSuccess);
    void DisableDone(bool blSuccess);
    void ResetDone(bool blSuccess);

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class VAGroupListImpl;
    void InitUi();
    void ShowFailed();
    BorvMsgWidget *AskQuestion(const QString &text);

    bool m_firstShow = false;
    VAGroupListImpl *m_impl = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    BorvButton *m_resetBtn = nullptr;
    QStackedWidget *m_stack = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<QWidget> m_lastWindow;
};
