#pragma once
// The device picker of the home-mode profile: a multi-select field whose stored list may be the
// single value -1, every device of the server (also those added later). A stored -1 checks every
// device entry when it is set and after Revert. What goes back to the server keeps the -1 while
// the stored value was -1 and every device entry is still checked, so that a save of the profile
// does not pin "every device" to today's ids; otherwise it is the checked devices' ids. Hidden
// entries count as checked too.
//
// The devices come either as entries added one by one (MenuAddMode) or as one list (SetDevices):
// a list's entries are made only when the user first opens the field (or GetEntryMenu asks for
// them); until then the field keeps the checked and the committed ids itself, so that a server
// of ten thousand cameras costs the page that shows the field nothing per camera. The field's
// own readers (SetMode, GetSavedModesStr, GetCheckedIds, GetDeviceCount and the revertable
// calls) answer alike either way. GUI thread only.

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include "widget/input/BorvMultiSelectField.h"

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
    // Whether the devices given are still waiting for their entries.
    bool IsEntryListPending() const { return m_pending; }
    // The menu with every device's entry made.
    BorvMultiSelectMenu *GetEntryMenu();

    void Revert() override;
    void Reset() override;
    bool IsDirty() override;
    void CommitChange() override;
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

public slots:
    void SlotUpdateMultiSelectText() override;

protected:
    // The entries are made before the list opens.
    void nextCheckState() override;

private:
    void MakeEntries();
    // The ids of the devices that are in ids, in the devices' order.
    QList<int> DevicesAmong(const QSet<int> &ids) const;

    // The last list set was exactly -1 (committing turns the menu's own origin into the ids).
    bool m_storedAll = false;
    // While pending: the devices, the checked ids and the committed list (as set, unread).
    bool m_pending = false;
    QVector<Device> m_devices;
    QSet<int> m_checked;
    QList<int> m_origin;
};
