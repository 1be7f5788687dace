#pragma once
// The state machine of the check-for-update dialog: one state object per page (querying, has
// new version, no new version, query failed), made once with the controller, and a table of
// named values they share (the failure text and the four parts of the offer, empty at first).
// Changing the state cuts the old state's buttons, builds the new page and its buttons and then
// runs the state's InitPage. GUI thread only.

#include <QHash>
#include <QObject>
#include <QVariant>

class CheckUpdateDialog;
class CheckUpdateStateBase;

class CheckUpdateController : public QObject
{
    Q_OBJECT
public:
    enum PageState : int
    {
        STATE_QUERYING = 0,
        STATE_HAS_NEW_VERSION = 1,
        STATE_NO_NEW_VERSION = 2,
        STATE_QUERY_FAILED = 3,
    };

    static const char *const kFieldQueryFailedMsg;

    explicit CheckUpdateController(CheckUpdateDialog *dialog);

    void ChangeState(PageState state);
    // A name not yet in the table is added with an empty value.
    QVariant GetField(const QString &name);
    void SetField(const QString &name, const QVariant &value);
    CheckUpdateDialog *GetDialog() const { return m_dialog; }
    CheckUpdateStateBase *GetCurrentState() const { return m_current; }
    CheckUpdateStateBase *GetState(PageState state) const { return m_states.value(state); }
    // The current state's id, -1 before the first change.
    int GetCurrentStateId() const;

private:
    CheckUpdateDialog *m_dialog;
    CheckUpdateStateBase *m_current = nullptr;
    QHash<int, CheckUpdateStateBase *> m_states;
    QHash<QString, QVariant> m_fields;
};
