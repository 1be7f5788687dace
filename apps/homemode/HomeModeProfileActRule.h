#pragma once
// The "Action Rule" tab of the home-mode profile: which of the server's action rules are active
// while home mode is on. A first row "All action rules", then one row per rule of the server
// ("ActionRule" "List", asked again at each update of the server's home-mode information) with
// its status, name as a link (opening the action-rule app on it) and type, each with an
// "Enable" check box. "actrules" of the home-mode store is "-1" (every rule, also later ones:
// every box checked and locked), else the ids of the active rules joined by "," (a rule is
// active when its id's decimal text is one of the parts; so "-1,4" is rule 4 alone and a part
// that names no rule is dropped at the next save). It saves with "SaveSysSetting"
// ("save_action_rule"); nothing changed says so; a success reloads the store, whose update says
// "Setting applied." and rebuilds the table; a refusal says why in the status line and keeps the
// edits. Without the right to edit home-mode settings the table is disabled. GUI thread only.

#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"

class BorvBottomBar;
class BorvMultiSelectTable;
class Destructible;
class ProfileActRuleDelegate;
class QStandardItemModel;

class HomeModeProfileActRule : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    // The rule records read from one list reply at most.
    static constexpr int kMaxRules = 4096;

    explicit HomeModeProfileActRule(QWidget *parent);
    ~HomeModeProfileActRule() override;

    // The stored "actrules" as its parts; *all when it is "-1" alone.
    static QStringList ReadActRules(const QString &text, bool *all);
    // The rule records of a list reply's "actRule" (at most kMaxRules; others than objects
    // dropped).
    static Json::Value ReadRules(const Json::Value &data);

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    void RetranslateUi() {}

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    void Save() override;

    // The "actrules" value the boxes give.
    QString GetActRules() const;

    // For tests and the gallery.
    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    ProfileActRuleDelegate *GetDelegate() const { return m_delegate; }
    bool IsSaving() const { return m_saving; }
    // True while the rule list asked at the last update has not answered.
    bool IsListing() const { return m_listReqId != 0; }
    // Fills the table from a list reply as the list request's handler does (benchmarks, gallery).
    void ApplyListReply(bool ok, const Json::Value &data);

public slots:
    void SlotUpdateUi(int CrvId);
    void SlotUpdateEnableColumn(QModelIndex Index);
    void SlotLaunchActRuleApp(const QString &strRuleName);

private:
    void InitUi();
    void UpdateTable();
    void ListCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    bool m_saving = false;
    BorvBottomBar *m_bar = nullptr;
    Json::Value m_rules;
    QMap<int, bool> m_loaded;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    ProfileActRuleDelegate *m_delegate = nullptr;
    int m_saveReqId = 0;
    int m_listReqId = 0;
};
