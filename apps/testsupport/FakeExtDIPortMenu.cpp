/*
 * Turns a list of port names into checkable menu actions and converts their check marks to and
 * from an integer mask. SetMenu has to run before Import, because a mask is applied by position to
 * the actions that exist at that moment. Every toggle rewrites the button's text, while
 * CommitChange stores the mask that later exports are compared with.
 */
#include "apps/testsupport/FakeExtDIPortMenu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

#include "strings/StrTable.h"
#include "widget/BorvTriggerButton.h"

FakeExtDIPortMenu::FakeExtDIPortMenu(QWidget *parent)
    : QWidget(parent), m_button(new BorvTriggerButton(this)), m_menu(new QMenu(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height()))); });
}

void FakeExtDIPortMenu::SetMenu(const QStringList &ports)
{
    // The menu owns its actions and deletes them here, so the list of pointers must be emptied
    // with it or it would dangle.
    m_menu->clear();
    m_actions.clear();
    for (const QString &port : ports) {
        // Port names come from the server: an "&" is shown as itself, not taken as a mnemonic.
        QAction *action = m_menu->addAction(QString(port).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setData(port);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] { UpdateButtonText(); });
        m_actions.append(action);
    }
    UpdateButtonText();
}

void FakeExtDIPortMenu::Import(int mask)
{
    // Positions 0 to 30 have a bit; later ports end up unchecked. A mask of 5 checks the first and
    // third ports.
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setChecked(i < 31 && (mask & (1 << i)));
    // Toggled fires only on a change, so an import that alters nothing still needs this to replace
    // a text set from outside.
    UpdateButtonText();
}

int FakeExtDIPortMenu::Export() const
{
    int mask = 0;
    for (int i = 0; i < m_actions.size() && i < 31; ++i) {
        if (m_actions[i]->isChecked())
            mask |= 1 << i;
    }
    return mask;
}

void FakeExtDIPortMenu::CommitChange()
{
    m_committed = Export();
}

void FakeExtDIPortMenu::SlotCheckAllExtDI()
{
    for (QAction *action : qAsConst(m_actions))
        action->setChecked(true);
    // With no ports nothing toggles, so the text is set here explicitly.
    SetTriggerButtonText(StrTable::LoadStr(StrTable::camera_iomodule_all_ports));
}

void FakeExtDIPortMenu::EnableTriggerButton()
{
    m_button->setEnabled(true);
}

void FakeExtDIPortMenu::DisableTriggerButton()
{
    m_button->setEnabled(false);
}

void FakeExtDIPortMenu::SetTriggerButtonText(const QString &text)
{
    m_button->setText(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
}

QStringList FakeExtDIPortMenu::GetPorts() const
{
    QStringList ports;
    for (QAction *action : m_actions)
        ports << action->data().toString();
    return ports;
}

void FakeExtDIPortMenu::UpdateButtonText()
{
    QStringList checked;
    for (QAction *action : qAsConst(m_actions)) {
        if (action->isChecked())
            checked << action->data().toString();
    }
    if (!m_actions.isEmpty() && checked.size() == m_actions.size())
        SetTriggerButtonText(StrTable::LoadStr(StrTable::camera_iomodule_all_ports));
    else
        SetTriggerButtonText(checked.join(", "));
}
