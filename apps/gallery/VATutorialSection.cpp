// The apps gallery's video analytics start hint (the empty task list of a user who may add tasks)
// and the four pages of the analytics tutorial, each window shown in place at its own size.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "GallerySection.h"
#include "apps/videoanalytics/StartHintPanel.h"
#include "apps/videoanalytics/TutorialWizard/TutorialWizard.h"

namespace VATutorialSectionFile {

QWidget *VATutorialPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Start hint"), page), 0, 0);
    auto *frame = new QWidget(page);
    frame->setFixedSize(800, 360);
    frame->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    auto *frameColumn = new QVBoxLayout(frame);
    frameColumn->addWidget(new StartHintPanel(frame, StartHintPanel::HINT_APP_VIDEO_ANALYTICS), 1, Qt::AlignCenter);
    grid->addWidget(frame, 1, 0);
    for (int number = 1; number <= 4; ++number) {
        auto *wizard = new TutorialWizard(TutorialWizard::STYLE_VIDEO_ANALYTICS);
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        wizard->setParent(page);
        wizard->setWindowFlags(Qt::Widget);
        wizard->ShowPage(number);
        const int row = 2 + 2 * ((number - 1) / 2);
        const int column = (number - 1) % 2;
        grid->addWidget(new QLabel(QStringLiteral("Tutorial page %1").arg(number), page), row, column);
        grid->addWidget(wizard, row + 1, column);
        wizard->show();
    }
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace VATutorialSectionFile

static const GallerySection kVATutorial(QStringLiteral("Video analytics start hint and tutorial"),
                                        &VATutorialSectionFile::VATutorialPage);
