/*
 * Shows the controller's profiles as list rows that carry the profile id in Qt::UserRole, and
 * rebuilds them after each SigLoadDone. The list stays empty until that signal first arrives. A
 * selection asked for before then waits in m_wanted and is applied by the next fill that brings
 * rows.
 */
#include "apps/user/standin/ProfileListWidget.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "apps/user/UserController.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"

ProfileListWidget::ProfileListWidget(UserAppWidget *, UserController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ProfileList"));
    m_list->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_list);
    connect(controller, &UserController::SigLoadDone, this, &ProfileListWidget::Fill);
}

void ProfileListWidget::Fill()
{
    // Read before clear(), which drops the current item. With 5 selected and a reload yielding 3
    // and 8, SetSelectProfile(5) finds no match and takes row 0.
    const int keep = SelectedProfileId();
    m_list->clear();
    for (const ProfileData &profile : m_controller->GetProfileList(false)) {
        auto *item = new QListWidgetItem(profile.Name(), m_list);
        item->setData(Qt::UserRole, profile.Id());
    }
    SetSelectProfile(m_wanted >= 0 ? m_wanted : keep);
}

void ProfileListWidget::SetSelectProfile(int id)
{
    // Stays set only while the list is empty: once a row is selected, be it the match or the first
    // row, it returns to -1, so that later reloads follow the current row.
    m_wanted = id;
    int found = m_list->count() > 0 ? 0 : -1;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toInt() == id) {
            found = row;
            break;
        }
    }
    if (found >= 0) {
        m_list->setCurrentRow(found);
        m_wanted = -1;
    }
}

int ProfileListWidget::SelectedProfileId() const
{
    return m_list->currentItem() ? m_list->currentItem()->data(Qt::UserRole).toInt() : -1;
}

QString ProfileListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_USER, QStringLiteral("user_privilege_profile"));
}
