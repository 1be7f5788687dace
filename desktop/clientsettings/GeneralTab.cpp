/*
 * Edits the general options and decides when a change is saved, announced or followed by a restart
 * question. Most changes emit SigSettingsChanged straight away, but typing in the name field first
 * passes through a single-shot timer. Language and zoom are compared with what the client runs
 * with before the save is asked for. The remember box governs the auto-login box, both on a click
 * and when the page is filled.
 */
#include "desktop/clientsettings/GeneralTab.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <QLabel>
#include <QVBoxLayout>
#include <QtMath>

#include "core/DpiInfo.h"
#include "desktop/ClientSettings.h"
#include "desktop/clientsettings/ClientSettingsDialog.h"
#include "strings/BorvLanguage.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/window/MainDialogBase.h"

namespace GeneralTabFile {
constexpr int kNameDelayMs = 500;

QString WithColon(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + QLatin1Char(':');
}
}  // namespace GeneralTabFile

GeneralTab::GeneralTab(QWidget *parent, ClientSettingsDialog *dialog) : ClientSettingsTab(parent), m_dialog(dialog)
{
    m_nameTimer.setSingleShot(true);
    m_nameTimer.setInterval(GeneralTabFile::kNameDelayMs);
    connect(&m_nameTimer, &QTimer::timeout, this, &GeneralTab::SlotUpdateName);

    m_nameLabel = new QLabel(this);
    m_name = new BorvLineEdit(this, VTYPE_NAME, false);
    m_languageLabel = new QLabel(this);
    m_language = new BorvLangComboBox(this);
    m_zoomLabel = new QLabel(this);
    m_zoom = new BorvComboBox(this);
    m_remember = new BorvCheckBox(this);
    m_autoLogin = new BorvCheckBox(this);
    m_startup = new BorvCheckBox(this);
    m_hideLogo = new BorvCheckBox(this);
    // Filled before the connections below exist: adding the first item moves the index from -1 to
    // 0, which would otherwise start a restart check and a save.
    InitCmbZoomItems();

    auto *layout = new QVBoxLayout(this);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_nameLabel, m_name, m_languageLabel, m_language,
                                                             m_zoomLabel, m_zoom, m_remember, m_autoLogin,
                                                             m_startup, m_hideLogo}) {
        layout->addWidget(widget);
    }
    layout->addStretch(1);

    connect(m_name, &QLineEdit::textChanged, this, &GeneralTab::SlotStartUpdateNameTimer);
    // The question comes before the save, since without a main dialog the comparison reads a new
    // ClientSettings, which after the save could already hold the new language.
    connect(m_language, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        SlotConfirmLangRestart();
        emit SigSettingsChanged();
    });
    connect(m_zoom, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        SlotConfirmZoomRestart();
        emit SigSettingsChanged();
    });
    connect(m_remember, &QAbstractButton::toggled, this, [this](bool on) { SlotSetAutoLoginEnabled(on, true); });
    for (BorvCheckBox *box : {m_autoLogin, m_startup, m_hideLogo}) {
        connect(box, &QAbstractButton::toggled, this, &ClientSettingsTab::SigSettingsChanged);
    }
}

// Offers whole zoom steps z for which z * dpr lies between 1 and 2. At dpr 1 these are 100% and
// 200%, at 0.5 they are 200%, 300% and 400%, and at 1.5 only 100%. At 3 the range is empty (first
// 1, last 0), yet the loop still runs once and gives 100%. A dpr of 0 or less counts as 1.
QList<QPair<QString, int>> GeneralTab::ZoomEntries(double dpr, const QSize &screenPixels)
{
    QList<QPair<QString, int>> entries;
    entries.append({StrTable::LoadStr(StrTable::vtry_client_setting_zoom_default), 0});
    if (dpr <= 0) {
        dpr = 1;
    }
    const int first = qMax(1, int(qCeil(1.0 / dpr - 1e-9)));
    const int last = int(qFloor(2.0 / dpr + 1e-9));
    for (int z = first; z <= qMax(first, last); ++z) {
        // Under zoom z a device pixel ratio of z * dpr divides the screen.
        const bool fits = !screenPixels.isValid() || z == first ||
                          (screenPixels.width() / (z * dpr) >= kLeastWidth - 1e-6 &&
                           screenPixels.height() / (z * dpr) >= kLeastHeight - 1e-6);
        // On a 1920 x 1080 screen at dpr 1, zoom 2 leaves 960 x 540 and is dropped; on 3840 x 2160
        // it leaves 1920 x 1080 and stays. The first step is exempt from the test.
        if (fits) {
            entries.append({QStringLiteral("%1%").arg(z * 100), z});
        }
    }
    return entries;
}

void GeneralTab::InitCmbZoomItems()
{
    DpiInfo *dpi = DpiInfo::GetInstance();
    QSize screenPixels;
    // The screen the client stands on, in device pixels: the zoom divides it.
    QScreen *screen = window() && window()->windowHandle() ? window()->windowHandle()->screen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen) {
        screenPixels = screen->geometry().size() * screen->devicePixelRatio();
    }
    for (const auto &entry : ZoomEntries(dpi ? dpi->GetScreenDpr() : 1.0, screenPixels)) {
        m_zoom->addItem(entry.first, entry.second);
    }
}

