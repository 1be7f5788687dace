// Gallery section "Camera batch-add pages": the batch-add wizard's video, recording and schedule
// steps of a model of the simulator's database (Korvix KX-210, see CameraSimPreload), its
// capability handed to the editor as the wizard's model filter hands it, the fields filled by the
// editor's own capability and rule-engine batches. A small wizard of the gallery's own holds the
// three steps, so they show side by side without the search and verification before them (the
// whole wizard is the "Camera batch add" section).

#include <QGridLayout>

#include "CameraSimPreload.h"
#include "GallerySection.h"
#include "apps/camera/batch/CamRecordEditPage.h"
#include "apps/camera/batch/CamScheduleEditPage.h"
#include "apps/camera/batch/CamVideoEditPage.h"
#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "store/GlobalStore.h"
#include "widget/window/BorvWizard.h"

namespace CameraBatchAddPagesSectionFile {

// Stands in for the batch-add wizard: its three editor steps under the ids it gives them.
class GalleryBatchWizard : public BorvWizard
{
public:
    explicit GalleryBatchWizard(FullCameraEdit *editor)
    {
        SetPage(5, new CamVideoEditPage(editor, CAM_EDITOR_BATCH_ADD));
        SetPage(6, new CamRecordEditPage(editor, CAM_EDITOR_BATCH_ADD));
        SetPage(7, new CamScheduleEditPage(editor));
    }

protected:
    void DoFinish() override {}
};

// One step as the wizard shows it. Each step has its own editor (never shown): a step takes the
// editor's page as its content.
QWidget *BatchStep(QWidget *parent, int id)
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    editor->setParent(parent, Qt::Window);
    editor->hide();
    CamEditCmdParams params;
    params.editorType = CAM_EDITOR_BATCH_ADD;
    params.vendor = QStringLiteral("Korvix");
    params.model = QStringLiteral("KX-210");
    editor->SetCmdParams(params);
    // The model filter's capability record.
    auto *cap = new UpnpCapInfo(editor);
    cap->SetCameraEdit(editor);
    cap->PreloadCap(GlobalStore::GetCamVendorInfo());
    CapRefreshParams refresh;
    refresh.vendor = params.vendor;
    refresh.model = params.model;
    cap->Refresh(refresh);
    editor->SetCapInfo(cap);
    auto *wizard = new GalleryBatchWizard(editor);
    wizard->SetStartId(id);
    wizard->setParent(parent);
    wizard->setFixedSize(720, 520);
    wizard->show();
    // The fields are filled once the pages are built.
    editor->GetVideoEdit()->InitUI();
    editor->GetRecordEdit()->InitUI();
    editor->GetScheduleEdit()->InitUI();
    editor->ApplyCapInfo();
    editor->QuerySelectionInfo(SEL_MODEL, -1);
    // The rule engine's choice applied as the wizard's Yes would.
    editor->ApplySelectionInfo();
    return wizard;
}

QWidget *BatchAddPages(QWidget *parent)
{
    CameraSimPreload::Load();
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    grid->addWidget(BatchStep(root, 5), 0, 0);
    grid->addWidget(BatchStep(root, 6), 0, 1);
    grid->addWidget(BatchStep(root, 7), 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return root;
}

}  // namespace CameraBatchAddPagesSectionFile

static const GallerySection kCameraBatchAddPages(QStringLiteral("Camera batch-add pages"),
                                                 &CameraBatchAddPagesSectionFile::BatchAddPages);
