/*
 * Shows the menu's selection as the button's text and forwards questions about it to the menu,
 * which holds the ticks and the committed state; the field itself keeps texts, flags and the legal
 * state. A click in the menu runs SlotUpdateMultiSelectText, then SigActivated. That slot can also
 * change the selection, so resizing, retranslating or committing may tick entries. ClearModes
 * replaces the menu, after which the entries and Setup are needed again.
 */
#include "widget/input/BorvMultiSelectField.h"

#include <QStyle>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace BorvMultiSelectFieldFile {

constexpr StrTable::StringID kAllId = StrTable::vtry_common_common_all;
constexpr StrTable::StringID kNoneId = StrTable::vtry_common_common_none;

}  // namespace BorvMultiSelectFieldFile

using namespace BorvMultiSelectFieldFile;

BorvMultiSelectField::BorvMultiSelectField(QWidget *parent, bool excludeHidden)
    : BorvBaseButton(parent, false),
      m_allTextId(kAllId),
      m_allConditionId(kAllId),
      m_noneTextId(kNoneId),
      m_noneConditionId(kNoneId),
      m_excludeHidden(excludeHidden)
{
    // A field fills its column as a combo box does.
    setProperty("vtryFillsWidth", true);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    QPalette p = palette();
    p.setBrush(QPalette::Disabled, QPalette::Light, QColor(0, 0, 0, 0));
    setPalette(p);
    const Skin *skin = GetSkinInstance();
    const int border =
        skin->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD, SKIN_BORV_MULTI_SELECT_FIELD::BORDER_WIDTH);
    setMinimumSize(
        skin->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD, SKIN_BORV_MULTI_SELECT_FIELD::BTN_DROPDOWN_WIDTH) +
            2 * border,
        skin->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD,
                     SKIN_BORV_MULTI_SELECT_FIELD::BTN_DROPDOWN_HEIGHT));
    setCheckable(true);
    // Virtual calls in a constructor stop at this class, and the qualified names say so; an
    // override of InitModeMenu is reached from ClearModes, not from here.
    BorvMultiSelectField::InitModeMenu();
    m_menu->RetranslateUi();
    BorvMultiSelectField::SlotUpdateMultiSelectText();
}

BorvMultiSelectField::~BorvMultiSelectField()
{
    if (m_menu) {
        // Closed while this field is whole: a field that is a window of its own hides as its
        // base goes, and the open list would then turn to a button that is half gone.
        m_menu->disconnect(this);
        // The disconnect keeps this hide from emitting SigFloatMenuHide out of a field being
        // destroyed.
        m_menu->hide();
        m_menu->deleteLater();
    }
}

void BorvMultiSelectField::InitModeMenu()
{
    m_menu = new BorvMultiSelectMenu(this);
    // Qt runs connections in the order they were made, so listeners of SigActivated already find
    // the new text, and an empty selection refilled where that applies.
    connect(m_menu, &BorvMultiSelectMenu::SigClick, this, &BorvMultiSelectField::SlotUpdateMultiSelectText);
    connect(m_menu, &BorvMultiSelectMenu::SigClick, this, &BorvMultiSelectField::SigActivated);
    connect(m_menu, &BorvFloatMenu::SigFloatMenuHide, this, &BorvMultiSelectField::SigFloatMenuHide);
}

void BorvMultiSelectField::MenuAddMode(int mode, StrTable::StringID id, const QString &prefix,
                                       const QString &suffix)
{
    m_menu->AddMode(mode, id, QString(), prefix, suffix);
}

void BorvMultiSelectField::MenuAddMode(int mode, QString text, const QString &prefix, const QString &suffix)
{
    m_menu->AddMode(mode, StrTable::StringID(-1), text, prefix, suffix);
}

void BorvMultiSelectField::MenuAddModeAll(StrTable::StringID id)
{
    MenuAddModeAll(id, id);
}

// textId labels the entry and the button, conditionId is what GetConditionValue answers when
// everything is selected; the one-id overload uses the same string for both.
void BorvMultiSelectField::MenuAddModeAll(StrTable::StringID textId, StrTable::StringID conditionId)
{
    m_menu->AddModeAll(textId);
    m_allTextId = textId;
    m_allConditionId = conditionId;
}

void BorvMultiSelectField::MenuAddModeNone(StrTable::StringID id)
{
    MenuAddModeNone(id, id);
}

void BorvMultiSelectField::MenuAddModeNone(StrTable::StringID textId, StrTable::StringID conditionId)
{
    m_menu->AddModeNone(textId);
    m_noneTextId = textId;
    m_noneConditionId = conditionId;
}

void BorvMultiSelectField::MenuAddModeCustom(StrTable::StringID id, QSet<int> modes)
{
    m_menu->AddModeCustom(id, modes);
}

void BorvMultiSelectField::MenuAddSeparator()
{
    m_menu->AddSeparator();
}

void BorvMultiSelectField::ClearModes()
{
    if (m_menu) {
        // deleteLater keeps the old menu alive until control returns to the event loop, so
        // ClearModes can be called from one of its signals.
        m_menu->deleteLater();
    }
    m_menu = nullptr;
    m_allTextId = m_allConditionId = kAllId;
    m_noneTextId = m_noneConditionId = kNoneId;
    InitModeMenu();
}

void BorvMultiSelectField::Setup()
{
    m_menu->RegSignal();
    // Commits before the text update, so ticks which that update adds to an empty selection stay
    // out of the committed state.
    m_menu->UpdateMode();
    SlotUpdateMultiSelectText();
    m_menu->setFixedWidth(width());
}

