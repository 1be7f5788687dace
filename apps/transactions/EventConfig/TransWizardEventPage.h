#pragma once
// The events page of the POS device editor: the device's user-defined events, loaded from its
// server ("GetEventConf") and edited in a table; the editor window saves them ("SetEventConf")
// with FillParams when the page is dirty, after ValidateValue (a regular expression that does not
// compile is refused and named). SigMask and SigUnmask come around the load. GUI thread only.

#include <QModelIndex>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"

class BorvFieldSet;
class Destructible;
class TransEventConfigTable;

class TransWizardEventPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit TransWizardEventPage(QWidget *parent = nullptr);
    ~TransWizardEventPage() override;

    void InitUi();
    void RetranslateUi();
    // A row of the POS device list: its device's events are loaded.
    void InitItem(const QModelIndex &index);
    void LoadEventConfig(int id);
    void FillParams(Json::Value &events) const;
    bool ValidateValue();
    // The expression editor the last ValidateValue refused (null when it passed).
    QWidget *GetInvalidField() const;
    // The server the page asks: its app window's, unless set.
    void SetServerId(int serverId) { m_serverId = serverId; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    TransEventConfigTable *GetTable() const { return m_table; }

signals:
    void SigMask();
    void SigUnmask();

private:
    void LoadEventConfigBack(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    BorvFieldSet *m_fieldSet;
    TransEventConfigTable *m_table;
    int m_serverId = -1;
};
