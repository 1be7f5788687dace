// The archiving page replies on arbitrary JSON: a "LoginSourceCRV" reply through the page
// manager's readers (login code, code and serial-change errors, failure text, the device code
// and serial taken from it), a stored task or search record through the source page's import,
// a "GetInfo" batch into the search window's rows, a "schedule" text through the schedule
// reader, the source's camera list into the cameras page and a stored task's members into the
// storage, recording and advanced pages, and the batch edit and list command replies (the
// job's pid, its progress, the error text of a refusal). Nothing may throw; texts stay bounded.
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/archiving/ArchBatchEditHelper.h"
#include "apps/archiving/ArchivingAdvPage.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingRecordingPage.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CrvRecord.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvLineEdit.h"

namespace {

void Init()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    // A sign-in or check reply.
    const int loginCode = ArchivingPageMgr::LoginCode(value);
    FuzzSupport::Require(ArchivingPageMgr::IsOtpError(value) ==
                         (loginCode == 403 || loginCode == 404 || loginCode == 406));
    ArchivingPageMgr::IsSerialChangeError(value);
    FuzzSupport::Require(!ArchivingPageMgr::SignInFailureText(value, QStringLiteral("10.0.0.1")).isEmpty());
    const std::string logged = ArchivingPageMgr::LoggableParams(value);
    (void)logged;

    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    // A batch edit or command reply, and its data member.
    for (const Json::Value *reply : {static_cast<const Json::Value *>(&value), inner}) {
        if (!reply)
            continue;
        ArchBatchEditHelper::ReadPid(*reply);
        ArchBatchEditHelper::ReadProgress(*reply);
    }
    FuzzSupport::Require(!GetErrorMsg(value).isEmpty());

    // A stored task (or the record of a found server) into the source page.
    static ArchivingSourcePage *page = new ArchivingSourcePage(nullptr, nullptr);
    page->Import(value);
    const Json::Value exported = page->Export();
    FuzzSupport::Require(exported.isObject() && exported.size() == 6);
    FuzzSupport::Require(page->GetIpEdit()->text().size() <= 1024 && page->GetUserEdit()->text().size() <= 1024);
    page->IsDirty();
    page->IsLocked();

    // A search batch, record by record.
    int count = -1;
    const QList<CrvRecord> records = CMSCrvSearcher::ReadBatch(inner ? *inner : value, &count);
    FuzzSupport::Require(records.size() <= count);

    // A schedule text.
    const QString schedule = QString::fromStdString(JsonIn(value, "schedule", ""));
    const QList<QList<int>> days = ArchivingSchedulePicker::ReadText(schedule);
    FuzzSupport::Require(days.size() == 7);
    for (const QList<int> &day : days)
        FuzzSupport::Require(day.size() == 48);

    // The source's cameras (a sign-in reply) into the cameras page.
    static ArchivingCamerasPage *cameras = new ArchivingCamerasPage(nullptr, nullptr);
    cameras->ListCam(true, value);
    const Json::Value picked = cameras->Export();
    FuzzSupport::Require(picked.isObject() && picked.isMember("camIds") && picked.isMember("camInfo"));
    FuzzSupport::Require(cameras->GetModel()->rowCount() >= 1);
    cameras->SetRowChecked(0, true);
    const Json::Value all = cameras->Export();
    FuzzSupport::Require(all["camInfo"].isNull() || all["camInfo"].size() + 1 == static_cast<unsigned>(cameras->GetModel()->rowCount()));
    cameras->IsDirty();
    cameras->IsLegal();

    // A stored task's members into the storage, recording and advanced pages.
    static ArchivingStoragePage *storage = new ArchivingStoragePage(nullptr, nullptr);
    storage->Import(value);
    FuzzSupport::Require(storage->Export().size() == 7);
    FuzzSupport::Require(ArchivingStoragePage::ReadLimit(value, "dayLimit") >= 0 ||
                         JsonIn(value, "dayLimit", 0) < 0);
    storage->IsLocked();
    static ArchivingRecordingPage *recording = new ArchivingRecordingPage(nullptr, nullptr);
    recording->Import(value);
    FuzzSupport::Require(recording->Export().size() == 3);
    static ArchivingAdvPage *advanced = new ArchivingAdvPage(nullptr, nullptr);
    advanced->Import(value);
    FuzzSupport::Require(advanced->Export().size() == 3);
    for (int menu : ArchivingAdvPage::MenuValuesOf(QString::fromStdString(JsonIn(value, "recMode", ""))))
        FuzzSupport::Require(ArchivingAdvPage::RecModeMap().contains(menu));
    return 0;
}
