#pragma once
// The folder chooser "Select Folder": the folder tree of one server (folders only), "Refresh"
// and "Create Folder", Cancel and OK. The share list is asked for as soon as the chooser exists;
// while a listing runs the two buttons are disabled and the status reads "Loading...". OK hands
// the selected folder's path and real path to the opener (two empty strings with nothing
// selected) and closes. A folder created through the new-folder dialog ends up selected under
// its listed parent. Deleted when closed. GUI thread only.

#include <QPointer>

#include "widget/folder/DirData.h"
#include "widget/window/BorvWindow.h"

class BorvButton;
class BorvButtonBar;
class BorvDirView;
class BorvNewDirDialog;

class BorvDirDialog : public BorvWindow
{
    Q_OBJECT
public:
    explicit BorvDirDialog(int serverId);

    BorvDirView *GetDirView() const { return m_dirView; }
    BorvButton *GetRefreshButton() const { return m_refresh; }
    BorvButton *GetCreateButton() const { return m_create; }
    BorvNewDirDialog *GetNewDirDialog() const { return m_newDirDialog; }

signals:
    void SigDirSelected(QString strDirPath, QString strDirRealPath);

public slots:
    void SlotOk();
    void SlotNewDir();
    void SlotDirAdded(QList<DirData> DirList);
    void SlotDirAddFailed(QString strErrorMsg);
    void SlotBeforeList();
    void SlotListed();

private:
    void InitUi();
    void SetupBottomBar();
    void InitButtonBar();
    void InitContent();

    int m_serverId = 0;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_refresh = nullptr;
    BorvButton *m_create = nullptr;
    BorvDirView *m_dirView = nullptr;
    QPointer<BorvNewDirDialog> m_newDirDialog;
};
