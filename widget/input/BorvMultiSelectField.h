#pragma once
// The field for choosing several values of a fixed set: a checkable, combo-looking button that
// shows the selection as one line and opens a BorvMultiSelectMenu of check entries below it.
// The owner adds the entries, then calls Setup (commits the ticks) or SetupWithoutCommit once.
// Ticking changes the selection at once; the text follows and SigActivated announces it. As a
// revertable field it keeps a committed selection (SetMode, CommitChange, Setup, Reset set it;
// Revert and IsDirty use it); as a filter condition it answers the selected texts, or the all or
// none condition text. With exclude hidden, hidden entries count for nothing. Unless empty
// selections are allowed, a field found with nothing ticked ticks everything again (the committed
// selection stays). GUI thread only; the menu is deleted with the field.

#include <QList>
#include <QPointer>
#include <QSet>

#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/mixin/BorvRevertable.h"

class BorvMultiSelectMenu;

class BorvMultiSelectField : public BorvBaseButton,
                             public BorvRevertable,
                             public BorvVarNameConditionData,
                             public BorvUnderMouse
{
    Q_OBJECT
    Q_PROPERTY(bool Legal READ IsLegal WRITE SetLegal)
public:
    explicit BorvMultiSelectField(QWidget *parent = nullptr, bool excludeHidden = false);
    ~BorvMultiSelectField() override;

    void MenuAddMode(int mode, StrTable::StringID id, const QString &prefix = QString(),
                     const QString &suffix = QString());
    void MenuAddMode(int mode, QString text, const QString &prefix = QString(),
                     const QString &suffix = QString());
    void MenuAddModeAll(StrTable::StringID id);
    void MenuAddModeAll(StrTable::StringID textId, StrTable::StringID conditionId);
    void MenuAddModeNone(StrTable::StringID id);
    void MenuAddModeNone(StrTable::StringID textId, StrTable::StringID conditionId);
    void MenuAddModeCustom(StrTable::StringID id, QSet<int> modes);
    void MenuAddSeparator();
    void ClearModes();
    void Setup();
    void SetupWithoutCommit();
    BorvMultiSelectMenu *GetMenu() const { return m_menu; }

    // "3,5": parts that are not numbers are skipped (and logged), empty parts dropped.
    virtual void SetMode(const QString &modes);
    virtual void SetMode(QList<int> modes);
    QList<int> GetSelectedModes() const;
    QString GetSelectedModesStr() const;
    QStringList GetSelectedModesStrList() const;
    QString GetSelectedModesNumStr() const;
    bool IsSelectAll() const;
    int GetModeCount() const;
    int GetAllModeCnt() const;

    void SetEmptyText(const QString &text) { m_emptyText = text; }
    void SetInvalidTip(const QString &tip) { m_invalidTip = tip; }
    // Null until SetInvalidTip is called.
    const QString &GetInvalidTip() const { return m_invalidTip; }
    void AllowNoSelect(bool allow) { m_allowNoSelect = allow; }
    bool IsLegal() const { return m_legal; }
    void SetLegal(bool legal);
    void SetMenuDisabled(bool disabled);
    void RetranslateUi();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;

signals:
    void SigActivated();
    void SigFloatMenuHide();

public slots:
    virtual void SlotUpdateMultiSelectText();

protected:
    virtual void InitModeMenu();
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_legal = true;
    QString m_invalidTip;
    QString m_emptyText;
    QPointer<BorvMultiSelectMenu> m_menu;
    StrTable::StringID m_allTextId;
    StrTable::StringID m_allConditionId;
    StrTable::StringID m_noneTextId;
    StrTable::StringID m_noneConditionId;
    bool m_excludeHidden;
    bool m_allowNoSelect = false;
};
