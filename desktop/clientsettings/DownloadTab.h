#pragma once
// The Download page: the download folder (read-only, changed through a folder chooser), "ask
// where to save each file" and "clear the download list after sign-out". GUI thread only.

#include "desktop/clientsettings/ClientSettingsTab.h"

class BorvCheckBox;
class BorvFileButton;
class BorvLineEdit;
class QLabel;

class DownloadTab : public ClientSettingsTab
{
    Q_OBJECT
public:
    explicit DownloadTab(QWidget *parent = nullptr);

    void SetSettingsToFields(const ClientSettings &settings) override;
    void GetSettingsFromFields(ClientSettings &settings) override;
    void RetranslateUi() override;

    BorvLineEdit *GetLocationEdit() const { return m_location; }
    BorvFileButton *GetChangeButton() const { return m_change; }
    BorvCheckBox *GetAskBox() const { return m_ask; }
    BorvCheckBox *GetClearBox() const { return m_clear; }

public slots:
    void SlotUpdateLocatText(QString path);

private:
    QLabel *m_label = nullptr;
    BorvLineEdit *m_location = nullptr;
    BorvFileButton *m_change = nullptr;
    BorvCheckBox *m_ask = nullptr;
    BorvCheckBox *m_clear = nullptr;
};
