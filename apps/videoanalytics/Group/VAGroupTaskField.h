#pragma once
// The member field of the group form: the kit's multi-select field over the people-counting tasks
// a server offers. A server may offer thousands of tasks and each menu entry is a widget, so
// SetTasks only keeps the offered ids and names and the entries are made in steps of a few
// milliseconds on later turns of the event loop; pressing the field (or its menu being opened or
// asked for) makes the rest at once. Until then the selection lives here: SetMode, the selection
// getters, the shown text and the revertable state (CommitChange, Revert, IsDirty) answer the same
// before and after the entries exist. The selection keeps the offered order, ids not offered are
// dropped, and the text joins the chosen names with ", ". The getters named as the kit field's
// hide them: use the field through this class. GUI thread only.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "widget/input/BorvMultiSelectField.h"

class VAGroupTaskField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    explicit VAGroupTaskField(QWidget *parent);

    // name and id pairs in the order the menu lists them.
    void SetTasks(const QList<QPair<QString, int>> &tasks);
    bool IsBuilt() const { return m_built == m_tasks.size(); }
    // Makes the entries not made yet.
    void FinishBuilding();

    void SetMode(QList<int> modes) override;
    using BorvMultiSelectField::SetMode;
    QList<int> GetSelectedModes() const { return m_selected; }
    QString GetSelectedModesNumStr() const;
    int GetModeCount() const { return m_tasks.size(); }
    // The menu with all its entries.
    BorvMultiSelectMenu *GetMenu();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    void CommitChange() override;

public slots:
    void SlotUpdateMultiSelectText() override;

private:
    void BuildStep(int generation);
    void AddEntries(int upTo);
    void TickEntries();
    QList<int> Offered(const QList<int> &modes) const;

    QList<QPair<QString, int>> m_tasks;
    QHash<int, int> m_indexById;
    int m_built = 0;
    int m_generation = 0;
    QList<int> m_selected;
    QList<int> m_committed;
};
