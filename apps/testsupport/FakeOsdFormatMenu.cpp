/*
 * Keeps one checkable action per format type and shows the checked ones as the button's text.
 * Import and ResetTypes change the check marks, HideAllType and ShowType the visibility, and the
 * two states are independent. Each toggle leads to UpdateButtonText, which counts an entry only
 * when it is both checked and visible.
 */
#include "apps/testsupport/FakeOsdFormatMenu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

#include "strings/StrTable.h"
#include "widget/BorvTriggerButton.h"

FakeOsdFormatMenu::FakeOsdFormatMenu(QWidget *parent)
    : QWidget(parent), m_button(new BorvTriggerButton(this)), m_menu(new QMenu(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setText(StrTable::LoadStr(StrTable::camera_cam_param_format));
    // The loop, like the one in UpdateButtonText, relies on the enum values running without gaps
    // from OSD_FORMAT_DATE to OSD_FORMAT_TEXT.
    for (int type = OSD_FORMAT_DATE; type <= OSD_FORMAT_TEXT; ++type) {
        // An action's text takes "&" as a mnemonic: doubled, it shows as itself.
        const QString text = CamCapUtils::MapOsdFormatToValue(CamCapUtils::MapOsdFormatFromEnum(OSD_FORMAT_TYPE(type)));
        QAction *action = m_menu->addAction(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setData(text);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] { UpdateButtonText(); });
        m_actions.insert(type, action);
    }
    connect(m_button, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height()))); });
}

// Zero means nothing saved and selects the default alone. Otherwise the low three bits decide: 5
// checks TEXT, DATETIME and DATE, and leaves TIME unchecked.
void FakeOsdFormatMenu::Import(int saved, OSD_FORMAT_TYPE defaultType)
{
    if (saved == 0) {
        ResetTypes(defaultType);
        return;
    }
    m_actions[OSD_FORMAT_TEXT]->setChecked(saved & 4);
    m_actions[OSD_FORMAT_DATETIME]->setChecked((saved & 1) || (saved & 2));
    m_actions[OSD_FORMAT_TIME]->setChecked(saved & 2);
    m_actions[OSD_FORMAT_DATE]->setChecked(saved & 1);
}

void FakeOsdFormatMenu::ResetTypes(OSD_FORMAT_TYPE type)
{
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.value()->setChecked(it.key() == type);
}

void FakeOsdFormatMenu::HideAllType()
{
    // Hiding keeps the check marks, so IsTypeChecked can still be true for a hidden entry.
    for (QAction *action : qAsConst(m_actions))
        action->setVisible(false);
}

void FakeOsdFormatMenu::ShowType(OSD_FORMAT_TYPE type)
{
    if (QAction *action = m_actions.value(type))
        action->setVisible(true);
}

QWidget *FakeOsdFormatMenu::GetTriggerButton() const
{
    return m_button;
}

bool FakeOsdFormatMenu::IsTypeChecked(OSD_FORMAT_TYPE type) const
{
    // A lookup with value gives null for an unknown type, where the index operator would insert an
    // entry.
    QAction *action = m_actions.value(type);
    return action && action->isChecked();
}

bool FakeOsdFormatMenu::IsTypeShown(OSD_FORMAT_TYPE type) const
{
    QAction *action = m_actions.value(type);
    return action && action->isVisible();
}

void FakeOsdFormatMenu::UpdateButtonText()
{
    QStringList checked;
    // Walking the enum keeps the names in a fixed order, which iterating the hash would not.
    for (int type = OSD_FORMAT_DATE; type <= OSD_FORMAT_TEXT; ++type) {
        if (m_actions[type]->isChecked() && m_actions[type]->isVisible())
            checked << m_actions[type]->data().toString();
    }
    const QString text = checked.isEmpty() ? StrTable::LoadStr(StrTable::camera_cam_param_format) : checked.join(", ");
    m_button->setText(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
}
