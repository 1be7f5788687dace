/*
 * Builds the client settings dialog from four tabs that share one settings object, m_settings. The
 * constructor creates the tabs, gives them their texts, fills their fields from m_settings and
 * only then connects their signals. From there a change reported by any tab makes the dialog
 * collect the fields of all four, and it saves and announces the result only if it differs from
 * m_settings.
 */
#include "desktop/clientsettings/ClientSettingsDialog.h"

#include <QVBoxLayout>

#include "desktop/clientsettings/DownloadTab.h"
#include "desktop/clientsettings/GeneralTab.h"
#include "desktop/clientsettings/HwAccTab.h"
#include "desktop/clientsettings/ProxyTab.h"
#include "skin/Skin.h"
#include "strings/BorvLanguage.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/MainDialogBase.h"

ClientSettingsDialog::ClientSettingsDialog(QWidget *parent) : QDialog(parent)
{
    InitUi();
    RetranslateUi();
    LoadSettings();
    // Connected last, so change signals the tabs may emit while LoadSettings fills their fields do
    // not reach SlotSaveSettings.
    InitSignals();
}

// The match is exact and case-sensitive: "jpn" gives true, while "JPN", an empty code or any code
// not listed gives false and so the larger dialog.
bool ClientSettingsDialog::IsNormalUiLanguage(const QString &code)
{
    static const QStringList normal{QStringLiteral("enu"), QStringLiteral("cht"), QStringLiteral("chs"),
                                    QStringLiteral("jpn"), QStringLiteral("krn"), QStringLiteral("nor"),
                                    QStringLiteral("trk"), QStringLiteral("tha")};
    return normal.contains(code);
}

bool ClientSettingsDialog::IsNormalUi()
{
    MainDialogBase *main = GetMainDialog();
    BorvLanguage *language = main ? main->GetLanguage() : nullptr;
    // Without a main dialog or a language object the code falls back to "enu", which is in the
    // list, so the normal size applies.
    return IsNormalUiLanguage(language ? language->getCurrentLanguage() : QStringLiteral("enu"));
}

void ClientSettingsDialog::InitUi()
{
    const QSize size = IsNormalUi() ? QSize(600, 360) : QSize(660, 396);
    setFixedSize(size);
    // Closing deletes the dialog and its child tabs, so it must be created with new, and a plain
    // pointer to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    MainDialogBase *main = GetMainDialog();
    // Blocks the application's other windows only while a main dialog exists and nobody is signed
    // in.
    setWindowModality(main && !main->IsUserSignIn() ? Qt::ApplicationModal : Qt::NonModal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("ClientSettingsContent"));
    content->setFixedSize(size);
    // The object name in the selector keeps the background off the child widgets.
    content->setStyleSheet(QStringLiteral("QWidget#ClientSettingsContent { background-color: ") +
                           GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name() +
                           QStringLiteral("; }"));
    outer->addWidget(content);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 0);
    m_tabs = new BorvTabWidget(content);
    layout->addWidget(m_tabs);
    m_general = new GeneralTab(m_tabs, this);
    m_download = new DownloadTab(m_tabs);
    m_proxy = new ProxyTab(m_tabs, this);
    m_hwAcc = new HwAccTab(m_tabs, this);
    // Titles start empty; RetranslateUi sets them by index, so this order must match the indexes 0
    // to 3 there.
    m_tabs->AddTab(m_general, QString());
    m_tabs->AddTab(m_download, QString());
    m_tabs->AddTab(m_proxy, QString());
    m_tabs->AddTab(m_hwAcc, QString());
}

void ClientSettingsDialog::RetranslateUi()
{
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_client_setting_title));
    m_tabs->setTabText(0, StrTable::LoadStr(StrTable::vtry_client_setting_tab_general));
    m_tabs->setTabText(1, StrTable::LoadStr(StrTable::vtry_client_setting_tab_download));
    m_tabs->setTabText(2, StrTable::LoadStr(StrTable::vtry_client_setting_tab_proxy));
    m_tabs->setTabText(3, StrTable::LoadStr(StrTable::vtry_client_setting_tab_gpu));
    m_general->RetranslateUi();
    m_download->RetranslateUi();
    m_proxy->RetranslateUi();
    m_hwAcc->RetranslateUi();
}

void ClientSettingsDialog::LoadSettings()
{
    m_general->SetSettingsToFields(m_settings);
    m_download->SetSettingsToFields(m_settings);
    m_proxy->SetSettingsToFields(m_settings);
    m_hwAcc->SetSettingsToFields(m_settings);
}

void ClientSettingsDialog::InitSignals()
{
    for (ClientSettingsTab *tab : std::initializer_list<ClientSettingsTab *>{m_general, m_download, m_proxy, m_hwAcc}) {
        connect(tab, &ClientSettingsTab::SigSettingsChanged, this, &ClientSettingsDialog::SlotSaveSettings);
    }
    connect(m_general, &GeneralTab::SigNameChanged, this, &ClientSettingsDialog::SigNameChanged);
    connect(m_general, &GeneralTab::SigRestartRequested, this, &ClientSettingsDialog::SigRestartRequested);
}

void ClientSettingsDialog::SlotSaveSettings()
{
    // Starts from a new object, and each tab writes its own part into it.
    ClientSettings fresh;
    m_general->GetSettingsFromFields(fresh);
    m_download->GetSettingsFromFields(fresh);
    m_proxy->GetSettingsFromFields(fresh);
    m_hwAcc->GetSettingsFromFields(fresh);
    if (fresh != m_settings) {
        fresh.Save();
        m_settings = fresh;
        emit SigSettingsChanged();
    }
}
