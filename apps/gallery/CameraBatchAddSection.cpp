// Gallery section "Camera batch add": the model filter page at its first entry and with every row
// shown (a brand, model and firmware of a sample vendor list chosen), the search page with results
// (one row verified, one failed, one pending and checked), the search page's empty hint under a
// filter text that hides every row, and the verification question of its Next.

#include <QGridLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/batch/CamBatchSearchPage.h"
#include "apps/camera/batch/CamBatchSearchTable.h"
#include "apps/camera/batch/CamModelFilterEdit.h"
#include "apps/camera/batch/CamModelFilterPage.h"
#include "core/VTRYJson.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "webapi/Destructible.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"

namespace CameraBatchAddSectionFile {

// A sample of the server's model database: two brands, one model with firmware versions, video
// modes, TV standards, mount types and channels.
const char *const kVendors = R"({
  "cameraModel": [{"vendor": "Korvix", "model_no": "KX-210"}, {"vendor": "Korvix", "model_no": "KX-900"},
                  {"vendor": "Ambrel", "model_no": "AM-4"}],
  "camCap": [
    {"id": "Korvix KX-210|default_firmware", "FirmwareList": ["1.0", "2.0"], "VideoModeList": ["Mode A", "Mode B"],
     "defVideoMode": "Mode A", "hasTvStd": true, "camMountTypeList": [0, 1],
     "ChanlList": [{"channel": "1"}, {"channel": "2"}]}]})";

void LoadVendors()
{
    CameraVendorInfo *info = GlobalStore::GetCamVendorInfo();
    if (info->IsRefreshed())
        return;
    Json::Value reply;
    VTRYJson::Parse(kVendors, reply);
    info->PreloadCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
}

CamVerifyData Row(const char *vendor, const char *model, const char *ip, int state, bool checked, const char *name)
{
    CamVerifyData data;
    data.vendor = QString::fromLatin1(vendor);
    data.model = QString::fromLatin1(model);
    data.ip = QString::fromLatin1(ip);
    data.port = 80;
    data.nativeIntegrated = true;
    data.tmpId = data.GenIdHash();
    data.name = QString::fromLatin1(name);
    data.authState = state;
    data.checked = checked;
    return data;
}

CamBatchSearchPage *SearchPage(QWidget *parent, bool rows)
{
    auto *page = new CamBatchSearchPage;
    page->setParent(parent);
    page->setMinimumSize(640, 320);
    CamBatchSearchTable *table = page->GetTable();
    const QList<CamVerifyData> list{Row("Korvix", "KX-210", "192.168.1.10", 0, true, "Lobby-001"),
                                    Row("Korvix", "KX-210", "192.168.1.11", 1, false, "KX-210-002"),
                                    Row("Korvix", "KX-210", "192.168.1.12", 2, true, "KX-210")};
    table->AddVerifyData(list);
    table->ApplyVerifyData(list);
    if (!rows)
        page->GetFilterBar()->setText(QStringLiteral("no such camera"));
    page->SlotUpdateStackLayout();
    page->SlotUpdateEditMenuEnable();
    return page;
}

QWidget *Page(QWidget *parent)
{
    LoadVendors();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);

    auto *first = new CamModelFilterPage;
    first->setParent(page);
    first->InitializePage();
    grid->addWidget(first, 0, 0);

    auto *chosen = new CamModelFilterPage;
    chosen->setParent(page);
    chosen->InitializePage();
    CamModelFilterEdit *editor = chosen->GetEditor();
    auto *brand = qobject_cast<BorvComboBox *>(editor->GetEditor(EDITOR_IDX_BRAND, {}));
    brand->setCurrentIndex(brand->findData(QStringLiteral("Korvix")));
    auto *model = qobject_cast<BorvComboBox *>(editor->GetEditor(EDITOR_IDX_MODEL, {}));
    model->setCurrentIndex(model->findData(QStringLiteral("KX-210")));
    grid->addWidget(chosen, 0, 1);

    grid->addWidget(SearchPage(page, true), 1, 0);
    grid->addWidget(SearchPage(page, false), 1, 1);

    return page;
}

}  // namespace CameraBatchAddSectionFile

static const GallerySection kCameraBatchAdd(QStringLiteral("Camera batch add"), &CameraBatchAddSectionFile::Page);
