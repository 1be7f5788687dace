#pragma once
// Stand-in: the live view's alert side panel, least form. Replaced by the alert panel of
// "Live view: outputs, alerts, analytics, joystick" (alert list, history, expand and collapse);
// until then it is an empty column that keeps the layout it was last given and whether it is
// expanded. GUI thread only.

#include <QWidget>

#include <json/json.h>

class AlertPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AlertPanel(QWidget *parent = nullptr) : QWidget(parent) {}

    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsExpanded() const { return m_expanded; }
    void ClearAlertList() {}
    void RetranslateUi() {}
    const Json::Value &GetLayoutConf() const { return m_layout; }

signals:
    void SigToggleExpand();

public slots:
    void SlotUpdateLayoutConf(const Json::Value &layout) { m_layout = layout; }
    void SlotAlertChanged(bool) {}

private:
    bool m_expanded = false;
    Json::Value m_layout;
};