void GeneralTab::RetranslateUi()
{
    m_nameLabel->setText(GeneralTabFile::WithColon(StrTable::vtry_client_setting_name));
    m_languageLabel->setText(GeneralTabFile::WithColon(StrTable::vtry_client_setting_language));
    m_zoomLabel->setText(GeneralTabFile::WithColon(StrTable::vtry_client_setting_zoom));
    // Only the first entry has a translated text, the others being plain percentages. This relies
    // on the default staying at index 0.
    m_zoom->setItemText(0, StrTable::LoadStr(StrTable::vtry_client_setting_zoom_default));
    m_remember->setText(StrTable::LoadStr(StrTable::vtry_client_setting_remember_password));
    m_autoLogin->setText(StrTable::LoadStr(StrTable::vtry_client_setting_auto_login));
    m_startup->setText(StrTable::LoadStr(StrTable::vtry_client_setting_run_on_startup));
    m_hideLogo->setText(StrTable::LoadStr(StrTable::vtry_client_setting_hide_logo));
}

void GeneralTab::SetSettingsToFields(const ClientSettings &settings)
{
    {
        const QSignalBlocker b1(m_name), b2(m_language), b3(m_zoom), b4(m_remember), b5(m_autoLogin),
            b6(m_startup), b7(m_hideLogo);
        m_name->setText(settings.GetName());
        m_language->SelectByLangCode(settings.GetLanguage(), 0);
        int zoomIndex = 0;
        for (int i = 0; i < m_zoom->count(); ++i) {
            // Both sides are raised by 1 because qFuzzyCompare is of no use near 0, the value of
            // the default entry. A stored zoom that is not on the list selects that entry.
            if (qFuzzyCompare(1.0f + m_zoom->itemData(i).toFloat(), 1.0f + settings.GetDisplayZoom())) {
                zoomIndex = i;
                break;
            }
        }
        m_zoom->setCurrentIndex(zoomIndex);
        m_remember->setChecked(settings.IsRememberPassword());
        m_autoLogin->setChecked(settings.IsAutoLogin());
        m_startup->setChecked(settings.IsRunOnStartup());
        m_hideLogo->setChecked(settings.IsHideVntIcon());
    }
    // The fill was silent, so the dependency is applied by hand: a stored auto-login without a
    // remembered password ends up unchecked and greyed, and no save is asked for.
    SlotSetAutoLoginEnabled(settings.IsRememberPassword(), false);
}

void GeneralTab::GetSettingsFromFields(ClientSettings &settings)
{
    settings.SetName(m_name->text());
    settings.SetLanguage(m_language->CurrentLangCode());
    settings.SetDisplayZoom(m_zoom->currentData().toFloat());
    settings.SetRememberPassword(m_remember->isChecked());
    settings.SetAutoLogin(m_autoLogin->isChecked());
    settings.SetRunOnStartup(m_startup->isChecked());
    settings.SetHideVntIcon(m_hideLogo->isChecked());
}

void GeneralTab::SlotStartUpdateNameTimer()
{
    // An earlier legal keystroke may have started the timer, which would otherwise fire with the
    // illegal text in the field. Starting it while it runs begins the delay anew.
    if (m_name->Validate() != REASON_NONE) {
        m_nameTimer.stop();
        return;
    }
    m_nameTimer.start();
}

void GeneralTab::SlotUpdateName()
{
    emit SigSettingsChanged();
    emit SigNameChanged();
}

void GeneralTab::SlotConfirmLangRestart()
{
    MainDialogBase *main = GetMainDialog();
    BorvLanguage *running = main ? main->GetLanguage() : nullptr;
    const QString current = running ? running->GetStoredCode() : ClientSettings().GetLanguage();
    if (m_language->CurrentLangCode() != current) {
        ShowRestartMsgBox(StrTable::LoadStr(StrTable::vtry_client_setting_restart_lang));
    }
}

double GeneralTab::RunningScaleFactor()
{
    const double factor = DpiInfo::EnvironmentScaleFactor();
    return factor > 0.0 ? factor : 1.0;
}

void GeneralTab::SlotConfirmZoomRestart()
{
    double selected = m_zoom->currentData().toDouble();
    // The default entry stands for the platform's own factor, so that is what gets compared.
    // Picking 200% while running at 1 asks for a restart; picking the default with a platform
    // factor of 1 does not.
    if (selected == 0) {
        DpiInfo *dpi = DpiInfo::GetInstance();
        selected = dpi ? dpi->GetPlatformScaleFactor() : 1;
    }
    if (!qFuzzyCompare(selected, RunningScaleFactor())) {
        ShowRestartMsgBox(StrTable::LoadStr(StrTable::vtry_client_setting_restart_zoom));
    }
}

void GeneralTab::ShowRestartMsgBox(const QString &text)
{
    auto *box = new BorvDialogMsgBox(m_dialog ? static_cast<QWidget *>(m_dialog) : this, text, MSG_BTNS_YES_NO,
                                     ICON_TYPE_QUESTION);
    connect(box, &BorvDialogMsgBox::SigYesClicked, this, &GeneralTab::SigRestartRequested);
    box->raise();
    // The call does not wait for an answer, so the calling lambda goes on to the save while the
    // box is open.
    box->show();
}

void GeneralTab::SlotSetAutoLoginEnabled(bool blEnabled, bool blSaveSettings)
{
    m_autoLogin->setEnabled(blEnabled);
    if (!blEnabled) {
        // Blocked so that clearing the box does not add a save of its own to the one below.
        // Enabling it again does not bring the check back.
        const QSignalBlocker blocker(m_autoLogin);
        m_autoLogin->setChecked(false);
    }
    if (blSaveSettings) {
        emit SigSettingsChanged();
    }
}
