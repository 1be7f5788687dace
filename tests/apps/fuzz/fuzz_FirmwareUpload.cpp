// The decoder firmware wizard's first page (FirmwareUploadPage) on arbitrary input: the input as
// the server's answers to the firmware upload and to the start of the upgrade, each as a success
// and a failure, to one page made for the first input's device record (the page reads its few
// members with the typed readers; made once, the program stays quick). The readers of those answers
// (FirmwareRules) give a path within its bound or none, a task id of -1 or more and a progress
// of -1 (none) to 100; the page always ends its wait, and says a failure or a path or id it cannot
// use. Nothing escapes.
#include <QApplication>
#include <QSharedPointer>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/client/FirmwareRules.h"
#include "apps/client/FirmwareUploadPage.h"
#include "widget/window/BorvMsgWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const QString path = FirmwareRules::UploadedPath(value);
    Require(size_t(path.toUtf8().size()) <= FirmwareRules::kMaxPathBytes);
    Require(FirmwareRules::TaskId(value) >= -1);
    const int progress = FirmwareRules::Progress(value);
    Require(progress >= -1 && progress <= 100);
    static QWidget *parent = new QWidget;
    static FirmwareUploadPage *page = new FirmwareUploadPage(parent, value, 7, JsonIn(value, "crvId", 0));
    for (bool success : {true, false}) {
        page->UploadBack(success, value, Json::Value(), QSharedPointer<Destructible>());
        Require(!page->IsBusy());
        page->StartBack(success, value, Json::Value(), QSharedPointer<Destructible>());
        Require(!page->IsBusy());
    }
    // The boxes the answers opened go with the input.
    qDeleteAll(parent->findChildren<BorvMsgWidget *>());
    qDeleteAll(page->findChildren<BorvMsgWidget *>());
    page->GetModel();
    page->GetMinVersion();
    return 0;
}
