#pragma once
// Stand-in: the live view's alert window, least form. Replaced by the alert window of "Alerts:
// history, advanced settings, live-view alert window, central-management alert settings"
// (settings, history and advanced tabs). Until then it is a window titled "Alert Management"
// that holds the per-device alert settings page alone: the live view hands it every layout
// (SlotUpdateLayoutConf) and opens it from the Alerts box's "Management" (SlotOpen); the page
// loads when the window shows (again after a layout change while shown) and drops its data when
// the window hides; closing with unsaved changes asks first. It lives as long as the live view.
// GUI thread only.

#include <json/json.h>

#include <QPointer>

#include "widget/BorvBaseWindow.h"

class BorvAppWindow;
class LiveviewAlertSettingsWidget;

class LiveviewAlertWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    // parent: the live view app window the window opens for.
    explicit LiveviewAlertWidget(QWidget *parent = nullptr);

    void RetranslateUi();
    void SetLayoutData(const Json::Value &layout);
    LiveviewAlertSettingsWidget *GetSettingsPage() const { return m_settings; }

signals:
    void SigAlertSettingsChanged(const Json::Value &jsonCamList);

public slots:
    void SlotUpdateLayoutConf(const Json::Value &jsonLayoutConf);
    void SlotOpen();
    void SlotClose();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void LoadOnDemand();

    QPointer<BorvAppWindow> m_liveview;
    LiveviewAlertSettingsWidget *m_settings = nullptr;
    QString m_layoutName;
    bool m_loaded = false;
};
