#pragma once
// The action-rule app window (app 11, "Action Rule"): three tabs, the rule list, the history of
// executed rules and the advanced settings, for one server (0: the signed-in server; another id:
// a recording server behind the central-management host). On a recording server it first fetches
// that server's add-on service states, masked until they arrive, and keeps them in its object
// store for the rule editor (RecServiceMap). Other apps open it with one rule selected
// (DelaySelectListTabRule). Leaving the advanced tab with unsaved changes asks first. The history
// and advanced tabs are built when first shown (or asked for), and load their data then.
//
// Made by the window manager through the app registry (AppFactory<ActRuleWidget>). GUI thread
// only.

#include <QMetaObject>

#include <json/json.h>

#include "widget/window/BorvAppWindow.h"

class ActRuleAdvWidget;
class ActRuleHistWidget;
class ActRuleListWidget;
class Destructible;
class RecServiceMap;
class ScreenBaseIf;

class ActRuleWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    enum TAB_INDEX : int
    {
        TAB_LIST = 0,
        TAB_HISTORY = 1,
        TAB_ADVANCED = 2,
    };

    ActRuleWidget(int crvId, ScreenBaseIf *screen);
    ~ActRuleWidget() override;

    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}
    void RetranslateUi() override;
    QString GetHelpIndex() override;
    // Tall enough for ten rows of its rule list, as far as the desktop allows; once the first
    // rules arrive, as wide as their names and status labels need, as far as the desktop allows.
    QSize GetOpeningSize(const QRect &desktop) override;

    // Shows the list tab with the named rule selected: now when the list holds rows, else once
    // the next list reply has been shown (once).
    void DelaySelectListTabRule(const QString &ruleName);
    // Shows the list tab with the named rule selected, first asking about unsaved advanced
    // settings (No keeps the advanced tab and its changes).
    void ProcSelectListTabRule(const QString &ruleName);

    ActRuleListWidget *GetListTab() const { return m_list; }
    // The history and advanced tabs, built now when they were not yet shown.
    ActRuleHistWidget *GetHistoryTab();
    ActRuleAdvWidget *GetAdvancedTab();
    BorvTabWidget *GetTabWidget() const { return m_pTabWidget; }
    // The add-on states of the window's recording server; null before they arrived, on the
    // signed-in server and after a failed request.
    RecServiceMap *GetRecServiceMap() const;

public slots:
    void SlotShowListTab();
    void SlotSelectRule(const QString &strRuleName);

private:
    void InitPages();
    QWidget *BuildHistoryTab();
    QWidget *BuildAdvancedTab(QWidget *parent);
    void SendRecServiceWebApi();
    void RecServiceBack(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void SelectRuleNow(const QString &ruleName);
    // With no size of the user's, the first list shown widens the window to the rows' titles.
    void FitTitlesOnce();

    ActRuleListWidget *m_list = nullptr;
    ActRuleHistWidget *m_history = nullptr;
    ActRuleAdvWidget *m_advanced = nullptr;
    bool m_fitTitles = false;
};
