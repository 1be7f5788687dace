#pragma once
// The window that mounts an encrypted recording folder: with the typed encryption key, or with
// an imported key file. OK hands the work to the controller (DoDecrypt or DoDecryptByFile) and
// masks the window ("Processing. Please wait...") until it answers: SigDecryptDone closes the
// window, SigDecryptFailed unmasks it (the controller shows why). An illegal key is refused with
// the invalid-settings status; without a chosen key file OK does nothing. The key is shown only
// as password dots and never logged. Deleted when closed. GUI thread only.

#include <QPointer>
#include <QString>

#include "widget/window/BorvWindow.h"

class BorvFileButton;
class BorvLineEdit;
class BorvRadioButton;
class RecStorageController;

class RecStorageEncMntWin : public BorvWindow
{
    Q_OBJECT
public:
    RecStorageEncMntWin(QString name, int crvId, RecStorageController *controller);

    BorvRadioButton *GetKeyRadio() const { return m_keyRadio; }
    BorvRadioButton *GetFileRadio() const { return m_fileRadio; }
    BorvLineEdit *GetKeyEdit() const { return m_key; }
    BorvLineEdit *GetFileNameEdit() const { return m_fileName; }
    BorvFileButton *GetBrowseButton() const { return m_browse; }
    QString GetKeyFilePath() const { return m_keyFilePath; }

public slots:
    void SlotDecrypt();
    void SlotFileSelected(QString strFilePath);
    void SlotDecryptFailed();

private:
    void SetDefStatus();
    void SlotKeyToggled(bool checked);

    QString m_name;
    int m_crvId;
    QPointer<RecStorageController> m_controller;
    QString m_keyFilePath;
    BorvRadioButton *m_keyRadio = nullptr;
    BorvRadioButton *m_fileRadio = nullptr;
    BorvLineEdit *m_key = nullptr;
    BorvLineEdit *m_fileName = nullptr;
    BorvFileButton *m_browse = nullptr;
};
