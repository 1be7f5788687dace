#pragma once
// The door page of an access rule: every door of the server ("ListDoor"), in the reply's order,
// each with an "Apply" box, those of the rule's "door_ids" ticked; a keyword box (anywhere in
// the door's name, any case) and an edit and a preview mode (preview: only the ticked doors,
// boxes not reacting). The doors ticked are read from the whole list, whatever the filter or
// mode shows. SetData takes the rule's door ids, ticks them on a list held and asks for the list
// (the hint says it is loading while none is held); each reply rebuilds the table, the first
// with the rule's doors ticked, a later one keeping the ticks of the list it replaces (the
// operator's), and ids of doors no longer listed drop out of the rule's, so the next save leaves
// them out. A list that failed shows its reason in the hint and lists no door, so Validate, which
// asks for one door at least, refuses. GUI thread only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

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

class DoorAccessRuleEditDoor : public QWidget, public BorvRevertable, public BorvValidateLockable
{
    Q_OBJECT
public:
    static constexpr int kApplyColumn = 1;

    explicit DoorAccessRuleEditDoor(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    void ListDoorCallback(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    // The ids of the ticked doors, in list order.
    QList<int> CurrentCheckedIds() const;
    QSet<int> CurrentCheckedIdSet() const;
    void CheckEmpty();
    // One pair: the role of "door_ids" and the ticked ids joined by ",".
    QList<QPair<int, QVariant>> DataList() const;

    bool Validate() override;
    bool IsLocked() override { return false; }
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    QStandardItemModel *GetModel() const { return m_model; }
    BorvProxyModel *GetProxy() const { return m_proxy; }
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvFilterTextBar *GetFilter() const { return m_filter; }
    BorvTickButton *GetPreviewModeButton() const { return m_previewMode; }
    bool IsHintShown() const;
    // Replies handled since construction.
    int GetReplyCount() const { return m_replies; }

public slots:
    void SlotToggleEdit(bool blEdit);

private:
    void InitUi();
    void InitButtonBar();
    void InitTable();
    void InitConnections();

    QSet<int> m_committedIds;
    int m_replies = 0;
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
