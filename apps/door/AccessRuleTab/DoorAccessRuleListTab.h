#pragma once
// The "Access Rule" tab of the door-access app: every access rule of the window's server, one
// table row a rule with five columns (name, effective date, expiration date, status, description;
// ColumnConfigs), filtered locally by a keyword on the rule name (any case). The whole list comes
// from one "EnumAccessRule" (v1 of "BORV.Vantory.AxisAcsCtrler"), sent when the tab is activated,
// by any page-bar button and after every delete; a failed list is an empty one. Delete asks, then
// sends "DelAccessRule" with the selected rules' ids joined by "," and reloads whatever the reply
// (a failure first says so: 415 the controller connection, anything else "The operation
// failed."). Add (38) opens the rule wizard and Edit (37, one rule) the rule editor, each modal
// over the app; a rule the wizard added or the editor saved reloads the list. An empty list
// shows the hint with a link to Add (or "No available items." without the right); a keyword
// matching no rule "No match found.". GUI thread only.

#include <json/json.h>

#include <QColor>
#include <QPointer>
#include <QSharedPointer>

#include <functional>

#include "apps/door/DoorAppTabWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMsgWidget;
class BorvMultiSelectTable;
class BorvProxyModel;
class Destructible;
class QStandardItemModel;

class DoorAccessRuleListTab : public DoorAppTabWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // One column of the table: its header, share of the width, the role it shows, and how a
    // value becomes the text filtered on, the text shown and its colour.
    struct ColumnConfig
    {
        int header;
        int stretch;
        int role;
        std::function<QString(const QVariant &)> filterText;
        std::function<QString(const QVariant &)> shownText;
        std::function<QColor(const QVariant &)> colour;
    };
    static QList<ColumnConfig> ColumnConfigs();

    explicit DoorAccessRuleListTab(QWidget *parent);
    ~DoorAccessRuleListTab() override;

    void Activate() override;
    QString GetHelpIndex() override;

    void LoadCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void DeleteCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    // The ids of the selected rows, decimal, joined by ",".
    QString SelectedIds() const;
    bool IsHintShown() const;

    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvFilterTextBar *GetKeywordBox() const { return m_keyword; }
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvProxyModel *GetProxyModel() const { return m_proxy; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvMsgWidget *GetMessageBox() const;

public slots:
    void SlotAdd();
    void SlotDelete();
    void SlotEdit();
    void SlotRefresh();
    void SlotUpdateButtonStatus();
    void UpdateCount();

private:
    void InitUi();
    void InitButtonBar();
    void InitTable();
    void InitContextMenu();
    void InitConnections();

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvFilterTextBar *m_keyword = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvProxyModel *m_proxy = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    QPointer<BorvMsgWidget> m_box;
    int m_loadReqId = 0;
};
