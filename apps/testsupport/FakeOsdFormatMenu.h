#pragma once
// FAKE until the Optimization tab's OsdFormatMenu lands (it then takes editor 167 and this goes):
// the on-screen text format menu as the on-screen text commands see it, through OsdFormatMenuIf,
// the four OSD_FORMAT_TYPE entries as checkable actions behind a trigger button, their state open
// to tests. GUI thread only.

#include <QHash>
#include <QWidget>

#include "apps/camera/OsdFormatMenuIf.h"

class BorvTriggerButton;
class QAction;
class QMenu;

class FakeOsdFormatMenu : public QWidget, public OsdFormatMenuIf
{
    Q_OBJECT
    Q_INTERFACES(OsdFormatMenuIf)
public:
    explicit FakeOsdFormatMenu(QWidget *parent = nullptr);

    void Import(int saved, OSD_FORMAT_TYPE defaultType) override;
    void ResetTypes(OSD_FORMAT_TYPE type) override;
    void HideAllType() override;
    void ShowType(OSD_FORMAT_TYPE type) override;
    QWidget *GetTriggerButton() const override;

    bool IsTypeChecked(OSD_FORMAT_TYPE type) const;
    bool IsTypeShown(OSD_FORMAT_TYPE type) const;

private:
    void UpdateButtonText();

    BorvTriggerButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    QHash<int, QAction *> m_actions;
};
