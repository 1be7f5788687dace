/*
 * Lets the user pick an existing profile from a combo box or ask for a new one, and passes the
 * result on in the wizard field "profile". InitializePage rebuilds the box and restores the choice
 * from that field, ValidatePage writes the field, and NextId selects the following page from the
 * radio buttons. The enabled state of the box mirrors the choice, and ValidatePage relies on it.
 */
#include "apps/user/BaseProfileSelectPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"

BaseProfileSelectPage::BaseProfileSelectPage(UserController *controller, int defaultProfileId, bool withNone)
    : m_controller(controller), m_defaultProfileId(defaultProfileId), m_withNone(withNone)
{
    SetPageTitle(StrTable::LoadStr(StrTable::user_tab_privilege_profile));
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_existing = new BorvRadioButton(StrTable::LoadStr(StrTable::user_choose_existing_profile), m_content);
    m_existing->setObjectName(QStringLiteral("ExistingProfile"));
    column->addWidget(m_existing);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addSpacing(30);
    m_caption = new BorvElideLabel(LoadStrColon(StrTable::user_group_col_profile), m_content);
    row->addWidget(m_caption);
    // Pads the caption so that the box starts at the same place for short texts: a caption 100
    // wide gets 54 more, one of 180 gets none and pushes the box right.
    row->addSpacing(qMax(0, 154 - m_caption->sizeHint().width()));
    m_box = new BorvComboBox(m_content);
    m_box->setObjectName(QStringLiteral("ProfileBox"));
    m_box->setFixedWidth(318);
    row->addWidget(m_box);
    row->addStretch();
    column->addLayout(row);
    m_new = new BorvRadioButton(StrTable::LoadStr(StrTable::user_create_new_profile), m_content);
    m_new->setObjectName(QStringLiteral("NewProfile"));
    column->addWidget(m_new);
    column->addStretch();
    connect(m_existing, &QAbstractButton::toggled, m_box, &QWidget::setEnabled);
    SetPageContent(m_content);
}

int BaseProfileSelectPage::NextId()
{
    return m_existing->isChecked() ? 2 : 3;
}

void BaseProfileSelectPage::InitializePage()
{
    const QVariant field = Field(QStringLiteral("profile"));
    const ProfileData previous(field);
    m_box->clear();
    int previousIndex = -1;
    int defaultIndex = -1;
    for (const ProfileData &profile : m_controller->GetProfileList(m_withNone)) {
        // The entry with id -2 shows its bare name, without a privilege class in brackets, and is
        // set off by a separator below.
        const QString text = profile.Id() == -2 ? profile.Name()
                                                : QStringLiteral("%1 (%2)").arg(profile.Name(),
                                                                                profile.PrivilegeClassName());
        m_box->addItem(text, profile.Data());
        // Read from the box instead of counted in the loop, so that whatever a separator adds
        // cannot shift the index.
        const int index = m_box->count() - 1;
        if (field.isValid() && profile.Id() == previous.Id()) {
            previousIndex = index;
        }
        if (profile.Id() == m_defaultProfileId) {
            defaultIndex = index;
        }
        if (profile.Id() == -2) {
            m_box->addSeperator();
        }
    }
    // Needed because setChecked emits no toggled signal when the button is already in that state,
    // which would leave the box as the last visit left it.
    m_box->setEnabled(true);
    if (field.isValid()) {
        // A stored profile that is not in the list, such as a new one, leads to the second choice.
        if (previousIndex >= 0) {
            m_existing->setChecked(true);
            m_box->setCurrentIndex(previousIndex);
        } else {
            m_new->setChecked(true);
            // Set by hand for the same reason: on a return the first button may already be off,
            // and no signal would undo the enabling above.
            m_box->setEnabled(false);
        }
        return;
    }
    m_existing->setChecked(true);
    // Stays -1, with nothing selected, when the default profile is not in the list; ValidatePage
    // then refuses until one is picked.
    m_box->setCurrentIndex(defaultIndex);
}

WIZARD_VALIDATE_RESULT BaseProfileSelectPage::ValidatePage()
{
    // A disabled box means a new profile; the empty record replaces whatever the field held
    // before.
    if (!m_box->isEnabled()) {
        emit SigFieldChanged(QStringLiteral("profile"), ProfileData().Data());
        return VALIDATE_PASS;
    }
    const QVariant data = m_box->GetCurrentData(QVariant());
    if (m_box->currentIndex() < 0 || !data.isValid()) {
        // Refused at the box, with its reason beside it.
        m_box->SetStatus(false);
        return VALIDATE_INVALID;
    }
    emit SigFieldChanged(QStringLiteral("profile"), ProfileData(data).Data());
    return VALIDATE_PASS;
}
