/*
 * Fills the content area of the base window with one column of widgets, then lets the caller set
 * the hint, the picture and the download records. The two buttons hold their own records, and
 * ShowComingSoonWidget reads them back to decide what to show again. SetDownloadInfo changes the
 * buttons without looking at the coming-soon panel, so ShowComingSoonWidget belongs after it.
 */
#include "apps/appcenter/AppCntrExecutableDLWin.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/appcenter/AppCntrDLWinDownloadButton.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

AppCntrExecutableDLWin::AppCntrExecutableDLWin()
{
    const Skin *skin = GetSkinInstance();
    const QString primary = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    auto *grid = new QGridLayout(GetDownloadContent());
    grid->setContentsMargins(0, 10, 0, 0);
    // The widgets below span all three columns, so these minimums serve to keep the content at
    // least 114 + 150 = 264 pixels wide.
    grid->setColumnMinimumWidth(0, 114);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnStretch(2, 1);
    m_hint = new QLabel(GetDownloadContent());
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::RichText);
    m_hint->setStyleSheet(QStringLiteral("QLabel{color: %1;}").arg(primary));
    m_picture = new QLabel(GetDownloadContent());
    m_picture->setAlignment(Qt::AlignCenter);
    m_installer = new AppCntrDLWinDownloadButton(GetDownloadContent());
    m_installer->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_installer->SetDesc(StrTable::LoadStr(StrTable::appcenter_dl_installer));
    m_portable = new AppCntrDLWinDownloadButton(GetDownloadContent());
    m_portable->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_portable->SetDesc(StrTable::LoadStr(StrTable::appcenter_dl_portable));
    // Creates m_comingSoon, so it has to run before the panel is added to the grid.
    InitComingSoon();
    grid->addWidget(m_hint, 0, 0, 1, 3);
    grid->addWidget(m_picture, 1, 0, 1, 3, Qt::AlignCenter);
    grid->setRowMinimumHeight(2, 10);
    grid->addWidget(m_installer, 3, 0, 1, 3);
    grid->addWidget(m_portable, 4, 0, 1, 3);
    grid->addWidget(m_comingSoon, 5, 0, 1, 3);
    // The empty last row takes the spare height, which keeps the rest at the top when buttons are
    // hidden.
    grid->setRowStretch(6, 1);
}

void AppCntrExecutableDLWin::InitComingSoon()
{
    const Skin *skin = GetSkinInstance();
    const QString primary = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    m_comingSoon = new QWidget(GetDownloadContent());
    m_comingSoon->setFixedHeight(146);
    m_comingSoon->setAttribute(Qt::WA_StyledBackground);
    // arg fills the lowest remaining number at every place it occurs, so the colour goes into both
    // %1 and the font sizes follow in order. The two # names must match the object names set
    // below.
    m_comingSoon->setStyleSheet(
        QStringLiteral("QWidget{background-color : #DEDFDF; border: none;}"
                       "QWidget > QLabel#ComingSoonTitle{color: %1; font-size: %2px; font-weight: bold}"
                       "QWidget > QLabel#ComingSoonHint{color: %1; font-size: %3px;}")
            .arg(primary)
            .arg(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::COMING_SOON_TITLE_FONT_SIZE))
            .arg(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::COMING_SOON_HINT_FONT_SIZE)));
    auto *column = new QVBoxLayout(m_comingSoon);
    auto *title = new QLabel(StrTable::LoadStr(StrTable::appcenter_dl_coming_soon), m_comingSoon);
    title->setObjectName(QStringLiteral("ComingSoonTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(m_comingSoon);
    hint->setObjectName(QStringLiteral("ComingSoonHint"));
    hint->setWordWrap(true);
    hint->setOpenExternalLinks(true);
    // The text marks the link with {0} and {1}, so each translation can put it where its sentence
    // needs it.
    hint->setText(StrTable::LoadStr(StrTable::appcenter_dl_coming_soon_hint)
                      .replace(QLatin1String("{0}"),
                               QStringLiteral("<a href=\"https://account.borvath.com/\" style=\"color:%1; "
                                              "text-decoration: none\">")
                                   .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)))
                      .replace(QLatin1String("{1}"), QStringLiteral("</a>")));
    column->addWidget(title);
    column->addWidget(hint);
    m_comingSoon->hide();
}

// The label renders rich text: markup in the text takes effect, and a literal < has to come as an
// entity.
void AppCntrExecutableDLWin::SetHint(const QString &text)
{
    m_hint->setText(text);
}

void AppCntrExecutableDLWin::SetImage(const QString &path)
{
    QPixmap picture(path);
    // The skin's picture is drawn for the display's image scale.
    picture.setDevicePixelRatio(DpiUtils::GetImageDpr());
    // The ratio has to be set before this: at ratio 2 a picture 400 pixels wide takes 200 in the
    // layout.
    m_picture->setPixmap(picture);
}

void AppCntrExecutableDLWin::SetDownloadInfo(const AppCntrDownloadInfo &installer, const AppCntrDownloadInfo &portable)
{
    m_installer->SetDownloadInfo(installer);
    m_installer->setVisible(installer.m_valid);
    m_portable->SetDownloadInfo(portable);
    m_portable->setVisible(portable.m_valid);
}

// Hiding the panel brings back only buttons whose stored record is valid: with a valid installer
// and an invalid portable record, false shows the installer alone.
void AppCntrExecutableDLWin::ShowComingSoonWidget(bool show)
{
    m_installer->setVisible(!show && m_installer->GetDownloadInfo().m_valid);
    m_portable->setVisible(!show && m_portable->GetDownloadInfo().m_valid);
    m_comingSoon->setVisible(show);
}