void BorvMultiSelectField::SetupWithoutCommit()
{
    m_menu->RegSignal();
    SlotUpdateMultiSelectText();
    m_menu->setFixedWidth(width());
}

void BorvMultiSelectField::SetMode(const QString &modes)
{
    QList<int> values;
    // For "3,,x,5" the split drops the empty part, x is logged and skipped, and the list becomes
    // 3, 5. An empty string gives an empty list, which is still passed on.
    for (const QString &part : modes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok) {
            // A stored value that is no number must not turn into mode 0.
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Skip mode [%s]: not a number",
                     part.toUtf8().constData());
            continue;
        }
        values.append(value);
    }
    SetMode(values);
}

void BorvMultiSelectField::SetMode(QList<int> modes)
{
    m_menu->SetMode(modes);
}

QList<int> BorvMultiSelectField::GetSelectedModes() const
{
    return m_menu->GetMode(m_excludeHidden);
}

QString BorvMultiSelectField::GetSelectedModesStr() const
{
    return m_menu->GetModeStr(m_excludeHidden);
}

QStringList BorvMultiSelectField::GetSelectedModesStrList() const
{
    return m_menu->GetModeStrList(m_excludeHidden);
}

QString BorvMultiSelectField::GetSelectedModesNumStr() const
{
    QStringList numbers;
    for (int mode : GetSelectedModes()) {
        numbers.append(QString::number(mode));
    }
    return numbers.join(QLatin1Char(','));
}

bool BorvMultiSelectField::IsSelectAll() const
{
    // Both counts use m_excludeHidden: with five entries, one of them hidden and excluded, four
    // ticked ones are everything.
    return GetSelectedModes().size() == GetAllModeCnt();
}

int BorvMultiSelectField::GetModeCount() const
{
    return m_menu->GetBtnNum();
}

int BorvMultiSelectField::GetAllModeCnt() const
{
    return m_menu->GetAllModeCnt(m_excludeHidden);
}

void BorvMultiSelectField::SetLegal(bool legal)
{
    if (legal) {
        BorvFieldReason::Clear(this);
    }
    // The look changes only with the state: validation sets it at every change of the field, and
    // each styling again took a tenth of a millisecond (seven times a field in a rule's import).
    if (legal != m_legal) {
        // Stored before repolishing, since a style sheet rule on the Legal property reads it
        // through IsLegal.
        m_legal = legal;
        RepolishIfPolished(this);
    }
    // Outside the state test, so a tip changed while the field stays illegal is shown at the next
    // call.
    if (!legal && !m_invalidTip.isEmpty()) {
        setToolTip(m_invalidTip);
    }
}

void BorvMultiSelectField::SetMenuDisabled(bool disabled)
{
    m_menu->setDisabled(disabled);
}

void BorvMultiSelectField::RetranslateUi()
{
    m_menu->RetranslateUi();
    SlotUpdateMultiSelectText();
}

void BorvMultiSelectField::SlotUpdateMultiSelectText()
{
    // m_menu clears itself when the menu is deleted, and a resize can still call this.
    if (!m_menu) {
        return;
    }
    const QList<int> selected = m_menu->GetMode(m_excludeHidden);
    QString text;
    // With nothing ticked the empty text wins, then the none entry; only without both, and with
    // empty selections disallowed, are all entries ticked. If they are allowed, the text stays
    // empty.
    if (selected.isEmpty()) {
        if (!m_emptyText.isEmpty()) {
            text = m_emptyText;
        } else if (m_menu->HasModeNone()) {
            text = StrTable::LoadStr(m_noneTextId);
        } else if (!m_allowNoSelect) {
            m_menu->SelAllMode();
            text = StrTable::LoadStr(m_allTextId);
        }
    } else if (m_menu->HasModeAll() && selected.size() == m_menu->GetAllModeCnt(m_excludeHidden)) {
        text = StrTable::LoadStr(m_allTextId);
    } else {
        text = m_menu->GetModeStr(m_excludeHidden);
    }
    SetElidedText(
        text, this,
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING),
        true);
}

void BorvMultiSelectField::Reset()
{
    m_menu->SelAllMode();
    CommitChange();
}

void BorvMultiSelectField::Revert()
{
    m_menu->ResetMode();
}

bool BorvMultiSelectField::IsDirty()
{
    return m_menu->IsDirty();
}

bool BorvMultiSelectField::IsDefault()
{
    return true;
}

void BorvMultiSelectField::CommitChange()
{
    m_menu->UpdateMode();
    SlotUpdateMultiSelectText();
}

QStringList BorvMultiSelectField::GetConditionValue() const
{
    const QList<int> selected = m_menu->GetMode(m_excludeHidden);
    // Unlike the button text, this needs no all entry: a full selection answers the all condition
    // text either way. An empty selection then answers the none text only if a none entry exists.
    if (selected.size() == m_menu->GetAllModeCnt(m_excludeHidden)) {
        return {StrTable::LoadStr(m_allConditionId)};
    }
    if (!m_menu->HasModeNone() || !selected.isEmpty()) {
        return m_menu->GetModeStrList(m_excludeHidden);
    }
    return {StrTable::LoadStr(m_noneConditionId)};
}

bool BorvMultiSelectField::IsUnderMouse(QPoint) const
{
    // The open list is a widget of its own, so the pointer over it would not count as over the
    // button.
    return underMouse() || (m_menu && m_menu->underMouse());
}

void BorvMultiSelectField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The text was elided for the old width, and the list has to stay as wide as the button.
    SlotUpdateMultiSelectText();
    if (m_menu) {
        m_menu->setFixedWidth(width());
    }
}
