#pragma once
// What every page of the client settings dialog offers: fill its fields from the settings, copy
// its fields into settings, set its texts; SigSettingsChanged whenever a field changed in a way
// that is to be saved. GUI thread only.

#include <QWidget>

class ClientSettings;

class ClientSettingsTab : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void SetSettingsToFields(const ClientSettings &settings) = 0;
    virtual void GetSettingsFromFields(ClientSettings &settings) = 0;
    virtual void RetranslateUi() = 0;

signals:
    void SigSettingsChanged();
};
