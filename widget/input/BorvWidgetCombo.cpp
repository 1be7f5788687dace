/*
 * Entries live in the pop-up menu, which hands out their indexes, and three hashes keep each
 * entry's kind, widget and value under its index. A click in the menu arrives at SlotWidgetClicked
 * and goes on to SetCurrentIndex, which records the index, refreshes the button text and emits the
 * signal; the selections by text or value end in the same method. The text is also refreshed after
 * an entry is added and on a resize, since it depends on the entry and on the width.
 */
#include "widget/input/BorvWidgetCombo.h"

#include <QCheckBox>
#include <functional>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/menu/BorvWidgetMenu.h"

BorvWidgetCombo::BorvWidgetCombo(QWidget *parent, TEXT_UPDATE_TYPE type)
    : BorvTriggerButton(parent), m_updateType(type)
{
    setCheckable(true);
    InitMenu();
}

void BorvWidgetCombo::InitMenu()
{
    m_menu = new BorvWidgetMenu(this);
    connect(m_menu, &BorvWidgetMenu::SigWidgetClicked, this, &BorvWidgetCombo::SlotWidgetClicked);
}

int BorvWidgetCombo::AddWidget(const WIDGET_ACTION_TYPE &type, const QString &text, const QVariant &value,
                               const bool &closeOnClick, bool adjustHeight)
{
    QWidget *widget = nullptr;
    if (type == WIDGET_ACTION_CHECK_BOX) {
        widget = new QCheckBox(text, m_menu);
    } else if (type == WIDGET_ACTION_BUTTON) {
        auto *button = new BorvBaseButton(m_menu, false);
        button->setCheckable(false);
        button->setText(text);
        widget = button;
    } else {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                 "Unhandled action type [%d] with text [%s], adding widget abort", int(type),
                 text.toUtf8().constData());
        // Reached before anything is created or stored, so a refused type leaves the menu and the
        // hashes unchanged.
        return -1;
    }
    const int index = m_menu->AddWidget(widget, closeOnClick, adjustHeight);
    m_kinds.insert(index, type);
    m_widgets.insert(index, widget);
    m_values.insert(index, value);
    // Must come after the inserts: GetText finds an entry only once its kind and widget are in the
    // hashes.
    UpdateBtnText();
    return index;
}

// The separator takes an index from the menu but is not entered in the hashes. Lookups, enabling
// and hiding therefore pass over it, and GetWidget gives null for its index.
int BorvWidgetCombo::AddSeparator()
{
    auto *separator = new QWidget(m_menu);
    separator->setObjectName(QStringLiteral("Separator"));
    separator->setFixedHeight(5);
    return m_menu->AddWidget(separator, false, false);
}

void BorvWidgetCombo::Clear()
{
    m_menu->Clear();
    m_kinds.clear();
    m_widgets.clear();
    m_values.clear();
    // Set directly, so no SigSelectionChanged is emitted; the next entry added refreshes the
    // button text.
    m_currentIndex = 0;
}

void BorvWidgetCombo::SetCurrentIndex(const int &index)
{
    // Selecting the current index again is silent. This includes index 0 on a new combo, so a
    // caller that relies on the signal gets none for it.
    if (index == m_currentIndex) {
        return;
    }
    // The index is not checked against the entries. A negative one means no selection and leaves
    // the button empty.
    m_currentIndex = index;
    UpdateBtnText();
    emit SigSelectionChanged(index);
}

QString BorvWidgetCombo::GetText(const int &index) const
{
    QWidget *widget = m_widgets.value(index);
    // The stored kind decides the cast. AddWidget writes kind and widget together, which is what
    // keeps the static_cast correct; an unknown index yields a null widget and ends in the log
    // below.
    if (widget && m_kinds.value(index) == WIDGET_ACTION_CHECK_BOX) {
        return static_cast<QCheckBox *>(widget)->text();
    }
    if (widget && m_kinds.value(index) == WIDGET_ACTION_BUTTON) {
        return static_cast<BorvBaseButton *>(widget)->GetCompleteText();
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
             "Get text with index [%d] failed, widget type [%d] or pointer not found in hash", index,
             m_kinds.contains(index) ? int(m_kinds.value(index)) : -1);
    return QString();
}

