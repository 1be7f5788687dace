/*
 * Builds the download page and moves its values between the widgets and a ClientSettings object.
 * The labels stay blank until RetranslateUi runs. Filling the fields is silent, while a toggled
 * box or a chosen folder emits SigSettingsChanged; GetSettingsFromFields then hands over what the
 * widgets hold.
 */
#include "desktop/clientsettings/DownloadTab.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop/ClientSettings.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"

DownloadTab::DownloadTab(QWidget *parent) : ClientSettingsTab(parent)
{
    m_label = new QLabel(this);
    m_location = new BorvLineEdit(this, VTYPE_NONE, true, 0);
    m_location->setReadOnly(true);
    m_change = new BorvFileButton(this, false, true);
    m_ask = new BorvCheckBox(this);
    m_clear = new BorvCheckBox(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    auto *row = new QHBoxLayout;
    row->addWidget(m_location, 1);
    row->addWidget(m_change);
    layout->addLayout(row);
    layout->addWidget(m_ask);
    layout->addWidget(m_clear);
    layout->addStretch(1);

    // The location field is read-only and has no connection of its own; a new folder comes in
    // through the chooser button, and the slot reports the change.
    connect(m_change, &BorvFileButton::SigFileSelected, this, &DownloadTab::SlotUpdateLocatText);
    connect(m_ask, &QAbstractButton::toggled, this, &ClientSettingsTab::SigSettingsChanged);
    connect(m_clear, &QAbstractButton::toggled, this, &ClientSettingsTab::SigSettingsChanged);
}

void DownloadTab::RetranslateUi()
{
    m_label->setText(StrTable::LoadStr(StrTable::vtry_client_setting_download_destination) + QLatin1Char(':'));
    m_change->setText(StrTable::LoadStr(StrTable::vtry_client_change_folder));
    m_ask->setText(StrTable::LoadStr(StrTable::vtry_client_setting_download_ask));
    m_clear->setText(StrTable::LoadStr(StrTable::vtry_client_setting_download_clear));
}

void DownloadTab::SetSettingsToFields(const ClientSettings &settings)
{
    // Without the blockers the setChecked calls could emit toggled and ask for a save while the
    // page is only being filled.
    const QSignalBlocker b1(m_location), b2(m_ask), b3(m_clear);
    m_location->setText(settings.GetDownloadLocation());
    BorvFileButton::SetOpenPath(settings.GetDownloadLocation());
    m_ask->setChecked(settings.IsAlwaysAskDownloadLocation());
    m_clear->setChecked(settings.IsClearDownload());
}

void DownloadTab::GetSettingsFromFields(ClientSettings &settings)
{
    settings.SetDownloadLocation(m_location->text());
    settings.SetAlwaysAskDownloadLocation(m_ask->isChecked());
    settings.SetClearDownload(m_clear->isChecked());
}

// The folder is kept in the platform's notation, so on Windows the forward slashes become
// backslashes. The field is written before the signal because GetSettingsFromFields takes the
// folder from it.
void DownloadTab::SlotUpdateLocatText(QString path)
{
    const QString native = QDir::toNativeSeparators(path);
    m_location->setText(native);
    BorvFileButton::SetOpenPath(native);
    emit SigSettingsChanged();
}
