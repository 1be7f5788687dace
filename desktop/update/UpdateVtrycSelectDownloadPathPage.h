#pragma once
// The update wizard's folder page (portable client): a read-only field with the folder, the
// Downloads folder (else the Desktop) on entry, and a button choosing another one. Next stores
// the folder for the download page. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvFileButton;
class BorvLineEdit;

class UpdateVtrycSelectDownloadPathPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit UpdateVtrycSelectDownloadPathPage(QWidget *parent = nullptr);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    QString GetLocation() const;
    BorvFileButton *GetFolderButton() const { return m_button; }
    // Downloads, else the Desktop, with native separators.
    static QString DefaultFolder();

public slots:
    void SlotUpdateLocatText(QString strLocation);

private:
    BorvLineEdit *m_edit = nullptr;
    BorvFileButton *m_button = nullptr;
};
