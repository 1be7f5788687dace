#pragma once
// The "Advanced" tab of the action-rule app: how long the server keeps the history of executed
// rules (days, an optional size limit, an optional number of entries), edited in the log
// centre's archive field set and loaded from and saved to the server ("LoadAdvanced",
// "SaveAdvanced"). The app's tab widget asks it whether it holds unsaved changes before the tab
// is left. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class Destructible;
class LogArchiveFieldSet;

class ActRuleAdvWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit ActRuleAdvWidget(QWidget *parent);
    ~ActRuleAdvWidget() override;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;
    bool IsValid();
    void RetranslateUi();

    LogArchiveFieldSet *GetFieldSet() const { return m_fieldSet; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

public slots:
    void SlotLoad();
    void SlotSave();

private:
    void LoadCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    BorvBottomBar *m_bottomBar = nullptr;
    LogArchiveFieldSet *m_fieldSet = nullptr;
};
