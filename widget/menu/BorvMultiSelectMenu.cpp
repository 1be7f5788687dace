/*
 * Offers a list of modes to tick, held as buttons added one by one, as rows of a model shown by a
 * single view, or both. Getters let the model answer alone when there is one, while the methods
 * that set ticks update both. Bulk changes block the buttons' signals, and most then emit SigClick
 * once; SelAllMode and SelNoneMode leave that to their caller. m_originModes is the baseline:
 * SetMode and UpdateMode write it, ResetMode restores it and IsDirty compares with it. RegSignal
 * connects the entries that exist when it runs, so it belongs after they are added.
 */
#include "widget/menu/BorvMultiSelectMenu.h"

#include <QButtonGroup>
#include <QLayout>
#include <QScrollBar>

#include "skin/Skin.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/menu/BorvMultiSelectModel.h"
#include "widget/menu/BorvMultiSelectView.h"
#include "widget/mixin/BorvSignalBlocker.h"

BorvMultiSelectMenu::BorvMultiSelectMenu(QWidget *field) : BorvContextMenu(field, ITEM_FILL_WIDTH)
{
    const QMargins margins = GetItemColumn()->layout()->contentsMargins();
    // The skin gives the width of an entry, so the column's side margins are added for entries to
    // fit: 200 with margins of 4 and 4 makes a menu of 208.
    setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD,
                                            SKIN_BORV_MULTI_SELECT_FIELD::EL_FILTER_MODE_W) +
                  margins.left() + margins.right());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

BorvAction *BorvMultiSelectMenu::NewEntry(StrTable::StringID id)
{
    auto *entry = new BorvAction(GetItemColumn(), id, true);
    entry->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    entry->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD,
                                                   SKIN_BORV_MULTI_SELECT_FIELD::EL_FILTER_MODE_W));
    return entry;
}

void BorvMultiSelectMenu::AddMode(int mode, StrTable::StringID id, QString text, const QString &prefix,
                                  const QString &suffix)
{
    auto *button = new MultiSelectModeBtn(GetItemColumn(), mode, id);
    // A group of its own, which leaves the ticks independent: outside any group, every tick or
    // untick of a button has the toolkit list every button under its parent, and the column
    // holds every entry (ten thousand cameras make that a second per tick of them all).
    auto *own = new QButtonGroup(button);
    own->setExclusive(false);
    own->addButton(button);
    // The button is new and RegSignal has not connected it yet, so this click raises no SigClick.
    button->click();
    // A negative id stands for no entry in the string table: the caller's text is used instead.
    // For other ids the text argument is ignored.
    if (int(id) < 0) {
        button->BorvBaseButton::setText(text);
        button->SetOriText(text);
    }
    if (!prefix.isEmpty()) {
        button->AddPrefix(prefix);
    }
    if (!suffix.isEmpty()) {
        button->AddSuffix(suffix);
    }
    AddWidget(button);
    m_modeButtons.append(button);
    m_buttonsByMode.insert(mode, button);
    ++m_modeCount;
    if (!prefix.isEmpty() || !suffix.isEmpty()) {
        button->RetranslateUi();
    }
}

void BorvMultiSelectMenu::AddModeAll(StrTable::StringID id)
{
    m_allAction = NewEntry(id);
    AddWidget(m_allAction);
}

void BorvMultiSelectMenu::AddModeNone(StrTable::StringID id)
{
    m_noneAction = NewEntry(id);
    AddWidget(m_noneAction);
}

void BorvMultiSelectMenu::AddModeCustom(StrTable::StringID id, QSet<int> modes)
{
    BorvAction *entry = NewEntry(id);
    // The set is stored under its action, which is how SlotClickCustomAction finds it from the
    // sender.
    m_customActions.insert(entry, modes);
    AddWidget(entry);
}

void BorvMultiSelectMenu::SetModeModel(BorvMultiSelectModel *model)
{
    m_model = model;
    // The view is not made here but when the menu first needs its entries, so a model can be set
    // at little cost.
    SetEntryMaker([this] { MakeModeView(); });
}

void BorvMultiSelectMenu::MakeModeView()
{
    // Asking for the column runs the entry maker, which comes back here.
    QWidget *column = GetItemColumn();
    // This test has to come after GetItemColumn: the nested call may already have made the view,
    // and testing earlier would let the outer call add a second one.
    if (!m_model || m_view) {
        return;
    }
    m_view = new BorvMultiSelectView(column, m_model);
    m_view->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD,
                                                    SKIN_BORV_MULTI_SELECT_FIELD::EL_FILTER_MODE_W));
    connect(m_view, &BorvMultiSelectView::SigRowToggled, this, &BorvMultiSelectMenu::SigClick);
    // The column scrolls the rows under a still pointer.
    connect(GetScrollArea()->verticalScrollBar(), &QAbstractSlider::valueChanged, m_view,
            &BorvMultiSelectView::RefreshHover);
    AddWidget(m_view);
}

