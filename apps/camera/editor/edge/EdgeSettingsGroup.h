#pragma once
// The save group of the camera editor's "Edge recording" left tab: dirty state and revert go to
// the tab's two pages (EdgeStorageEdit and EdgeRetrieveEdit, through the tab widget), and Save
// sends both pages in one "BORV.Vantory.Camera" "Save" v9 to the host: "id" and the pages'
// state keys as members of the same names (booleans, integers, texts; edgeStgRetrieve the method
// code, 2 for none; a missing key as its empty value). A page never shown is built first, so its
// filled values go out. The window is masked with "Saving..." until the reply: a success makes the
// two pages' states their new originals and shows "Setting applied." for 5000 ms; a failure shows
// the server's error text as a warning and leaves the pages dirty. The request carries no
// camera account. GUI thread only.

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <json/forwards.h>

#include "apps/camera/editor/CamEditLeftTabGroup.h"
#include "widget/mixin/BorvSavable.h"

class BorvTabWidget;
class Destructible;
class FullCameraEdit;

class EdgeSettingsGroup : public QObject, public CamEditLeftTabGroup
{
    Q_OBJECT
public:
    explicit EdgeSettingsGroup(FullCameraEdit *window);

    bool IsDirty() override;
    void Revert() override;
    void Save() override;
    int GetReqId() const { return m_reqId; }

    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    // The edge members of the save from the two pages' exported states.
    static void LoadEdgeSaveParams(Json::Value &params, const QHash<QString, QVariant> &storage,
                                   const QHash<QString, QVariant> &retrieve);

signals:
    void SigSetStatusWidget(int state, QString text, int mask, int time);

private:
    FullCameraEdit *m_window;
    int m_reqId = 0;
};
