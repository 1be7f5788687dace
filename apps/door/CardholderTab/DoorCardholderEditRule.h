#pragma once
// The "Access Rule" page of a cardholder: every access rule of the server ("EnumAccessRule"),
// each with an "Apply" box, those of the cardholder's "acsrule_ids" ticked; a keyword box
// (anywhere in the name, any case) and an edit and a preview mode (preview: only the ticked
// rules, boxes not reacting). The rules ticked are read from the whole list, in the server's
// order, whatever the filter or mode shows. SetData takes the cardholder's ids and asks for the
// list; the reply rebuilds the table and commits (ids of rules gone drop out). While no list has
// arrived, or when it failed (the hint then says so), the page holds no change and gives back
// the cardholder's ids and names as loaded, so a save never takes every rule from the
// cardholder. Validate (used by the add wizard, not the editor) asks for one rule at least. GUI
// thread only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

#include <string>

#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvValidateLockable.h"

class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvProxyModel;
class BorvTable;
class BorvTableDelegate;
class BorvTickButton;
class Destructible;
class QStackedLayout;
class QStandardItemModel;

class DoorCardholderEditRule : public QWidget, public BorvRevertable, public BorvValidateLockable
{
    Q_OBJECT
public:
    static constexpr int kApplyColumn = 1;

    explicit DoorCardholderEditRule(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    void AccessRuleCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    QList<QPair<int, QString>> CurrentCheckedData() const;
    QSet<int> CurrentCheckedIdSet() const;
    void CheckEmpty();
    QList<QPair<std::string, QVariant>> DataList() const;
    // True once a rule list has arrived and been shown.
    bool IsLoaded() const { return m_loaded; }

    bool Validate() override;
    bool IsLocked() override { return false; }
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    QStandardItemModel *GetModel() const { return m_model; }
    BorvProxyModel *GetProxy() const { return m_proxy; }
    BorvTable *GetTable() const { return m_table; }
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvFilterTextBar *GetFilter() const { return m_filter; }
    BorvTickButton *GetEditModeButton() const { return m_editMode; }
    BorvTickButton *GetPreviewModeButton() const { return m_previewMode; }
    bool IsHintShown() const;

public slots:
    void SlotToggleEdit(bool blEdit);

private:
    void InitUi();
    void InitButtonBar();
    void InitTable();
    void InitConnections();
    void ShowHint(const QString &text);

    QSet<int> m_committedIds;
    QString m_loadedIds;
    QString m_loadedNames;
    bool m_loaded = false;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editMode = nullptr;
    BorvTickButton *m_previewMode = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvProxyModel *m_proxy = nullptr;
    BorvTable *m_table = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
};