BorvMultiSelectModel *BorvMultiSelectMenu::GetModeModel() const
{
    return m_model;
}

BorvMultiSelectView *BorvMultiSelectMenu::GetModeView() const
{
    return m_view;
}

// Counts buttons and model rows together. The all, none and custom entries are left out, so a menu
// holding just those counts as empty.
int BorvMultiSelectMenu::GetBtnNum() const
{
    return m_modeCount + (m_model ? m_model->rowCount() : 0);
}

// With a model, excludeHidden has no effect. For buttons, isHidden is true when the button itself
// was hidden, not when its menu is merely closed, so a closed menu still reports its ticks.
QList<int> BorvMultiSelectMenu::GetMode(bool excludeHidden) const
{
    if (m_model) {
        return m_model->CheckedModes();
    }
    QList<int> modes;
    for (MultiSelectModeBtn *button : m_modeButtons) {
        if (button->isChecked() && !(excludeHidden && button->isHidden())) {
            modes.append(button->GetMode());
        }
    }
    return modes;
}

QStringList BorvMultiSelectMenu::GetModeStrList(bool excludeHidden) const
{
    if (m_model) {
        return m_model->CheckedTexts();
    }
    QStringList texts;
    for (MultiSelectModeBtn *button : m_modeButtons) {
        if (button->isChecked() && !(excludeHidden && button->isHidden())) {
            texts.append(button->GetModeStr());
        }
    }
    return texts;
}

QString BorvMultiSelectMenu::GetModeStr(bool excludeHidden) const
{
    return GetModeStrList(excludeHidden).join(QLatin1Char(','));
}

int BorvMultiSelectMenu::GetAllModeCnt(bool excludeHidden) const
{
    if (m_model) {
        return m_model->rowCount();
    }
    int count = 0;
    for (MultiSelectModeBtn *button : m_modeButtons) {
        count += (excludeHidden && button->isHidden()) ? 0 : 1;
    }
    return count;
}

// Makes the list the new baseline and applies it at once, which also emits SigClick.
void BorvMultiSelectMenu::SetMode(QList<int> modes)
{
    m_originModes = modes;
    ResetMode();
}

void BorvMultiSelectMenu::UpdateMode()
{
    // Hidden buttons are included because IsDirty looks at them too; leaving them out would make a
    // ticked hidden button look changed right away.
    m_originModes = GetMode(false);
}

// Drops ticks made since the baseline was taken. Button signals are blocked, so listeners get the
// one SigClick at the end, even if nothing changed.
void BorvMultiSelectMenu::ResetMode()
{
    // Looked up by hash: a list of ten thousand devices against its own ten thousand ids.
    const QSet<int> origin(m_originModes.begin(), m_originModes.end());
    if (m_model) {
        m_model->CheckOnly(origin);
    }
    for (MultiSelectModeBtn *button : m_modeButtons) {
        BorvSignalBlocker blocker(button);
        button->setChecked(origin.contains(button->GetMode()));
    }
    emit SigClick();
}

bool BorvMultiSelectMenu::IsDirty() const
{
    // As a set, order and duplicates do not matter: a baseline of 2, 1, 1 matches ticks on 1 and
    // 2. A baseline id that has no button does not make the buttons dirty.
    const QSet<int> origin(m_originModes.begin(), m_originModes.end());
    if (m_model && !m_model->IsCheckedExactly(origin)) {
        return true;
    }
    for (MultiSelectModeBtn *button : m_modeButtons) {
        if (button->isChecked() != origin.contains(button->GetMode())) {
            return true;
        }
    }
    return false;
}

// Covers hidden buttons too and does not emit SigClick, so callers can add further changes before
// announcing them.
void BorvMultiSelectMenu::TickAll(bool ticked)
{
    if (m_model) {
        m_model->CheckAll(ticked);
    }
    for (MultiSelectModeBtn *button : m_modeButtons) {
        BorvSignalBlocker blocker(button);
        button->setChecked(ticked);
    }
}

void BorvMultiSelectMenu::SelAllMode()
{
    TickAll(true);
}

void BorvMultiSelectMenu::SelNoneMode()
{
    TickAll(false);
}

// The model's first row takes precedence; a model without rows falls through to the buttons.
void BorvMultiSelectMenu::SelFirstMode()
{
    if (m_model && m_model->rowCount() > 0) {
        TickAll(false);
        m_model->SetRowChecked(0, true);
        emit SigClick();
        return;
    }
    if (m_modeButtons.isEmpty()) {
        return;
    }
    TickAll(false);
    // Not blocked, unlike the unticking before it. The button has just been unticked, so this is a
    // real change, and its toggled signal reaches SigClick once RegSignal has connected it; no
    // separate emit is needed.
    m_modeButtons.first()->setChecked(true);
}

// Affects buttons alone; rows of the model are left as they are.
void BorvMultiSelectMenu::SetModeEnable(bool enabled, QList<int> modes)
{
    for (MultiSelectModeBtn *button : m_modeButtons) {
        if (modes.contains(button->GetMode())) {
            button->setEnabled(enabled);
        }
    }
}

