#pragma once
// A button that opens the system's file or folder dialog and reports the chosen path. A file
// choice also becomes the folder where every file button's folder dialog opens next.

#include <functional>

#include "widget/button/BorvShadowButton.h"

class BorvFileButton : public BorvShadowButton
{
    Q_OBJECT
public:
    BorvFileButton(QWidget *parent, bool noShadow, bool folderMode);

    void SetFileDialogParam(int titleStrId, int noteStrId, QString filter);
    void SetFilesType(const QString &filter);
    static void SetOpenPath(const QString &path);
    static QString GetOpenPath();
    void RetranslateUI();

    QString GetFilePath() const { return m_filePath; }
    QString GetNameFilter() const { return m_nameFilter; }

    // The dialogs the button opens; tests and scripted runs put their own in place.
    using DirDialogFunc = std::function<QString(QWidget *parent, const QString &startDir)>;
    using FileDialogFunc =
        std::function<QString(QWidget *parent, const QString &start, const QString &nameFilter)>;
    static void SetDialogFunctions(DirDialogFunc dirDialog, FileDialogFunc fileDialog);

signals:
    void SigFileSelected(QString strFilePath);
    void SigLoadingMask(bool blMask);
    void SigNoUsb();

public slots:
    void SlotOpenQtDirDialog();
    void SlotOpenQtFileDialog();

private:
    int m_noteStrId = 0;
    int m_titleStrId = 0;
    QString m_nameFilter;
    QString m_filePath;
};
