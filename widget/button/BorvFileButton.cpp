/*
 * Opens a folder or a file dialog on click, by the mode given to the constructor, and emits
 * SigFileSelected with the choice; a cancelled dialog emits nothing. The folder dialog starts from
 * one path shared by all instances, the file dialog from the button's own m_filePath. A chosen
 * file moves the shared path to its folder, while a chosen folder leaves the shared path alone.
 */
#include "widget/button/BorvFileButton.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "core/JournalSender.h"

namespace BorvFileButtonImpl {

// Returned by reference, so callers change the shared path by assigning to the result.
QString &OpenPath()
{
    static QString path = QDir::homePath();
    return path;
}

QString RunDirDialog(QWidget *parent, const QString &startDir)
{
    return QFileDialog::getExistingDirectory(parent, QString(), startDir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

QString RunFileDialog(QWidget *parent, const QString &start, const QString &nameFilter)
{
    return QFileDialog::getOpenFileName(parent, QString(), start, nameFilter, nullptr,
                                        QFileDialog::Options());
}

// The folder itself when it exists, else its nearest existing parent: a dialog started in a
// missing folder (a download folder not made yet) cannot choose anything.
QString NearestExistingFolder(const QString &path)
{
    if (QFileInfo(path).isDir()) {
        return path;
    }
    // Absolute and cleaned, so the loop can climb by cutting path text: with only /home/a
    // existing, /home/a/x/y becomes /home/a/x and then /home/a.
    QString folder = QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).path();
        // A root is its own parent, so without this exit a path on a missing drive would loop
        // forever.
        if (up == folder) {
            return QDir::homePath();
        }
        folder = up;
    }
    return QDir::toNativeSeparators(folder);
}

BorvFileButton::DirDialogFunc &DirDialog()
{
    static BorvFileButton::DirDialogFunc func = RunDirDialog;
    return func;
}

BorvFileButton::FileDialogFunc &FileDialog()
{
    static BorvFileButton::FileDialogFunc func = RunFileDialog;
    return func;
}

}  // namespace BorvFileButtonImpl

BorvFileButton::BorvFileButton(QWidget *parent, bool noShadow, bool folderMode)
    : BorvShadowButton(parent, false)
{
    if (folderMode) {
        connect(this, &QPushButton::clicked, this, &BorvFileButton::SlotOpenQtDirDialog);
    } else {
        connect(this, &QPushButton::clicked, this, &BorvFileButton::SlotOpenQtFileDialog);
    }
    // The base constructor has already made the shadow, so it is taken off afterwards.
    if (noShadow) {
        RemoveButtonShadow();
    }
}

void BorvFileButton::SetFileDialogParam(int titleStrId, int noteStrId, QString filter)
{
    m_titleStrId = titleStrId;
    m_noteStrId = noteStrId;
    m_nameFilter = filter;
}

void BorvFileButton::SetFilesType(const QString &filter)
{
    m_nameFilter = filter;
}

void BorvFileButton::SetOpenPath(const QString &path)
{
    BorvFileButtonImpl::OpenPath() = path;
}

QString BorvFileButton::GetOpenPath()
{
    return BorvFileButtonImpl::OpenPath();
}

void BorvFileButton::RetranslateUI()
{
}

void BorvFileButton::SetDialogFunctions(DirDialogFunc dirDialog, FileDialogFunc fileDialog)
{
    // An empty function puts the real dialog back, so the slots can call the stored one without a
    // check; calling an empty std::function throws.
    BorvFileButtonImpl::DirDialog() = dirDialog ? dirDialog : BorvFileButtonImpl::RunDirDialog;
    BorvFileButtonImpl::FileDialog() = fileDialog ? fileDialog : BorvFileButtonImpl::RunFileDialog;
}

void BorvFileButton::SlotOpenQtDirDialog()
{
    // Being a reference, it stores the fallback to the home folder for the other buttons too.
    QString &openPath = BorvFileButtonImpl::OpenPath();
    if (openPath.isEmpty()) {
        openPath = QDir::homePath();
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "Open path is empty. Reset to default path [%s]",
                 openPath.toUtf8().constData());
    }
    const QString chosen = BorvFileButtonImpl::DirDialog()(this, BorvFileButtonImpl::NearestExistingFolder(openPath));
    if (chosen.isEmpty()) {
        return;
    }
    m_filePath = chosen;
    emit SigFileSelected(m_filePath);
}

void BorvFileButton::SlotOpenQtFileDialog()
{
    // The fallback is kept in m_filePath, so GetFilePath returns the home folder even after the
    // dialog is cancelled.
    if (m_filePath.isEmpty()) {
        m_filePath = QDir::homePath();
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "Open path is empty. Reset to default path [%s]",
                 m_filePath.toUtf8().constData());
    }
    const QString chosen = BorvFileButtonImpl::FileDialog()(this, m_filePath, m_nameFilter);
    if (chosen.isEmpty()) {
        return;
    }
    // Both paths are stored before the signal, so a connected slot reads the new values. Choosing
    // /home/a/b.txt makes /home/a the shared folder.
    m_filePath = chosen;
    BorvFileButtonImpl::OpenPath() = QFileInfo(chosen).path();
    emit SigFileSelected(m_filePath);
}