void BorvMultiSelectMenu::SetModeChecked(bool checked, QList<int> modes)
{
    // The rows' ticks are announced once, where each entry announces its own.
    if (m_model && m_model->SetModesChecked(checked, modes)) {
        emit SigClick();
    }
    for (MultiSelectModeBtn *button : m_modeButtons) {
        if (modes.contains(button->GetMode())) {
            // A button already in the wanted state emits nothing, so listeners hear one SigClick
            // for each connected button that changes.
            button->setChecked(checked);
        }
    }
}

// A mode without a button is ignored. Hiding keeps the tick: among buttons, the mode drops out of
// GetMode(true) but stays in GetMode(false).
void BorvMultiSelectMenu::SetModeBtnVisible(int mode, bool visible)
{
    if (MultiSelectModeBtn *button = m_buttonsByMode.value(mode)) {
        // Explicit, so that the menu's own visibility update on opening keeps it.
        button->SetExplicitVisible(visible);
        button->setVisible(visible);
    }
}

// Ticks are kept, so these buttons still count in IsDirty.
void BorvMultiSelectMenu::HideModeBtn()
{
    for (MultiSelectModeBtn *button : m_modeButtons) {
        button->SetExplicitVisible(false);
        button->hide();
    }
}

// Every mode button is taken out before the first is put back, so the column follows the sorted
// list. lessThan must be a strict ordering, and buttons it treats as equal may change places
// because std::sort is not stable.
void BorvMultiSelectMenu::SortMode(bool (*lessThan)(MultiSelectModeBtn *, MultiSelectModeBtn *))
{
    for (MultiSelectModeBtn *button : m_modeButtons) {
        PopWidget(button);
    }
    std::sort(m_modeButtons.begin(), m_modeButtons.end(), lessThan);
    for (MultiSelectModeBtn *button : m_modeButtons) {
        AddWidget(button);
    }
    // Puts the ticks back to the baseline, so choices not yet taken over by UpdateMode are lost,
    // and emits SigClick.
    ResetMode();
}

// Can be called again after more entries are added: Qt::UniqueConnection keeps existing
// connections from doubling, which would otherwise emit SigClick twice per toggle.
void BorvMultiSelectMenu::RegSignal()
{
    for (MultiSelectModeBtn *button : m_modeButtons) {
        connect(button, &QAbstractButton::toggled, this, &BorvMultiSelectMenu::SigClick,
                Qt::UniqueConnection);
    }
    if (m_allAction) {
        connect(m_allAction, &QAbstractButton::clicked, this, &BorvMultiSelectMenu::SlotClickModeAll,
                Qt::UniqueConnection);
    }
    if (m_noneAction) {
        connect(m_noneAction, &QAbstractButton::clicked, this, &BorvMultiSelectMenu::SlotClickModeNone,
                Qt::UniqueConnection);
    }
    for (auto it = m_customActions.constBegin(); it != m_customActions.constEnd(); ++it) {
        connect(it.key(), &QAbstractButton::clicked, this, &BorvMultiSelectMenu::SlotClickCustomAction,
                Qt::UniqueConnection);
    }
}

void BorvMultiSelectMenu::RetranslateUi()
{
    for (MultiSelectModeBtn *button : m_modeButtons) {
        button->RetranslateUi();
    }
    for (auto it = m_customActions.constBegin(); it != m_customActions.constEnd(); ++it) {
        it.key()->RetranslateUi();
    }
    if (m_allAction) {
        m_allAction->RetranslateUi();
    }
    if (m_noneAction) {
        m_noneAction->RetranslateUi();
    }
}

void BorvMultiSelectMenu::SlotBtnChecked(bool blToggled)
{
    if (blToggled) {
        MakeModeView();
    }
    // With no modes to show, the visibility is left as it is, so an empty menu does not open.
    if (GetBtnNum() != 0) {
        setVisible(blToggled);
    }
}

void BorvMultiSelectMenu::SlotClickModeAll()
{
    SelAllMode();
    emit SigClick();
}

void BorvMultiSelectMenu::SlotClickModeNone()
{
    SelNoneMode();
    emit SigClick();
}

// Replaces the whole choice with the set of the clicked entry: for modes 1 and 3 among buttons 1,
// 2 and 3, button 2 is unticked. It has to run as a slot of that entry, since sender() is what
// identifies the set.
void BorvMultiSelectMenu::SlotClickCustomAction()
{
    const QSet<int> modes = m_customActions.value(qobject_cast<BorvAction *>(sender()));
    if (m_model) {
        m_model->CheckOnly(modes);
    }
    QList<int> values = m_buttonsByMode.keys();
    for (int value : values) {
        MultiSelectModeBtn *button = m_buttonsByMode.value(value);
        BorvSignalBlocker blocker(button);
        button->setChecked(modes.contains(value));
    }
    emit SigClick();
}
