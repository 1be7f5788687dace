#pragma once
// The device picker of the home-mode profile: a multi-select field whose stored list may be the
// single value -1, every device of the server (also those added later). A stored -1 checks every
// device entry when it is set and after Revert. What goes back to the server keeps the -1 while
// the stored value was -1 and every device entry is still checked, so that a save of the profile
// does not pin "every device" to today's ids; otherwise it is the checked devices' ids. Hidden
// entries count as checked too.
//
// The devices come either as entries added one by one (MenuAddMode) or as one list (SetDevices):
// a list becomes the menu's rows (a BorvMultiSelectModel drawn by one view, each row only as it
// comes into sight), so that a server of ten thousand cameras costs neither the page that shows
// the field nor the first opening of its list a widget per camera. The field's and the menu's
// readers answer alike either way. GUI thread only.

#include <QList>
#include <QString>
#include <QVector>

#include "widget/input/BorvMultiSelectField.h"

class BorvMultiSelectModel;

class HomeModeMultiSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    static constexpr int kAllDevices = -1;

    struct Device
    {
        int id = 0;
        QString name;
    };

    explicit HomeModeMultiSelectField(QWidget *parent);

    // The devices in their order, given once after the all and none entries and before Setup;
    // every one checked, as entries added are.
    void SetDevices(const QVector<Device> &devices);
    // The devices' rows when given as a list, else null.
    BorvMultiSelectModel *GetDeviceModel() const { return m_model; }

    void Revert() override;
    void SetMode(const QString &modes) override;
    void SetMode(QList<int> modes) override;
    // Every device entry checked when the stored list is exactly -1.
    void CheckAllMode();
    // The checked devices' ids in the devices' order.
    QList<int> GetCheckedIds() const;
    int GetDeviceCount() const;
    // The value to save: "-1" for a stored -1 with every device still checked, else the checked
    // devices' ids joined by "," (empty for none).
    QString GetSavedModesStr() const;

private:
    // The last list set was exactly -1 (committing turns the menu's own origin into the ids).
    bool m_storedAll = false;
    BorvMultiSelectModel *m_model = nullptr;
};
