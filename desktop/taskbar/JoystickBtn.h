#pragma once
// Shows that a joystick is plugged in. It keeps the product names of the plugged joysticks;
// each plug and unplug of a known model is announced in the notification centre (while signed
// in) and written to the server's log. Checked opens the setting window of the only joystick,
// or the joystick menu when several are plugged. GUI thread only.

#include <QSet>
#include <QSharedPointer>

#include "desktop/taskbar/TaskbarBaseBtn.h"

#include <json/json.h>

class Destructible;

class JoystickBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    // Log types of the server's log for a plugged and an unplugged joystick.
    static constexpr int kLogPlugged = 0x133000B7;
    static constexpr int kLogUnplugged = 0x133000B8;

    explicit JoystickBtn(QWidget *parent);

    QSet<QString> GetProductNames() const { return m_products; }

public slots:
    void SlotClicked(bool checked) override;
    void SlotUnChecked();
    void SlotUpdateJoystickList(bool blPlugged, QString trProductName);
    void UpdateTaskQueueMsg(bool blPlugged, QString strProductName);

private:
    void OnLogReply(bool ok, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

    QSet<QString> m_products;
};
