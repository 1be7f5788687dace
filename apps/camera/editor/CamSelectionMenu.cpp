/*
 * Keeps a list of check entries and turns their state into the trigger button's text. A toggle of
 * a connected entry runs SlotUpdateTriggerButton, which settles on a group text, a joined list or
 * the member's fallback; setting the text then sends the selection signal. Derived menus supply
 * the rules through virtual methods: which entries count, which are listed and how the fixed texts
 * read. When the pop-up is shown, it is fitted to the button.
 */
#include "apps/camera/editor/CamSelectionMenu.h"

#include <QLayout>
#include <QShowEvent>
#include <QStringList>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/menu/BorvAction.h"

CamSelectionMenu::CamSelectionMenu(BorvTriggerButton *trigger, ITEM_POLICY policy, const LogTexts &texts)
    : BorvContextMenu(trigger, policy), m_logTexts(texts), m_trigger(trigger)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // UncheckTriggerButton relies on this: setChecked does nothing on a button that is not
    // checkable.
    if (m_trigger)
        m_trigger->setCheckable(true);
}

BorvTriggerButton *CamSelectionMenu::GetTriggerButton() const
{
    return m_trigger.data();
}

bool CamSelectionMenu::IsEntryHidden(const BorvAction *entry)
{
    // Reads the explicit setting and not isVisible(), which is false for every entry while the
    // pop-up is closed.
    return !entry->IsExplicitVisible();
}

BorvAction *CamSelectionMenu::AddFixedAction(StrTable::StringID id)
{
    auto *action = new BorvAction(GetItemColumn(), id, true);
    action->RetranslateUi();
    AddWidget(action);
    return action;
}

void CamSelectionMenu::AddEntry(BorvAction *entry, bool connectToggled)
{
    entry->setCheckable(true);
    entry->SetCheckBoxVisible(true);
    entry->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    AddWidget(entry);
    m_entries.append(entry);
    // Without this connection a change of the entry reaches the summary only when the slot is
    // called in another way.
    if (connectToggled)
        connect(entry, &QAbstractButton::toggled, this, &CamSelectionMenu::SlotUpdateTriggerButton);
}

void CamSelectionMenu::RemoveEntry(BorvAction *entry)
{
    // removeOne doubles as the membership test, so an entry of another menu, or one already
    // removed, is left alone.
    if (!entry || !m_entries.removeOne(entry))
        return;
    // No late toggle may reach the summary for an entry that has left the list. The summary is not
    // recomputed here.
    entry->disconnect();
    disconnect(entry, nullptr, this, nullptr);
    entry->hide();
    RemoveWidget(entry);
}

void CamSelectionMenu::SetEntryHidden(BorvAction *entry, bool hidden, bool withEnabled)
{
    entry->SetExplicitVisible(!hidden);
    entry->UpdateVisible();
    if (withEnabled)
        entry->setEnabled(!hidden);
}

void CamSelectionMenu::CheckAllEntries(bool checked)
{
    // Copied: a listener may change the menu while the entries toggle.
    const QList<BorvAction *> entries = m_entries;
    // Each entry that really changes sends its own toggled signal: checking three unchecked,
    // connected entries runs the summary three times.
    for (BorvAction *entry : entries)
        entry->setChecked(checked);
}

bool CamSelectionMenu::IsListed(const BorvAction *entry) const
{
    return entry->isChecked() && !IsEntryHidden(entry);
}

bool CamSelectionMenu::IsNoneCounted() const
{
    for (const BorvAction *entry : m_entries) {
        if (IsCounted(entry) && entry->isChecked())
            return false;
    }
    return true;
}

bool CamSelectionMenu::IsAllCounted() const
{
    for (const BorvAction *entry : m_entries) {
        if (IsCounted(entry) && !entry->isChecked())
            return false;
    }
    return true;
}

bool CamSelectionMenu::FixedSummary(QString &text) const
{
    // Tested first, so the "none" text wins when there are no counted entries and both group tests
    // hold.
    if (IsNoneCounted()) {
        text = NoneText();
        return true;
    }
    if (IsAllCounted()) {
        text = AllText();
        return true;
    }
    return false;
}

void CamSelectionMenu::SlotUpdateTriggerButton()
{
    if (!m_trigger) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", m_logTexts.update);
        return;
    }
    QString text;
    if (FixedSummary(text)) {
        SetTriggerButtonText(text);
        return;
    }
    QStringList texts;
    for (const BorvAction *entry : qAsConst(m_entries)) {
        if (IsListed(entry))
            texts << entry->GetCompleteText();
    }
    // With the default listing this happens when the checked entries are all hidden: a hidden
    // checked entry and a shown unchecked one, both counted, fail both group tests and list
    // nothing.
    if (texts.isEmpty()) {
        OnEmptySummary();
        return;
    }
    SetTriggerButtonText(texts.join(QLatin1Char(',')));
}

void CamSelectionMenu::SetTriggerButtonText(QString text)
{
    if (!m_trigger) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", m_logTexts.setText);
        return;
    }
    m_trigger->setText(text);
    EmitSelectionSignal();
}

void CamSelectionMenu::UncheckTriggerButton()
{
    if (!m_trigger) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", m_logTexts.uncheck);
        return;
    }
    m_trigger->setChecked(false);
}

void CamSelectionMenu::RetranslateUi()
{
    for (BorvAction *entry : qAsConst(m_entries))
        entry->RetranslateUi();
    for (BorvAction *action : FixedActions()) {
        if (action)
            action->RetranslateUi();
    }
}

void CamSelectionMenu::showEvent(QShowEvent *event)
{
    // Placed below the trigger by the floating base; the context menu's own sizing is skipped,
    // since the pop-up takes the trigger button's width whatever its entries' texts.
    BorvFloatMenu::showEvent(event);
    if (!m_trigger)
        return;
    const int border = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::MENU_BORDER_WIDTH);
    const int width = m_trigger->width();
    QWidget *column = GetItemColumn();
    const QMargins margins = column->layout() ? column->layout()->contentsMargins() : QMargins();
    // A button 200 wide, with a border of 1 and side margins of 4, leaves 200 - 2 - 8 = 190 for an
    // entry, while the column may take 198.
    const int entryWidth = qMax(0, width - 2 * border - margins.left() - margins.right());
    // Direct children only, since a fixed width on an entry's inner parts would break its layout.
    // A hidden entry gets its width at a later show event.
    for (QWidget *item : column->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!item->isHidden())
            item->setFixedWidth(entryWidth);
    }
    column->setMaximumWidth(qMax(0, width - 2 * border));
    // Needed after the widths are set, so that the size hint read below belongs to the new layout.
    column->adjustSize();
    // Beyond the context menu's content height the entries scroll.
    const int height = qMin(column->sizeHint().height(), kMaxContentHeight + margins.top() + margins.bottom());
    setFixedSize(width, height + 2 * border);
}
