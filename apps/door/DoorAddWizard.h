#pragma once
// The frame of the door-access app's add wizards (DoorAccessRuleWizard, DoorCardholderWizard):
// its fixed size (or the desktop's, when smaller), its title, start page 0, deleted when closed.
// The subclass's DoFinish builds the record and hands it to SendNew, which masks the wizard with
// "Saving..." and sends it once ("BORV.Vantory.AxisAcsCtrler" v1, the window's server); a
// Finish while it is on its way sends nothing. Success emits SigFinished and closes the wizard; a
// refusal goes to the subclass's ShowRefusal and keeps the wizard open on its page with every
// input (Finish sends the whole record again). Also makes the four steps of an access rule
// (information, door, recurrence, one time) for the wizards that build one. GUI thread only.

#include <json/json.h>

#include <QPointer>
#include <QSharedPointer>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"


class Destructible;

class DoorAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    bool IsSaving() const { return m_saving; }
    BorvMsgWidget *GetMessageBox() const { return m_box.data(); }

signals:
    void SigFinished();

protected:
    DoorAddWizard(int width, int height, int titleId);

    void SendNew(const char *method, const Json::Value &params);
    virtual void ShowRefusal(const Json::Value &data) = 0;
    void ShowBox(const QString &text);
    // The step of the access rule's pages at id (from firstId on: information, door, recurrence,
    // one time; the last finishes).
    void CreateRulePage(int id, int firstId);

private:
    bool m_saving = false;
    QPointer<BorvMsgWidget> m_box;
};
