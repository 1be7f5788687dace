// The web-API reply readers on arbitrary bodies: the reply parse and check, the error code and
// message of a failure, the text redaction of bodies that are no JSON, the results of a
// compound request handed to their calls (as the parse thread matches them and as data handed in),
// and a paged list store with its item model.
#include <QCoreApplication>
#include <QSharedPointer>
#include <QTranslator>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiModel.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiInfo.h"

namespace {

// Counts the answers of the calls of a compound request; every call is answered once, and what
// its Prepare read (a call that succeeded) is handed on with it.
class Answers : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }
    void Prepare(WebApiInfo &info) override
    {
        FuzzSupport::Require(info.GetResultCode() == 0 && info.GetReplyJson());
        info.SetPrepared(std::make_shared<WebApiPrepared>());
        ++prepared;
    }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        FuzzSupport::Require(!ok || info->GetPrepared() || !matched);
        ++answered;
    }
    bool matched = false;  // the results went through the parse thread's matching
    int prepared = 0;
    int answered = 0;
};

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzSupport::App();
    StrTable::InitStrTable();
    static QTranslator translator;
    if (translator.load(QStringLiteral(":/enu.qm")))
        QCoreApplication::installTranslator(&translator);
}

void Compound(const Json::Value &data, bool matched)
{
    // The object deletes itself later; the posted deletion is run below.
    auto *compound = new BorvCompoundWebApi();
    QSharedPointer<Answers> answers(new Answers);
    answers->matched = matched;
    compound->AddApi(QStringLiteral("BORV.Camera"), QStringLiteral("List"), 1, Json::Value(),
                     QSharedPointer<Destructible>(), answers);
    compound->AddApi(QStringLiteral("BORV.Camera"), QStringLiteral("List"), 1, Json::Value(),
                     QSharedPointer<Destructible>(), answers);
    compound->AddApi(QStringLiteral("BORV.Info"), QStringLiteral("Get"), 2, Json::Value(),
                     QSharedPointer<Destructible>(), answers);
    compound->MakeCompoundParam();
    if (matched) {
        // As the reply comes: matched and read by the calls where it is parsed, then handed on.
        const QSharedPointer<BorvWebApiCallback> callback = compound->MakeReplyCallback();
        WebApiInfoPtr info(new WebApiInfo(QStringLiteral("BORV.Entry.Request"), QStringLiteral("request"), 1, 0,
                                          Json::Value(), {}, callback, {}, nullptr, BorvWebApi::REDIRECT_NONE));
        info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(data)));
        callback->Prepare(*info);
        callback->SlotCallback(info);
    } else {
        compound->CompoundBack(true, data, Json::Value(), QSharedPointer<Destructible>());
    }
    FuzzSupport::Require(answers->answered == 3 && answers->prepared <= 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Store(const Json::Value &data)
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetApi(QStringLiteral("BORV.Camera"), QStringLiteral("List"), 9);
    store->SetStructure(QStringLiteral("cameras"), QStringLiteral("total"), QStringLiteral("id"));
    store->SetFields(
        std::map<std::string, std::string>{{"name", "string"}, {"status", "int|uint"}, {"extra", "all"}});
    store->SetCheckTotalProperty(true);
    store->Setup();
    BorvWebApiModel model;
    model.SetApiStore(store);
    model.AddGroupBy("status", BorvWebApiModel::JSON_INT_GETTER);
    model.AddMapping(1, "name", Json::Value(""), Qt::DisplayRole, BorvWebApiModel::JSON_STR_GETTER);
    bool loaded = false;
    QObject::connect(&model, &BorvWebApiModel::SigLoadDone, [&loaded] { loaded = true; });
    store->LoadData(data, nullptr);
    // A load of more records than the model reads in a step goes in over turns of the event loop.
    for (int turn = 0; !loaded && turn < 1000; ++turn)
        QCoreApplication::processEvents();
    for (const QSharedPointer<Record> &record : store->GetList())
        FuzzSupport::Require(record && record->data.isObject());
    // The model's readers on every value of the body.
    BorvWebApiModel::JSON_INT_GETTER->operator()(data);
    BorvWebApiModel::JSON_STR_GETTER->operator()(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<int>(size));
    BorvWebApi::RedactedText(FuzzSupport::Text(data, size));

    Json::Value out;
    const int code = BorvWebApi::ParseReply(body, out);
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), reply) != 0)
        return 0;
    // A failure never reads as success.
    const Json::Value &success = VTRYJson::MemberOrNull(reply, "success");
    FuzzSupport::Require(code != 0 || success == Json::Value(true) || success == Json::Value("true"));
    GetErrorCodeInt(reply);
    GetErrorCode(reply);
    GetErrorMsg(reply);
    GetErrorMsgFromKey(reply);
    GetErrorMsgFromCode(reply);
    Compound(out, false);
    Compound(out, true);
    Store(out);
    return 0;
}
