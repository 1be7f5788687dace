/*
 * Puts the account list on the left and a profile viewer on the right, both fed by one
 * UserController that the window owns. SigLoadStarted and SigLoadDone drive m_loading, which
 * UpdateStatus turns into the text above the list. Each finished load also runs FillProfiles,
 * which refills the box, rebuilds the forms through BuildForms and loads the shown profile into
 * them through ShowProfileAt. The forms live only until the next load finishes, so pointers taken
 * from GetProfileForms must not be kept across one.
 */
#include "apps/user/standin/UserAppWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QVBoxLayout>

#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "apps/user/standin/UserRowDelegate.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

UserAppWidget::UserAppWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_USER, id, screen, WINDOW_MARGIN_NORMAL)
{
    m_controller = new UserController(this);
    auto *content = new QWidget(GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    m_status = new QLabel(content);
    m_status->setWordWrap(true);
    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("UserList"));
    m_list->setModel(m_controller->UserModel());
    m_list->setItemDelegate(new UserRowDelegate(m_controller, m_list));
    // Holds because UserRowDelegate::sizeHint gives each row the same height; the view may then
    // measure one row for all.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_status);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_list, 2);
    auto *profiles = new QVBoxLayout;
    profiles->setSpacing(8);
    m_profileBox = new QComboBox(content);
    m_profileBox->setObjectName(QStringLiteral("ProfileBox"));
    m_sectionTabs = new QTabWidget(content);
    m_sectionTabs->setObjectName(QStringLiteral("ProfileSections"));
    profiles->addWidget(m_profileBox);
    profiles->addWidget(m_sectionTabs, 1);
    row->addLayout(profiles, 3);
    column->addLayout(row, 1);
    GetContentLayout()->addWidget(content, 1);
    connect(m_profileBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &UserAppWidget::ShowProfileAt);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::APP_MIN_SIZE));

    connect(m_controller, &UserController::SigLoadStarted, this, [this]() {
        m_loading = true;
        UpdateStatus();
    });
    connect(m_controller, &UserController::SigLoadDone, this, [this]() {
        m_loading = false;
        UpdateStatus();
        FillProfiles();
    });
    // Repaints the whole viewport. The delegate asks the controller for the photo again as it
    // paints, so the row concerned need not be looked up.
    connect(m_controller, &UserController::SigDownloadPhotoDone, m_list->viewport(),
            QOverload<>::of(&QWidget::update));
    // Runs after m_status and m_controller exist, because UpdateStatus uses both. Load comes last
    // so that the connections above catch its signals.
    RetranslateUi();
    m_controller->Load();
}

QString UserAppWidget::GetStatusText() const
{
    return m_status->text();
}

void UserAppWidget::UpdateStatus()
{
    // Loading wins over the other states. Otherwise zero rows give the failure text, and one or
    // more rows give an empty text, which hides the label so that it takes no space.
    if (m_loading) {
        m_status->setText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    } else if (!m_controller->IsUserDataReady() || m_controller->UserModel()->rowCount() == 0) {
        m_status->setText(m_controller->UserModel()->rowCount() == 0
                              ? StrTable::LoadStr(StrTable::user_app_loading_failed)
                              : QString());
    } else {
        m_status->setText(QString());
    }
    m_status->setVisible(!m_status->text().isEmpty());
}

void UserAppWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_user));
    UpdateStatus();
}

void UserAppWidget::BuildForms()
{
    // QTabWidget::clear() removes the pages without deleting them, so the old forms are deleted
    // here; their signal connections go with them.
    m_sectionTabs->clear();
    qDeleteAll(m_forms);
    m_forms.clear();
    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        auto *form = new PrivilegeEditForm(FORM_MODE_VIEW, m_sectionTabs, m_controller->GetCrvId());
        form->setProperty("section", int(section));
        m_sectionTabs->addTab(form, StrTable::LoadStr(Privilege::SectionTabNameIds.value(section)));
        m_forms.append(form);
    }
    // A recording server withdrawn in the server section hides its rows in the other sections.
    for (PrivilegeEditForm *form : m_forms) {
        // Joins each form to the others but not to itself: four forms would make 4 * 3 = 12
        // connections.
        for (PrivilegeEditForm *other : m_forms) {
            if (other != form) {
                connect(form, &PrivilegeEditForm::SigServerToggled, other, &PrivilegeEditForm::SlotSetServerVisible);
            }
        }
    }
}

void UserAppWidget::FillProfiles()
{
    const int keep = m_profileBox->currentData().isValid() ? m_profileBox->currentData().toInt() : -1;
    {
        // clear() and the first addItem() both move the current index. Unblocked, they would run
        // ShowProfileAt on the old forms in the middle of the refill.
        const QSignalBlocker blocker(m_profileBox);
        m_profileBox->clear();
        for (const ProfileData &profile : m_controller->GetProfileList(false)) {
            m_profileBox->addItem(profile.Name(), profile.Id());
        }
    }
    BuildForms();
    // The profile shown before the reload, else the newest.
    const int index = m_profileBox->findData(keep);
    // With three profiles and the old one gone, findData gives -1 and index 2 is chosen. With no
    // profiles the result is -1, and ShowProfileAt returns at once.
    m_profileBox->setCurrentIndex(index >= 0 ? index : m_profileBox->count() - 1);
    // The refilled box already stands at row 0, so choosing row 0 emits nothing; without this call
    // the new forms would then stay unfilled.
    ShowProfileAt(m_profileBox->currentIndex());
}

bool UserAppWidget::ShowProfile(int profileId)
{
    const int index = m_profileBox->findData(profileId);
    if (index < 0) {
        return false;
    }
    // Emits currentIndexChanged only when the index differs; the direct call below also refills
    // the forms for a profile that is already shown.
    m_profileBox->setCurrentIndex(index);
    ShowProfileAt(index);
    return true;
}

void UserAppWidget::ShowProfileAt(int index)
{
    if (index < 0) {
        return;
    }
    const ProfileData profile = m_controller->GetProfileById(m_profileBox->itemData(index).toInt());
    for (PrivilegeEditForm *form : m_forms) {
        // BuildForms stored the section as a property, so each form finds its own part of the
        // profile without relying on tab order.
        const auto section = Privilege::SECTION(form->property("section").toInt());
        form->FromData(profile.AuthData(section), section, Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass()));
        form->CommitChange();
    }
}
