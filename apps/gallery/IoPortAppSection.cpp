// The apps gallery's I/O port app: the window of a camera with inputs only, outputs only and both,
// each as its camera record's reply would build it (no server: the camera editor's I/O pages stay
// without data), and one that tried to save with nothing changed.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "GallerySection.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "widget/tab/BorvTabWidget.h"

namespace IoPortAppSectionFile {

CamDigitalIoApp *Window(QWidget *page, QGridLayout *grid, int row, int column, const QString &label,
                        int inputs, int outputs, DEVICE_IO_TAB tab)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    auto *window = new CamDigitalIoApp(0, nullptr);
    window->setParent(cell);
    window->SetCamData(QStringLiteral("Lobby"), 1, tab);
    auto *model = new QStandardItemModel(window);
    auto *item = new QStandardItem;
    item->setData(inputs, CAM_ROLE_DI_NUM);
    item->setData(outputs, CAM_ROLE_DO_NUM);
    model->appendRow(item);
    window->UpdateTab(item->index());
    layout->addWidget(window);
    grid->addWidget(cell, row, column);
    window->setVisible(true);
    return window;
}

QWidget *IoPortPages(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    Window(page, grid, 0, 0, QStringLiteral("Two inputs, no outputs"), 2, 0, DEVICE_IO_TAB_FIRST);
    Window(page, grid, 0, 1, QStringLiteral("One output, no inputs"), 0, 1, DEVICE_IO_TAB_FIRST);
    Window(page, grid, 1, 0, QStringLiteral("Both, opened on the outputs"), 2, 2, DEVICE_IO_TAB_DO);
    CamDigitalIoApp *saved = Window(page, grid, 1, 1, QStringLiteral("Both, Save with nothing changed"), 4, 1,
                                    DEVICE_IO_TAB_FIRST);
    QTimer::singleShot(0, saved, [saved] { saved->SlotSave(); });
    return page;
}

}  // namespace IoPortAppSectionFile

static const GallerySection kIoPortPages(QStringLiteral("I/O port app"), &IoPortAppSectionFile::IoPortPages);
