#include "UpdateSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "desktop/AboutWindow.h"
#include "desktop/taskbar/VtrycSettingMenu.h"
#include "desktop/update/CheckUpdateController.h"
#include "desktop/update/CheckUpdateDialog.h"
#include "desktop/update/QueryingState.h"
#include "desktop/update/UpdateSettings.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "desktop/update/UpdateVtrycDownloadPage.h"
#include "desktop/update/UpdateVtrycSelectDownloadPathPage.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "widget/button/BorvBaseButton.h"

namespace UpdateSectionFile {
QLabel *Picture(const QPixmap &pixmap, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setToolTip(caption);
    return label;
}

QWidget *Captioned(QWidget *picture, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(caption, box));
    column->addWidget(picture);
    column->addStretch();
    return box;
}

QPixmap MenuPicture(QWidget *anchor, bool dot)
{
    VtrycSettingMenu menu(anchor, nullptr);
    menu.SetHasUpdateNotification(dot);
    menu.setAttribute(Qt::WA_DontShowOnScreen);
    menu.show();
    return menu.grab();
}

QPixmap CheckPicture(int state)
{
    auto *dialog = new CheckUpdateDialog(nullptr);
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->show();
    CheckUpdateController *controller = dialog->GetController();
    static_cast<QueryingState *>(controller->GetState(CheckUpdateController::STATE_QUERYING))->GetQueryTimer()->stop();
    controller->SetField(QStringLiteral("FieldInstallerVersion"), QStringLiteral("9.9.9-99999"));
    controller->SetField(QString::fromLatin1(CheckUpdateController::kFieldQueryFailedMsg),
                         QStringLiteral("Connection failed. Please check your Internet connection."));
    controller->ChangeState(CheckUpdateController::PageState(state));
    const QPixmap shot = dialog->grab();
    delete dialog;
    return shot;
}

UpdateQuerier::InstallerInfo Offer()
{
    UpdateQuerier::InstallerInfo info;
    info.version = QStringLiteral("9.9.9-99999");
    info.name = QStringLiteral("vantory-client.deb");
    // Nothing listens there: the picture is taken before any answer.
    info.url = QStringLiteral("https://127.0.0.1:9/files/vantory-client.deb");
    info.checksum = QStringLiteral("00000000000000000000000000000000");
    return info;
}

QList<QPixmap> WizardPictures(const QString &folder)
{
    QList<QPixmap> shots;
    auto grab = [](QDialog *dialog) { return dialog->grab(); };
    auto *ask = new UpdateVntClientDialog(nullptr, UpdateQuerier::InstallerInfo(), false);
    ask->setAttribute(Qt::WA_DontShowOnScreen);
    ask->show();
    shots << grab(ask);
    delete ask;

    auto *portable = new UpdateVntClientDialog(nullptr, Offer(), true);
    portable->setAttribute(Qt::WA_DontShowOnScreen);
    portable->show();
    UpdateVtrycWizard *wizard = portable->GetWizard();
    auto *pathPage = static_cast<UpdateVtrycSelectDownloadPathPage *>(wizard->CurrentPage());
    pathPage->SlotUpdateLocatText(folder);
    shots << grab(portable);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    auto *download = static_cast<UpdateVtrycDownloadPage *>(wizard->CurrentPage());
    download->SlotUpdateDownloadProgress(450000, 1000000);
    shots << grab(portable);
    download->SlotShowDownloadFinished();
    shots << grab(portable);
    delete portable;
    return shots;
}
}  // namespace UpdateSectionFile

QWidget *DesktopGalleryUpdate::UpdatePage(QWidget *parent)
{
    using namespace UpdateSectionFile;
    // No update service: a query the pages might start fails at once.
    UpdateSettings::SetServerUrl(QString());
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("GalleryPage"));
    page->setStyleSheet(QStringLiteral("QWidget#GalleryPage { background: #F2F4F5; }"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 8, 16, 16);

    auto *anchor = new QPushButton(page);
    anchor->hide();
    grid->addWidget(Captioned(Picture(MenuPicture(anchor, false), QString(), page), QStringLiteral("User menu"), page), 0, 0);
    grid->addWidget(Captioned(Picture(MenuPicture(anchor, true), QString(), page),
                              QStringLiteral("User menu, new version"), page),
                    0, 1);
    const QStringList checkCaptions{QStringLiteral("Check: querying"), QStringLiteral("Check: new version"),
                                    QStringLiteral("Check: up to date"), QStringLiteral("Check: failed")};
    for (int state = 0; state < 4; ++state) {
        grid->addWidget(Captioned(Picture(CheckPicture(state), QString(), page), checkCaptions[state], page),
                        1 + state / 2, state % 2);
    }
    QTemporaryDir folder;
    const QList<QPixmap> wizard = WizardPictures(folder.path());
    const QStringList wizardCaptions{QStringLiteral("Wizard: kind"), QStringLiteral("Wizard: folder"),
                                     QStringLiteral("Wizard: downloading"), QStringLiteral("Wizard: downloaded")};
    for (int i = 0; i < wizard.size(); ++i) {
        grid->addWidget(Captioned(Picture(wizard[i], QString(), page), wizardCaptions[i], page), 3 + i / 2, i % 2);
    }
    // The About window shows itself: taken as drawn, then closed.
    auto *about = new AboutWindow(nullptr);
    grid->addWidget(Captioned(Picture(about->grab(), QString(), page), QStringLiteral("About"), page), 5, 0);
    delete about;
    return page;
}
