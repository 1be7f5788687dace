/*
 * Builds the window's fixed layout once in the constructor, then lets the platform box drive both
 * download buttons. Each change of its current item runs SlotPlatformChanged, which rewrites the
 * buttons' descriptions and download information from the item's text and number. The buttons
 * therefore have to exist before the box gets its first item.
 */
#include "apps/appcenter/AppCntrBarcodeReaderDLWin.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/appcenter/AppCntrDLWinDownloadButton.h"
#include "apps/appcenter/AppCntrDownloadRules.h"
#include "desktop/ClientSettings.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

AppCntrBarcodeReaderDLWin::AppCntrBarcodeReaderDLWin()
{
    const Skin *skin = GetSkinInstance();
    SetTitle(StrTable::LoadStr(StrTable::appcenter_dl_barcode_title));
    setMinimumSize(450, 384);
    QWidget *content = GetDownloadContent();
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setColumnMinimumWidth(0, 114);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnStretch(2, 1);
    const ClientSettings settings;
    const QString blue = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    auto *desc = new QLabel(content);
    desc->setWordWrap(true);
    // The text mixes a translated string with HTML inserted below, so the format is set outright
    // instead of leaving QLabel to guess it.
    desc->setTextFormat(Qt::RichText);
    // Without this QLabel would only emit linkActivated on a click and open nothing.
    desc->setOpenExternalLinks(true);
    desc->setStyleSheet(QStringLiteral("QLabel{color: %1;}")
                            .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    desc->setText(
        StrTable::LoadStr(StrTable::appcenter_dl_barcode_desc)
            .replace(QLatin1String("{0}"),
                     QStringLiteral("<span style=\"font-weight: bold; color: #505A64;\">AXIS Barcode Reader</span>"))
            .replace(QLatin1String("{1}"),
                     QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration: none\">www.borvath.com</a>")
                         .arg(AppCntrDownloadRules::ShortLink(settings.GetShortLinkBase(), QStringLiteral("bctutor")),
                              blue)));
    auto *platformLabel = new QLabel(StrTable::LoadStr(StrTable::appcenter_dl_platform) + QLatin1Char(':'), content);
    m_platform = new BorvComboBox(content);
    platformLabel->setBuddy(m_platform);
    m_reader = new AppCntrDLWinDownloadButton(content);
    m_reader->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_barcode = new AppCntrDLWinDownloadButton(content);
    m_barcode->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_download));
    grid->addWidget(desc, 1, 0, 1, 3);
    grid->setRowMinimumHeight(2, 16);
    grid->addWidget(platformLabel, 3, 0);
    grid->addWidget(m_platform, 3, 1);
    grid->setRowMinimumHeight(4, 10);
    grid->addWidget(m_reader, 5, 0, 1, 3);
    grid->addWidget(m_barcode, 6, 0, 1, 3);
    // The empty last row takes the spare height and keeps the rows above together at the top.
    grid->setRowStretch(7, 1);
    // Connected before the items go in: the first item already fills both buttons.
    connect(m_platform, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AppCntrBarcodeReaderDLWin::SlotPlatformChanged);
    // The position in this array becomes the item's data and selects the reader's link, so ARM6
    // carries 0 and ARTPEC 3; reordering the names would change the links. The names also go into
    // the download information as they stand, so they are not translated.
    const char *const names[] = {"ARM6", "ARM7", "ARM7HF", "ARTPEC"};
    for (int i = 0; i < 4; ++i) {
        m_platform->addItem(QString::fromLatin1(names[i]), i);
    }
}

// The index argument is ignored; text and number are both read from the box, so they belong to the
// same item. While the constructor fills the box this runs once, for ARM6, because adding the
// later items leaves the current one in place.
void AppCntrBarcodeReaderDLWin::SlotPlatformChanged(int)
{
    const QString text = m_platform->currentText();
    const int data = m_platform->currentData(Qt::UserRole).toInt();
    const ClientSettings settings;
    m_reader->SetDesc(StrTable::LoadStr(StrTable::appcenter_dl_barcode_reader_for).replace(QLatin1String("{0}"), text));
    // This button gets a finished link and no request names, whereas the second one below gets the
    // names of a server request and an empty link. Both carry the same application id, so the id
    // alone does not tell the two downloads apart.
    m_reader->SetDownloadInfo(AppCntrDownloadInfo(APPLICATION_AXIS_BARCODE_READER_TOOLS, false, false, text, QString(),
                                                  QString(), QString(), 0,
                                                  AppCntrDownloadRules::BarcodeReaderLink(settings.GetShortLinkBase(),
                                                                                          data)));
    m_barcode->SetDesc(
        StrTable::LoadStr(StrTable::appcenter_dl_barcode_to_vantory_for).replace(QLatin1String("{0}"), text));
    m_barcode->SetDownloadInfo(AppCntrDownloadInfo(APPLICATION_AXIS_BARCODE_READER_TOOLS, false, false, text,
                                                   QStringLiteral("AxisBarcodeToBorvathVantory"),
                                                   QStringLiteral("BORV.Vantory.Info"),
                                                   QStringLiteral("DownloadUtility"), 0, QString()));
}
