#pragma once
// The General page: the client's display name (saved 500 ms after the last legal keystroke and
// then reported to the server), UI language and zoom (both ask whether to restart when they
// differ from the running ones), "Remember password" (which alone enables "Log in
// automatically"), run at system startup and hiding the maker logo. GUI thread only.

#include <QList>
#include <QPair>
#include <QSize>
#include <QTimer>

#include "desktop/clientsettings/ClientSettingsTab.h"

class BorvCheckBox;
class BorvComboBox;
class BorvLangComboBox;
class BorvLineEdit;
class ClientSettingsDialog;
class QLabel;

class GeneralTab : public ClientSettingsTab
{
    Q_OBJECT
public:
    GeneralTab(QWidget *parent, ClientSettingsDialog *dialog);

    void SetSettingsToFields(const ClientSettings &settings) override;
    void GetSettingsFromFields(ClientSettings &settings) override;
    void RetranslateUi() override;

    // The zoom entries for a device-pixel ratio: (text, value); the first is the system default.
    // The least logical size a zoom must leave the client on its screen.
    static constexpr int kLeastWidth = 1280;
    static constexpr int kLeastHeight = 660;
    // Only zooms under which a screen of screenPixels (device pixels; invalid: not known) still
    // holds the client's least size are offered, besides the default.
    static QList<QPair<QString, int>> ZoomEntries(double dpr, const QSize &screenPixels = QSize());
    // The factor the client runs at: QT_SCALE_FACTOR when above 0, else 1.
    static double RunningScaleFactor();

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLangComboBox *GetLanguageBox() const { return m_language; }
    BorvComboBox *GetZoomBox() const { return m_zoom; }
    BorvCheckBox *GetRememberBox() const { return m_remember; }
    BorvCheckBox *GetAutoLoginBox() const { return m_autoLogin; }
    BorvCheckBox *GetStartupBox() const { return m_startup; }
    BorvCheckBox *GetHideLogoBox() const { return m_hideLogo; }
    QTimer *GetNameTimer() { return &m_nameTimer; }

signals:
    // The name was saved; the server is to learn it.
    void SigNameChanged();
    // The user agreed to restart the client.
    void SigRestartRequested();

public slots:
    void SlotStartUpdateNameTimer();
    void SlotUpdateName();
    void SlotConfirmLangRestart();
    void SlotConfirmZoomRestart();
    void SlotSetAutoLoginEnabled(bool blEnabled, bool blSaveSettings = true);

private:
    void InitCmbZoomItems();
    void ShowRestartMsgBox(const QString &text);

    ClientSettingsDialog *m_dialog;
    QTimer m_nameTimer;
    QLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_name = nullptr;
    QLabel *m_languageLabel = nullptr;
    BorvLangComboBox *m_language = nullptr;
    QLabel *m_zoomLabel = nullptr;
    BorvComboBox *m_zoom = nullptr;
    BorvCheckBox *m_remember = nullptr;
    BorvCheckBox *m_autoLogin = nullptr;
    BorvCheckBox *m_startup = nullptr;
    BorvCheckBox *m_hideLogo = nullptr;
};
