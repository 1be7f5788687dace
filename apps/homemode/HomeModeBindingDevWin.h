#pragma once
// The mobile devices bound to home mode on one server (app type 52, "Bound Geofence Devices"):
// one row per element of the server's "geo_mobiles" in the server's order (name, operating
// system and app version, user; each text also its cell's tool tip), sorted without regard to
// letter case when a header is clicked; without a device "No items." stands in its place. Unbind removes the selected device and Unbind All every one
// ("BORV.Vantory.HomeMode.Mobile" "Unbind", "id_list" the id as text or "-1"), each after a
// question; a success reloads the home-mode store, whose update refills the table; a failure
// says why in a box and leaves the rows. Both buttons need rows and the right to change
// home-mode settings; Unbind a selected row too. Made by the window manager; reused per server
// through HomeModeUtils::GetBindingDevWin. GUI thread only.

#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "widget/window/BorvAppWindow.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvMultiSelectTable;
class Destructible;
class QStandardItemModel;

// One row of the table: the device's "mobile_id" and the three cells' texts.
struct HomeModeBoundDevice
{
    int mobileId = 0;
    QString name;
    QString information;  // the system's text, a blank, the app's version
    QString user;
};

class HomeModeBindingDevWin : public BorvAppWindow
{
    Q_OBJECT
public:
    // Column 0's role of the device's "mobile_id".
    static constexpr int kRoleMobileId = Qt::UserRole + 1;
    // More bound devices than any server keeps: the rest of a longer list is not shown.
    static constexpr int kMaxRows = 1000;
    // Longer texts of a device are cut to this many characters.
    static constexpr int kMaxTextChars = 256;

    // The rows of a home-mode record's "geo_mobiles" in its order: elements that are not
    // objects are skipped, a member of another type reads as its default.
    static QVector<HomeModeBoundDevice> ReadDevices(const Json::Value &info);

    HomeModeBindingDevWin(int crvId, ScreenBaseIf *screen);

    // The request's parameters: the id as decimal text, or "-1" for every device.
    static Json::Value UnbindParams(bool all, int mobileId);

    // For tests and the gallery.
    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    BorvButton *GetUnbindButton() const { return m_unbindBtn; }
    BorvButton *GetUnbindAllButton() const { return m_unbindAllBtn; }
    int GetUnbindReqId() const { return m_reqId; }

public slots:
    void RetranslateUi() override;
    void SlotConfirmUnbind();
    void SlotConfirmUnbindAll();
    void SlotUnbind();
    void SlotUnbindAll();
    void SlotUpdateBtnStatus();
    void SlotUpdateTable(int CrvId);

private:
    void InitUi();
    void InitSignal();
    void UpdateTable();
    void UnbindWebApi(bool all);
    void UnbindCallback(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    BorvButton *m_unbindBtn = nullptr;
    BorvButton *m_unbindAllBtn = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    int m_reqId = 0;
};
