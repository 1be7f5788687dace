#pragma once
// Chooses the supervisors of one rule: every account of the last list load (administrators
// too) with a check box, except the rule's own account, which the filter model hides and which
// is never returned. A filter box, an edit/preview switch (preview shows only the chosen rows)
// and a footnote that states the rule in words; a hint replaces the table when no row shows.
// One to kMaxSupervisors supervisors pass IsLocked; otherwise IsLocked marks the table as the
// refused choice with LockMessage (BorvInvalidField::MarkChoice), which the next tick clears.
// Names are escaped into the rich-text cells and the keyword runs over the plain names. GUI
// thread only.

#include <QList>
#include <QWidget>

#include "apps/dualauth/DualAuthRules.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvCheckBoxHeaderView;
class BorvFilterTextBar;
class BorvFootnoteLabel;
class BorvHintPanel;
class BorvMenuButton;
class BorvTable;
class BorvTableDelegate;
class BorvTickButton;
class DualAuthStore;
class QStackedLayout;
class QStandardItemModel;

// The account rows without the rule's own account, then the keyword and preview filters.
class DualAuthSupervisorTableFilterModel : public BorvProxyModel
{
    Q_OBJECT
public:
    explicit DualAuthSupervisorTableFilterModel(QObject *parent = nullptr) : BorvProxyModel(parent) {}

    void SetCurAccountUId(uint uid);
    uint GetCurAccountUId() const { return m_uid; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    uint m_uid = 0;
};

// "&nbsp;-&nbsp;" and the account status in its colour, empty for a status without text.
QString GetStatusRenderStr(int status, QString expiredDate);

class DualAuthSupervisorTab : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    // Account uids at this role in both columns; the plain name at ROLE_PLAIN_NAME of column 0.
    static constexpr int ROLE_UID = Qt::UserRole + 9;
    static constexpr int ROLE_PLAIN_NAME = Qt::UserRole + 10;

    DualAuthSupervisorTab(QWidget *parent, DualAuthStore *store);

    void FromData(const DualAuth::RuleInfo &rule);
    void FillData(DualAuth::RuleInfo &rule);
    QList<uint> CurrentCheckedIds() const;
    // Why IsLocked refuses the selection, empty when it is valid.
    QString LockMessage() const;

    bool IsLocked() override;
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    QStandardItemModel *GetModel() const { return m_model; }
    DualAuthSupervisorTableFilterModel *GetFilterModel() const { return m_filter; }
    BorvTable *GetTable() const { return m_table; }
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvTickButton *GetEditTick() const { return m_editTick; }
    BorvTickButton *GetPreviewTick() const { return m_previewTick; }
    bool IsHintShown() const;
    QString GetFootnoteText() const { return m_footnoteText; }

public slots:
    void SlotSettingChanged(DualAuth::RuleInfo Info);
    void SlotCheckEmpty();
    void SlotToggleEdit(bool blEdit);

private:
    void InitUi();
    void InitButtonBar();
    void InitAttributeTable();
    void InitFootnote();
    void InitSignal();
    void FillTable();

    DualAuthStore *m_store;
    QStackedLayout *m_stack = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_modeMenu = nullptr;
    BorvTickButton *m_editTick = nullptr;
    BorvTickButton *m_previewTick = nullptr;
    QStandardItemModel *m_model = nullptr;
    DualAuthSupervisorTableFilterModel *m_filter = nullptr;
    BorvTable *m_table = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
    QString m_footnoteText;
    QList<uint> m_committed;
};
