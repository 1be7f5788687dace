#pragma once
// The "Options" window of the client's local settings: General, Download, Proxy and GPU
// Acceleration. Every change is saved at once (a fresh settings object read from the store, the
// four pages' fields applied in order, written when it differs from the last saved state), and
// SigSettingsChanged tells the listeners; so the window has no OK or Cancel, and closing it
// keeps what was changed. Application-modal when opened before sign-in (from the login window),
// modeless afterwards; deleted when closed.
// The name change and the restart question reach the layers above through SigNameChanged and
// SigRestartRequested, which the main dialog connects. GUI thread only.

#include <QDialog>

#include "desktop/ClientSettings.h"

class BorvTabWidget;
class DownloadTab;
class GeneralTab;
class HwAccTab;
class ProxyTab;

class ClientSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ClientSettingsDialog(QWidget *parent);

    // Whether the running UI language keeps the normal window size.
    static bool IsNormalUi();
    static bool IsNormalUiLanguage(const QString &code);

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    GeneralTab *GetGeneralTab() const { return m_general; }
    DownloadTab *GetDownloadTab() const { return m_download; }
    ProxyTab *GetProxyTab() const { return m_proxy; }
    HwAccTab *GetHwAccTab() const { return m_hwAcc; }
    const ClientSettings &GetSavedSettings() const { return m_settings; }

signals:
    void SigSettingsChanged();
    void SigNameChanged();
    void SigRestartRequested();

public slots:
    void SlotSaveSettings();
    void RetranslateUi();

private:
    void InitUi();
    void LoadSettings();
    void InitSignals();

    ClientSettings m_settings;
    BorvTabWidget *m_tabs = nullptr;
    GeneralTab *m_general = nullptr;
    DownloadTab *m_download = nullptr;
    ProxyTab *m_proxy = nullptr;
    HwAccTab *m_hwAcc = nullptr;
};
