/*
 * Shows the name and description of the profile taken from the wizard field "profile" in one
 * wrapped label.
 */
#include "apps/user/standin/ViewProfilePage.h"

#include <QLabel>

#include "apps/privilege/ProfileData.h"
#include "strings/StrTable.h"

ViewProfilePage::ViewProfilePage(int serverId) : m_serverId(serverId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::user_group_col_profile));
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetPageContent(m_text);
}

void ViewProfilePage::InitializePage()
{
    const ProfileData profile(Field(QStringLiteral("profile")));
    // Both texts go into a single two-argument arg, so a "%2" inside the name stays as typed.
    m_text->setText(QStringLiteral("<b>%1</b><br>%2").arg(profile.Name().toHtmlEscaped(), profile.Desc().toHtmlEscaped()));
}
