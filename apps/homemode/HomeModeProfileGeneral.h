#pragma once
// The "General" tab of the home-mode profile: which parts of the profile the server applies
// while home mode is on (recording, notification, stream profile and action rules, a switch
// each) and the cameras and I/O modules the profile applies to. It reads the home-mode store
// and saves with "SaveProfileGeneral": at least one switch must be on (else a box says so and
// nothing is sent); nothing changed says so; a success reloads the store, whose update says
// "Setting applied."; a refusal says why in the status line and keeps the edits. A device list
// stored as -1 (every device) goes back as -1 while every device is still checked. Without the
// right to edit home-mode settings everything is disabled. GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"

namespace Json {
class Value;
}
class BorvBottomBar;
class BorvCheckBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvWrapLabel;
class Destructible;
class HomeModeMultiSelectField;

class HomeModeProfileGeneral : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    explicit HomeModeProfileGeneral(QWidget *parent);
    ~HomeModeProfileGeneral() override;

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    void RetranslateUi();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    void Save() override;

    // For tests and the gallery: the switches in the order recording, notification, stream
    // profile, action rule.
    QList<BorvCheckBox *> GetSwitches() const { return m_switches; }
    HomeModeMultiSelectField *GetCameras() const { return m_cameras; }
    HomeModeMultiSelectField *GetIoModules() const { return m_ioModules; }
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotUpdateUi(int CrvId);

private:
    void InitUi();
    void UpdateAppliedDevSelectField();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    QList<BorvRevertable *> Members() const;

    BorvBottomBar *m_bar = nullptr;
    bool m_saving = false;
    int m_saveReqId = 0;
    QList<BorvCheckBox *> m_switches;
    HomeModeMultiSelectField *m_cameras = nullptr;
    HomeModeMultiSelectField *m_ioModules = nullptr;
    BorvFieldSet *m_settingsSet = nullptr;
    BorvFieldSet *m_devicesSet = nullptr;
    BorvWrapLabel *m_intro = nullptr;
    BorvWrapLabel *m_devicesInfo = nullptr;
    BorvElideLabel *m_camerasCaption = nullptr;
    BorvElideLabel *m_ioCaption = nullptr;
};
