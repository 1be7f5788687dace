// Gallery section "Folders and command": the folder chooser with a share tree, the new-folder
// dialog refusing a reserved name, and the external device command window.

#include <QGridLayout>
#include <QStandardItemModel>

#include "GallerySection.h"
#include "store/GlobalStore.h"
#include "widget/folder/BorvDirDialog.h"
#include "widget/folder/BorvDirView.h"
#include "widget/folder/BorvNewDirDialog.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/window/BorvExtDevCmdWin.h"

namespace FoldersCommandSectionFile {

// Turns a dialog, normally a window of its own, into a plain child of the page. Reparenting leaves
// a widget hidden, so show() has to come last.
QWidget *Embed(QWidget *window, QWidget *page)
{
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

// Derives all names from the share path: "/video/cam1" gives the name "cam1" and the real path
// "/volume1/video/cam1". The path must start with a slash and not end with one, or the name comes
// out empty.
DirData Dir(const QString &path)
{
    DirData dir;
    dir.name = path.section(QLatin1Char('/'), -1);
    dir.path = path;
    dir.realPath = QStringLiteral("/volume1") + path;
    return dir;
}

QWidget *FoldersCommandPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(24);
    auto *chooser = new BorvDirDialog(0);
    BorvDirView *view = chooser->GetDirView();
    // The shares come first, so that /video is already listed when its subfolders are delivered
    // for it.
    view->SlotUpdateShareDirList({Dir(QStringLiteral("/video")), Dir(QStringLiteral("/archive"))});
    view->SlotUpdateDirList(QStringLiteral("/video"),
                            {Dir(QStringLiteral("/video/cam1")), Dir(QStringLiteral("/video/cam2")),
                             Dir(QStringLiteral("/video/exports with a rather long folder name"))},
                            QStringLiteral("/video/cam2"));
    chooser->SlotListed();
    grid->addWidget(Embed(chooser, page), 0, 0);
    auto *create = new BorvNewDirDialog(0);
    create->GetNameField()->setText(QStringLiteral("._hidden"));
    // The message comes from the dialog's own name check, so the page shows the real wording for
    // this name rather than a copy of it.
    create->GetNameField()->SetStatus(false, BorvNewDirDialog::CheckFolderName(QStringLiteral("._hidden")), false);
    grid->addWidget(Embed(create, page), 0, 1);
    auto *command = new BorvExtDevCmdWin(3);
    // The window and the command text are given the same number, 3, and have to stay in step.
    command->GetTextArea()->setText(
        BorvExtDevCmdWin::BuildCommand(QStringLiteral("https"), QStringLiteral("192.168.1.20:5001"), 3));
    grid->addWidget(Embed(command, page), 1, 0, 1, 2);
    return page;
}

}  // namespace FoldersCommandSectionFile

static const GallerySection kFoldersCommand(QStringLiteral("Folders and command"),
                                            &FoldersCommandSectionFile::FoldersCommandPage);
