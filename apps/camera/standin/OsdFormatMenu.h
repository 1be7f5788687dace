#pragma once
// STAND-IN: the on-screen text format choice of the general optimization page (editor 167), a
// check-box menu of the four OSD_FORMAT_TYPE entries behind a trigger button, with the members
// the on-screen text commands use. The Optimization tab's OsdFormatMenu replaces it with the
// same members. GUI thread only.

#include <QHash>
#include <QWidget>

#include "player/camera/CamCapUtils.h"

class BorvTriggerButton;
class QAction;
class QMenu;

class OsdFormatMenu : public QWidget
{
    Q_OBJECT
public:
    explicit OsdFormatMenu(QWidget *parent = nullptr);

    // Saved value 0: only the default checked. Else by the saved bits: text (4) by bit value 4,
    // date and time (3) by bit value 1 or 2, time (2) by bit value 2, date (1) by bit value 1.
    void Import(int saved, OSD_FORMAT_TYPE defaultType);
    // Checks the entry of the type and unchecks every other.
    void ResetTypes(OSD_FORMAT_TYPE type);
    void HideAllType();
    // A type outside 1 to 4 changes nothing.
    void ShowType(OSD_FORMAT_TYPE type);
    BorvTriggerButton *GetTriggerButton() const { return m_button; }

    bool IsTypeChecked(OSD_FORMAT_TYPE type) const;
    bool IsTypeShown(OSD_FORMAT_TYPE type) const;

private:
    void UpdateButtonText();

    BorvTriggerButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    QHash<int, QAction *> m_actions;
};
