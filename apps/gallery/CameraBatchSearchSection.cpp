// Gallery section "Camera batch search": the camera search dialog while it searches, with
// results in its tabs; the batch search table with a row in each verification state (passed,
// failed, pending, checked, an unknown model); the single-camera form with an invalid prefix and
// with every name of its rule taken by other cameras, and the multi-camera form with an invalid prefix.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "GallerySection.h"
#include "apps/camera/batch/CamBatchMultiVerify.h"
#include "apps/camera/batch/CamBatchNaming.h"
#include "apps/camera/batch/CamBatchSearchTable.h"
#include "apps/camera/batch/CamBatchSingleVerify.h"
#include "apps/camera/search/BorvCamSearchTab.h"
#include "apps/camera/search/CamSearchDialog.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace CameraBatchSearchSectionFile {

CamSearchData Found(const char *vendor, const char *model, const char *ip, int port, bool native)
{
    CamSearchData data;
    data.vendor = QString::fromLatin1(vendor);
    data.model = QString::fromLatin1(model);
    data.ip = QString::fromLatin1(ip);
    data.port = port;
    data.nativeIntegrated = native;
    return data;
}

CamVerifyData Row(const CamSearchData &found, int state, bool checked, const char *name)
{
    CamVerifyData data(found);
    data.authState = state;
    data.checked = checked;
    data.name = QString::fromLatin1(name);
    return data;
}

QWidget *Page(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);

    // The dialog as the device page shows it, still searching, the first results in: a window
    // of its own, shown here as its picture.
    auto *dialog = new CamSearchDialog();
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->resize(640, 400);
    dialog->SlotStartSearch();
    dialog->GetSearchTab()->SlotAddCamData(Found("Korvix", "KX-210", "192.168.1.10", 80, true));
    dialog->GetSearchTab()->SlotAddCamData(Found("Ambrel", "Unknown", "192.168.1.9", 8000, false));
    dialog->GetSearchTab()->SlotAddCamData(Found("ONVIF", "N/A", "192.168.1.100", 80, true));
    auto *picture = new QLabel(page);
    picture->setMinimumSize(640, 400);
    grid->addWidget(picture, 0, 0);
    QTimer::singleShot(0, picture, [dialog, picture] {
        picture->setPixmap(dialog->grab());
        delete dialog;
    });

    auto *table = new CamBatchSearchTable(page);
    table->setMinimumSize(640, 260);
    table->AddVerifyData({Row(Found("Korvix", "KX-210", "192.168.1.10", 80, true), 0, true, "Lobby-001"),
                          Row(Found("Korvix", "KX-900", "192.168.1.11", 80, true), 1, true, "KX-900-001"),
                          Row(Found("Korvix", "KX-900", "192.168.1.12", 80, true), 2, false, "KX-900"),
                          Row(Found("Ambrel", "Unknown", "192.168.1.9", 8000, false), 2, false, "Unknown"),
                          Row(Found("onvif", "LowerCase", "cam-lobby.local", 554, true), 0, false, "Gate")});
    grid->addWidget(table, 1, 0);

    auto *single = new CamBatchSingleVerify();
    single->setParent(page);
    single->SetCamVerifyData(Row(Found("Korvix", "KX-900", "192.168.1.12", 80, true), 2, false, "KX-900"));
    single->SetAutoFillNamePassword(QStringLiteral("admin"), QStringLiteral("admin"));
    single->GetRuleCombo()->setCurrentIndex(1);
    single->GetPrefixEdit()->setText(QStringLiteral("lobby/1"));
    single->GetPrefixEdit()->Validate();
    grid->addWidget(single, 0, 1);

    // Every number of the model taken by other cameras: the rule's last name, marked taken.
    auto *taken = new CamBatchSingleVerify();
    taken->setParent(page);
    taken->SetCamVerifyData(Row(Found("Korvix", "KX-900", "192.168.1.13", 80, true), 2, false, "KX-900"));
    QStringList names;
    for (int number = 1; number <= CamBatchNaming::kMaxNumber; ++number)
        names << CamBatchNaming::Candidate(QStringLiteral("KX-900"), number);
    taken->SetOccupiedNameList(names);
    grid->addWidget(taken, 1, 1);

    auto *multi = new CamBatchMultiVerify();
    multi->setParent(page);
    multi->SetAutoFillNamePassword(QStringLiteral("admin"), QStringLiteral("admin"));
    multi->GetRuleCombo()->setCurrentIndex(1);
    multi->GetPrefixEdit()->setText(QStringLiteral(" cam"));
    multi->GetPrefixEdit()->Validate();
    grid->addWidget(multi, 0, 2);
    return page;
}

}  // namespace CameraBatchSearchSectionFile

static const GallerySection kCameraBatchSearch(QStringLiteral("Camera batch search"),
                                               &CameraBatchSearchSectionFile::Page);
