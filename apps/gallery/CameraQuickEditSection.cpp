// Gallery section "Camera quick editor": the add wizard's quick editor's device page for a model
// of the database (filled by the editor's own command batches from the simulator's model
// database, see CameraSimPreload) and for an ONVIF camera (the "Load Capability" row shown, no
// account suggested), and for a user-defined source (its source type and path rows).

#include <QGridLayout>

#include "CameraSimPreload.h"
#include "GallerySection.h"
#include "apps/camera/editor/QuickCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace CameraQuickEditSectionFile {

bool Choose(AbstractCameraEdit *editor, CAMERA_EDITOR_IDX index, const QString &key)
{
    auto *box = qobject_cast<BorvComboBox *>(editor->GetEditor(index, {}));
    const int at = box ? box->findData(key) : -1;
    if (at < 0)
        return false;
    box->setCurrentIndex(at);
    return true;
}

// A quick editor (hidden) whose device page goes into the cell, its brand and model chosen.
DeviceEdit *QuickPage(QWidget *parent, const QString &vendor, const QString &model, const QString &ip)
{
    auto *editor = new QuickCameraEdit();
    editor->setParent(parent, Qt::Window);
    editor->hide();
    DeviceEdit *page = editor->GetDeviceEdit();
    page->setParent(parent);
    editor->SetCrvId(0);
    editor->Refresh();
    Choose(editor, EDITOR_IDX_BRAND, vendor);
    if (!model.isEmpty())
        Choose(editor, EDITOR_IDX_MODEL, model);
    if (auto *address = qobject_cast<BorvLineEdit *>(editor->GetEditor(EDITOR_IDX_IP, {})))
        address->setText(ip);
    page->setFixedSize(720, 420);
    return page;
}

QWidget *QuickEditPages(QWidget *parent)
{
    CameraSimPreload::Load();

    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    grid->addWidget(
        QuickPage(root, QStringLiteral("Korvix"), QStringLiteral("KX-210"), QStringLiteral("10.0.0.31")), 0,
        0);
    grid->addWidget(QuickPage(root, QStringLiteral("ONVIF"), QString(), QStringLiteral("10.0.0.77")), 0, 1);
    grid->addWidget(QuickPage(root, QStringLiteral("User"), QString(), QString()), 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return root;
}

}  // namespace CameraQuickEditSectionFile

static const GallerySection kCameraQuickEdit(QStringLiteral("Camera quick editor"),
                                             &CameraQuickEditSectionFile::QuickEditPages);