QVariant BorvWidgetCombo::GetData(const int &index) const
{
    // An unknown index gives an invalid QVariant.
    return m_values.value(index);
}

QVariant BorvWidgetCombo::GetCurrentData() const
{
    return GetData(m_currentIndex);
}

int BorvWidgetCombo::Find(const std::function<bool(int)> &matches) const
{
    // QHash has no order: walk the entries by ascending index so that the same entry wins.
    QList<int> indexes = m_kinds.keys();
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes) {
        if (m_kinds.value(index) == WIDGET_ACTION_BUTTON && matches(index)) {
            return index;
        }
    }
    return -1;
}

int BorvWidgetCombo::SelectByText(const QString &text, const int &fallback)
{
    // In the other update mode nothing is selected and the fallback is merely returned, so the
    // result alone does not prove that the selection moved.
    if (m_updateType != TEXT_UPDATE_AS_COMBO_BOX) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                 "BorvWidgetCombo::SelectByText() without update type as combo box is not supported");
        return fallback;
    }
    const int found = Find([&](int index) { return GetText(index) == text; });
    // A fallback of -1 clears the selection when no button has the text.
    SetCurrentIndex(found >= 0 ? found : fallback);
    return found >= 0 ? found : fallback;
}

int BorvWidgetCombo::SelectByData(const QVariant &value, const int &fallback)
{
    if (m_updateType != TEXT_UPDATE_AS_COMBO_BOX) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                 "BorvWidgetCombo::SelectByData() without update type as combo box is not supported");
        return fallback;
    }
    // Values are compared by QVariant equality, not by their displayed text.
    const int found = Find([&](int index) { return m_values.value(index) == value; });
    SetCurrentIndex(found >= 0 ? found : fallback);
    return found >= 0 ? found : fallback;
}

void BorvWidgetCombo::SetWidgetEnabled(const int &index, const bool &enabled)
{
    // Only the entry's widget changes: a disabled or hidden entry stays current if it was, and the
    // button keeps its text.
    if (QWidget *widget = m_widgets.value(index)) {
        widget->setEnabled(enabled);
    }
}

void BorvWidgetCombo::SetWidgetVisible(const int &index, const bool &visible)
{
    if (QWidget *widget = m_widgets.value(index)) {
        widget->setVisible(visible);
    }
}

void BorvWidgetCombo::setText(const QString &text)
{
    // In combo-box mode the next UpdateBtnText overwrites this text; it lasts only with
    // TEXT_UPDATE_NONE.
    QAbstractButton::setText(text);
}

// Import and Export do nothing at this level; a derived class that has a state to exchange
// overrides them.
void BorvWidgetCombo::Import(const QVariant &)
{
}

QVariant BorvWidgetCombo::Export()
{
    return QVariant();
}

void BorvWidgetCombo::UpdateBtnText()
{
    if (m_updateType == TEXT_UPDATE_NONE) {
        return;
    }
    if (m_updateType != TEXT_UPDATE_AS_COMBO_BOX) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unhandled update type [%d], update button text abort",
                 int(m_updateType));
        return;
    }
    if (m_currentIndex < 0) {
        QAbstractButton::setText(QString());
        setToolTip(QString());
        return;
    }
    const QString text = GetText(m_currentIndex);
    // The indicator's share of the width is not available to the text. With a width of 120 and an
    // indicator of 20, a text 130 wide is elided to 100 and shown whole in the tooltip; one of
    // exactly 100 is shown as it is.
    const int available = width() - GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX,
                                                              SKIN_BORV_COMBO_BOX::INDICATOR_WIDTH);
    if (fontMetrics().horizontalAdvance(text) > available) {
        QAbstractButton::setText(fontMetrics().elidedText(text, Qt::ElideRight, available));
        setToolTip(text);
    } else {
        QAbstractButton::setText(text);
        setToolTip(QString());
    }
}

void BorvWidgetCombo::SlotWidgetClicked(int ClickedIndex)
{
    // An index without a kind, such as a separator's, must not become current.
    if (m_kinds.contains(ClickedIndex)) {
        SetCurrentIndex(ClickedIndex);
    }
}

void BorvWidgetCombo::resizeEvent(QResizeEvent *event)
{
    BorvTriggerButton::resizeEvent(event);
    UpdateBtnText();
}
