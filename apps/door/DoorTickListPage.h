#pragma once
// The common part of the door-access pages on which the operator ticks records of the server for
// the record being edited: the doors of an access rule (DoorAccessRuleEditDoor) and the access
// rules of a cardholder (DoorCardholderEditRule). Every listed record is a row with an "Apply"
// box; a keyword box (anywhere in the name, any case) and an edit and a preview mode (preview:
// only the ticked rows, boxes not reacting). The ticked records are read from the whole list, in
// the server's order, whatever the filter or mode shows.
//
// Load takes the edited record's ids as the committed ones, ticks them on the rows held and asks
// for the list (the hint says it is loading while no row is held). A list that comes (ShowList)
// rebuilds the rows: the first with the record's ids ticked, a later one keeping the ticks of the
// rows it replaces (the operator's); ids no longer listed drop out of the committed ones. A list
// that fails (ShowFailure) lists nothing and says why in the hint; until a list has come the page
// holds no change. GUI thread only.

#include <json/json.h>

#include <QList>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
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

class DoorTickListPage : public QWidget, public BorvRevertable, public BorvValidateLockable
{
    Q_OBJECT
public:
    static constexpr int kApplyColumn = 1;

    struct Entry
    {
        int id;
        QString name;
    };

    QSet<int> CurrentCheckedIdSet() const;
    void CheckEmpty();
    // True once a list has arrived and been shown.
    bool IsLoaded() const { return m_loaded; }

    // At least one record ticked, else the table is marked as the refused choice, which says to
    // tick one beside it once revealed (no box over the rows).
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

protected:
    // headerId: column 0's header; emptyId: the hint of a list with no row shown; method: the
    // list request of "BORV.Vantory.AxisAcsCtrler".
    DoorTickListPage(QWidget *parent, int headerId, int emptyId, const char *method);

    // (id, name) of every ticked row, in row order.
    QList<QPair<int, QString>> CheckedRows() const;
    void Load(const QSet<int> &committed);
    virtual void ListReplied(bool ok, const Json::Value &data) = 0;
    void ShowList(const QList<Entry> &entries);
    void ShowFailure(const QString &text);
    // What a refused list says: the controller's words for a controller not reached.
    static QString FailureText(const Json::Value &reply);

private:
    void InitUi(int headerId);
    void InitConnections();
    void ListBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    const char *m_method;
    int m_emptyId;
    QSet<int> m_committedIds;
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
