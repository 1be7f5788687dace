#pragma once
// The window that exports the key file of an encrypted recording folder: OK checks the typed
// key (the encryption key rule) and hands it to the controller (VerifyKey), masked ("Processing.
// Please wait...") until it answers: SigExportKeyDone closes the window (the download manager
// asks where the key file goes), SigExportKeyFailed unmasks it and shows the reason for 5 s.
// The key is shown only as password dots and never logged. Deleted when closed. GUI thread only.

#include <QPointer>
#include <QString>

#include "widget/window/BorvWindow.h"

class BorvLineEdit;
class RecStorageController;

class RecStorageExportKeyWin : public BorvWindow
{
    Q_OBJECT
public:
    RecStorageExportKeyWin(QString name, int crvId, RecStorageController *controller);

    BorvLineEdit *GetKeyEdit() const { return m_key; }

public slots:
    void SlotExportKey();
    void SlotExportKeyFailed(const QString &strMsg);

private:
    QString m_name;
    int m_crvId;
    QPointer<RecStorageController> m_controller;
    BorvLineEdit *m_key = nullptr;
};
