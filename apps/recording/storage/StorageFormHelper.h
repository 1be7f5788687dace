#pragma once
// Links the advanced form of a wizard or editor to the information form of the same window:
// whether the volume chosen there has the copy-on-write features of Btrfs. GUI thread only.

#include <QObject>
#include <QPointer>

class RecStorageController;
class StorageInfoForm;

class StorageFormHelper : public QObject
{
    Q_OBJECT
public:
    StorageFormHelper(QObject *parent, RecStorageController *controller);

    void SetInfoForm(StorageInfoForm *form) { m_infoForm = form; }
    StorageInfoForm *GetInfoForm() const { return m_infoForm; }
    RecStorageController *GetController() const { return m_controller; }
    // False without an information form; else whether its volume is a Btrfs volume.
    bool IsCowSupported() const;

private:
    QPointer<RecStorageController> m_controller;
    QPointer<StorageInfoForm> m_infoForm;
};
