// The application centre's add-on records and the rules over them on arbitrary input, apart
// from the window: each element of "appList" (or the input itself) read into an add-on record
// twice (a reload over the first), every Run and Stop step asked of it, the server's wait
// answers at times from the input, and the download button's address answer (the input, its
// "data" member, when either is a text) as a success. A record keeps its bounds
// (lists of at most the bound, texts as read), a step is one of its values, a wait ends within
// its time, and an address answer never starts a download of an address the rules refuse
// (no download manager runs here: an accepted one would go nowhere). Nothing escapes.
#include <QApplication>
#include <QSharedPointer>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/appcenter/AppCntrDLWinDownloadButton.h"
#include "apps/appcenter/AppCntrItemStatus.h"
#include "apps/appcenter/AppCntrOpRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "widget/window/BorvMsgWidget.h"
#include "webapi/Destructible.h"

namespace {

using FuzzSupport::Require;

void CheckRecord(const Json::Value &element)
{
    AppCntrItemStatus record;
    record.ApplyJson(element);
    record.ApplyJson(element);
    Require(record.m_ops.size() <= AppCntrItemStatus::kMaxListItems);
    Require(record.m_tags.size() <= AppCntrItemStatus::kMaxListItems);
    Require(record.GetScreenShot().size() <= AppCntrItemStatus::kMaxListItems);
    for (const QString &shot : record.GetScreenShot()) {
        Require(!shot.isEmpty() && size_t(shot.size()) <= VTRYJson::kMaxTextBytes);
    }
    record.GetStatusStr();
    record.GetDesc(true);
    record.GetDesc(false);
    record.UpdateAvailable();
    for (APPLICATION_OPERATION op : {APPLICATION_OPERATION_RUN, APPLICATION_OPERATION_STOP}) {
        for (int failover : {0, 3}) {
            for (bool paired : {false, true}) {
                const int step = AppCntrOpRules::RunStopStep(record, record.m_application, op, paired, failover,
                                                             failover == 0);
                Require(step >= AppCntrOpRules::STEP_SEND && step <= AppCntrOpRules::STEP_CMS_CHANGE);
            }
        }
    }
    AppCntrOpRules::HandlesUpdate(record.m_application);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(value, "appList");
    if (list.isArray()) {
        for (Json::ArrayIndex i = 0; i < list.size() && i < 32; ++i) {
            CheckRecord(list[i]);
        }
    } else {
        CheckRecord(value);
    }
    // The wait after a Run or Stop: the input's numbers as the start and the answer's time.
    const qint64 start = JsonIn(value, "start", 0LL);
    const qint64 now = JsonIn(value, "now", 0LL);
    for (bool success : {true, false}) {
        for (bool done : {true, false}) {
            const int step = AppCntrOpRules::WaitStep(success, done, start, now);
            Require(step >= AppCntrOpRules::WAIT_AGAIN && step <= AppCntrOpRules::WAIT_TIMED_OUT);
            Require(step != AppCntrOpRules::WAIT_AGAIN || (success && !done));
        }
    }
    const int service = JsonIn(value, "service", 0);
    const APPLICATION app = AppCntrOpRules::AppOfProgressService(service);
    Require(app == APPLICATION_NONE || AppCntrOpRules::HandlesUpdate(app));

    // The address answer of a download button.
    static QWidget *window = new QWidget;
    static AppCntrDLWinDownloadButton *button = new AppCntrDLWinDownloadButton(window);
    const Json::Value &member = VTRYJson::MemberOrNull(value, "data");
    const Json::Value *answers[] = {&value, &member};
    for (const Json::Value *answer : answers) {
        // Only a text is an address; any other answer is the one "query failed" box.
        if (answer->isString()) {
            button->QueryResultBack(true, *answer, Json::Value(), QSharedPointer<Destructible>());
            Require(button->GetPendingReq() == 0);
        }
    }
    // The boxes the answers opened go with the input (one button serves every input).
    qDeleteAll(window->findChildren<BorvMsgWidget *>());
    return 0;
}
