/*
 * Keeps the colour as the text of one line edit and lets the rest follow it. Typing, SelectColor
 * and a pick in the menu each end in a text change, which is relayed to the menu's swatches first
 * and then validated, with SigColorChanged sent for a legal result. The verdict and reason of a
 * validation are stored for the tooltip. The menu is built on first demand, so code that uses
 * m_menu directly must expect null.
 */
#include "widget/input/BorvColorField.h"
#include <QEvent>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvColorPicker.h"
#include "widget/input/BorvColorPickerMenu.h"
#include "widget/input/BorvLineEdit.h"

BorvColorField::BorvColorField(QWidget *parent) : BorvEditableComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setEditable(true);
    EnableCheckText(false);
    GetTipWidget()->hide();
    InitUi();
    InitSignal();
}

void BorvColorField::InitUi()
{
    m_lineEdit = new BorvLineEdit(this, VTYPE_COLOR, false);
    // The reason as the check gave it (the line edit's own tooltip is wrapped for display), kept
    // before the box hears of the result and asks for the tooltip.
    connect(m_lineEdit, &BorvLineEdit::SigValidated, this, [this](bool legal, const QString &tip) {
        m_editorLegal = legal;
        m_editorTip = tip;
    });
    // The box takes ownership of this editor and drops the one that setEditable(true) made.
    setLineEdit(m_lineEdit);
    m_lineEdit->setFixedHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COLOR_FIELD, SKIN_BORV_COLOR_FIELD::LINEEDIT_HEIGHT));
}

void BorvColorField::InitSignal()
{
    // Qt calls slots in connection order, so an existing menu has moved its swatch before
    // SlotSetColor sends SigColorChanged.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &BorvColorField::SigTextChanged);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &BorvColorField::SlotSetColor);
}

void BorvColorField::SelectColor(const QString &color)
{
    // Setting the text already shown emits no textChanged, so selecting the same colour again
    // announces nothing.
    m_lineEdit->setText(color);
}

QString BorvColorField::GetText() const
{
    return m_lineEdit->text();
}

int BorvColorField::Validate()
{
    return m_lineEdit->Validate();
}

void BorvColorField::SetEditReadOnly(bool readOnly)
{
    m_lineEdit->setReadOnly(readOnly);
}

BorvLineEdit *BorvColorField::GetLineEdit() const
{
    return m_lineEdit;
}

BorvColorPickerMenu *BorvColorField::GetMenu() const
{
    return EnsureMenu();
}

BorvColorPickerMenu *BorvColorField::EnsureMenu() const
{
    if (!m_menu) {
        auto *self = const_cast<BorvColorField *>(this);
        m_menu = new BorvColorPickerMenu(self);
        // A pick travels from the menu to the line edit, then through SigTextChanged back to the
        // picker; the loop ends there because SlotSelectColor emits nothing.
        connect(m_menu, &BorvColorPickerMenu::SigColorChanged, m_lineEdit, &BorvLineEdit::setText);
        // The menu follows the text from now on; until now it had only to be told the last one.
        m_menu->GetPicker()->SlotSelectColor(m_lineEdit->text());
    }
    return m_menu;
}

void BorvColorField::showPopup()
{
    EnsureMenu()->SetVisible(true);
}

void BorvColorField::hidePopup()
{
    if (m_menu)
        m_menu->SetVisible(false);
}

void BorvColorField::SlotSetColor(const QString &strColor)
{
    if (m_lineEdit->Validate() == REASON_NONE) {
        emit SigColorChanged(strColor);
    }
}

void BorvColorField::focusOutEvent(QFocusEvent *event)
{
    m_lineEdit->Validate();
    BorvEditableComboBox::focusOutEvent(event);
}

void BorvColorField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Validated before the base class handles the event, so a tooltip asked for during that
        // handling reads the current m_editorLegal and m_editorTip.
        m_lineEdit->Validate();
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    BorvEditableComboBox::changeEvent(event);
}

void BorvColorField::UpdateToolTip()
{
    // The constructor runs base-class code before InitUi creates the editor, and this override can
    // already be reached from there.
    if (!m_lineEdit) {
        return;
    }
    if (!m_editorLegal) {
        setToolTip(m_editorTip);
    } else if (IsLegal()) {
        setToolTip(isEnabled() ? m_lineEdit->text() : QString());
    } else {
        setToolTip(StrTable::LoadStr(StrTable::extlang_fieldblank));
    }
}

void BorvColorField::Reset()
{
    m_lineEdit->Reset();
}

void BorvColorField::Revert()
{
    m_lineEdit->Revert();
}

bool BorvColorField::IsDirty()
{
    return m_lineEdit->IsDirty();
}

bool BorvColorField::IsDefault()
{
    return m_lineEdit->IsDefault();
}

void BorvColorField::CommitChange()
{
    m_lineEdit->CommitChange();
}
