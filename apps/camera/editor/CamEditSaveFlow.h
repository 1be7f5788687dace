#pragma once
// How the full camera editor saves (MODE_EDIT). The left tabs' pages are grouped by the saver
// that stores them: the Device, Recording, Live View, Intercom and Optimization tabs share the
// basic group (BasicTabGroup); Event Detection, I/O Port and Edge recording have one each (made
// with their tabs). Save stores the group of the current left tab, refusing while a page of a
// shown tab holds invalid input (that page shown, its first invalid field focused and named in
// the status line) and when nothing changed ("No change"); with a capability still to fetch
// (or changed ONVIF parameters) the save goes on once it is there. A successful basic save is
// followed by a reload that bypasses the cache and makes the saved values every page's baseline
// ("Setting applied." stays meanwhile). GUI thread only.

#include <QHash>
#include <QObject>

class BasicTabGroup;
class BorvRevertable;
class CamEditLeftTabGroup;
class FullCameraEdit;
class QWidget;
struct CamEditState;

class CamEditSaveFlow : public QObject
{
    Q_OBJECT
public:
    CamEditSaveFlow(FullCameraEdit *editor, CamEditState &state);

    // The saver groups of the left tabs and the group hash (after the tab tree).
    void InitGroups();
    BorvRevertable *GetGroupRevertable(QWidget *page);
    bool IsSameGroup(QWidget *first, QWidget *second);
    // The group of a left tab's page, or of a widget on it (the page's own tabs); null for none.
    CamEditLeftTabGroup *GetGroup(const QWidget *page) const;
    BasicTabGroup *GetBasicTabGroup() const { return m_basicGroup; }

public slots:
    void SlotSave();
    void SlotPerformSave();
    // The basic group's outcome: a success reloads the camera (its values the new baseline).
    void SlotSaved(bool blSaveSuccess, QString strErrorMsg);

private:
    // The first locked page of the current left tab, else of any offered one: its first invalid
    // field shown, focused and named in the status line; true when there was one.
    bool ShowLockedPage();
    void PostSave();

    FullCameraEdit *m_editor;
    CamEditState &m_state;
    BasicTabGroup *m_basicGroup = nullptr;
    QHash<QWidget *, CamEditLeftTabGroup *> m_groupHash;
};
