// The firmware upgrade tab's readers on arbitrary JSON: "GetFirmwareInfo" as a success and as a
// failure, the download task's "status" and the package check, their texts, and the tab shown
// the information and the status (the polls it asks for go to a scheduler that drops them).
// Whatever the members hold, texts stay within their bounds, the progress within 0..1, the
// status row is rich text made only of escaped server texts, and the buttons of a download are
// never Download and Cancel at once.
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/system/SysFirmwareReader.h"
#include "apps/system/SysFirmwareWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"

namespace {

using FuzzSupport::Require;

SysFirmwareWidget *Tab()
{
    static SysFirmwareWidget *tab = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        SysFirmwareWidget::SetScheduler([](int, QObject *, std::function<void()>) {});
        auto *made = new SysFirmwareWidget();
        made->resize(900, 500);
        made->Init();
        return made;
    }();
    return tab;
}

bool Bounded(const QString &text)
{
    return text.toUtf8().size() <= SysFirmwareReader::kMaxTextBytes + 16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SysFirmwareWidget *tab = Tab();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    for (bool ok : {true, false}) {
        const SysFirmwareInfo info = SysFirmwareReader::ReadInfo(ok, value);
        Require(ok || info.state == SysFirmwareInfo::STATE_NO_INFO);
        Require(Bounded(info.version) && Bounded(info.newVersion) && Bounded(info.link) && Bounded(info.checksum));
        Require(info.progress >= 0 && info.progress <= 1 && info.size >= 0);
        const QString rich = SysFirmwareReader::StatusRichText(info);
        // Server texts come in escaped: the only tags are the row's own.
        Require(!rich.contains(QStringLiteral("<script")) && rich.count(QLatin1Char('<')) <= 6);
        Require(SysFirmwareReader::StatusText(info).isEmpty() == (info.state == SysFirmwareInfo::STATE_NO_INFO));

        const SysFirmwareStatus status = SysFirmwareReader::ReadStatus(ok, value);
        Require(status.ok == ok && status.progress >= 0 && status.progress <= 1);
        Require(SysFirmwareReader::ProgressText(status.progress).startsWith(QStringLiteral("Downloading...(")));
        Require(Bounded(SysFirmwareReader::ReadPackagePath(value)));
    }
    // The tab: a failed or malformed information reply opens a message box, which needs a
    // window; only what it shows without one is driven here.
    if (SysFirmwareReader::ReadInfo(true, value).state != SysFirmwareInfo::STATE_NO_INFO) {
        tab->ApplyInfoReply(true, value);
        Require(!tab->IsLoading() && !tab->GetStatusText().isEmpty());
    }
    tab->ApplyStatusReply(true, value);
    Require(!(tab->GetDownloadButton()->isVisibleTo(tab) && tab->GetCancelButton()->isVisibleTo(tab)));
    Require(!(tab->GetDownloadButton()->isVisibleTo(tab) && tab->GetUpdateNowButton()->isVisibleTo(tab)));
    return 0;
}
