#pragma once
// The pop-up of BorvMultiSelectField: a context menu whose mode entries are check entries, one
// per mode value, plus optional "all", "none" and custom entries (a custom entry ticks a preset
// set of modes) and separators. It keeps the committed selection (origin modes) that the field
// reverts to and compares with. Ticks by the user reach the field through SigClick; programmatic
// ticking is done with the entries' signals blocked and ends in one SigClick where the field must
// refresh. The mode count counts mode entries only and never goes down. A menu without mode
// entries never opens. A menu of many modes takes them as one BorvMultiSelectModel instead
// (SetModeModel, once, after the other entries): its rows answer every reader below as entries
// would and are drawn by one BorvMultiSelectView made when the menu first opens; the calls on
// single entries (GetModeBtn, visibility, enabling, sorting) are for the entries. GUI thread only.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>

#include "strings/StrTable.h"
#include "widget/menu/BorvContextMenu.h"

class BorvAction;
class BorvMultiSelectModel;
class BorvMultiSelectView;
class MultiSelectModeBtn;

class BorvMultiSelectMenu : public BorvContextMenu
{
    Q_OBJECT
public:
    explicit BorvMultiSelectMenu(QWidget *field);

    void AddMode(int mode, StrTable::StringID id, QString text, const QString &prefix, const QString &suffix);
    void AddModeAll(StrTable::StringID id);
    void AddModeNone(StrTable::StringID id);
    void AddModeCustom(StrTable::StringID id, QSet<int> modes);
    // The rows are counted as modes at once; the view is made when first needed.
    void SetModeModel(BorvMultiSelectModel *model);
    BorvMultiSelectModel *GetModeModel() const;
    // Null until the menu has first opened (or its entries were asked for).
    BorvMultiSelectView *GetModeView() const;
    bool HasModeAll() const { return m_allAction != nullptr; }
    bool HasModeNone() const { return m_noneAction != nullptr; }
    BorvAction *GetAllAction() const { return m_allAction; }
    BorvAction *GetNoneAction() const { return m_noneAction; }
    int GetBtnNum() const;
    MultiSelectModeBtn *GetModeBtn(int mode) const { return m_buttonsByMode.value(mode); }
    QList<int> GetOriginModes() const { return m_originModes; }
    QList<MultiSelectModeBtn *> GetChkBtnList() const { return m_modeButtons; }

    QList<int> GetMode(bool excludeHidden) const;
    QStringList GetModeStrList(bool excludeHidden) const;
    QString GetModeStr(bool excludeHidden) const;
    int GetAllModeCnt(bool excludeHidden) const;

    void SetMode(QList<int> modes);
    void UpdateMode();
    void ResetMode();
    bool IsDirty() const;
    void SelAllMode();
    void SelNoneMode();
    void SelFirstMode();
    void SetModeEnable(bool enabled, QList<int> modes);
    void SetModeChecked(bool checked, QList<int> modes);
    void SetModeBtnVisible(int mode, bool visible);
    void HideModeBtn();
    void SortMode(bool (*lessThan)(MultiSelectModeBtn *, MultiSelectModeBtn *));
    void RegSignal();
    void RetranslateUi();

signals:
    void SigClick();

public slots:
    void SlotBtnChecked(bool blToggled) override;
    void SlotQEvent(QObject *, QEvent *) {}
    void SlotClickModeAll();
    void SlotClickModeNone();
    void SlotClickCustomAction();

private:
    BorvAction *NewEntry(StrTable::StringID id);
    void TickAll(bool ticked);
    void MakeModeView();

    BorvAction *m_allAction = nullptr;
    BorvAction *m_noneAction = nullptr;
    QMap<BorvAction *, QSet<int>> m_customActions;
    QList<int> m_originModes;
    QList<MultiSelectModeBtn *> m_modeButtons;
    QMap<int, MultiSelectModeBtn *> m_buttonsByMode;
    int m_modeCount = 0;
    QPointer<BorvMultiSelectModel> m_model;
    QPointer<BorvMultiSelectView> m_view;
};
