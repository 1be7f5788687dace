// The replies of the LAN camera search and of the batch requests on arbitrary input: the text as
// the data of a search start and a search poll, and of a verification (over a few held cameras,
// one per id hash), a duplicate check, a batch add, a batch edit and a progress answer, each as a
// success and as a failure. A poll reports no more cameras than its list holds, its next offset
// is never negative, a verification returns the held cameras only, and every failure is reported
// once.
#include <QCoreApplication>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/cgi/CamSearcher.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

using FuzzSupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QCoreApplication>();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &list = VTRYJson::MemberOrNull(value, "camList");
    const int listSize = list.isArray() ? int(list.size()) : 0;

    for (bool success : {true, false}) {
        CamSearcher searcher(nullptr);
        int found = 0;
        int finished = 0;
        QObject::connect(&searcher, &CamSearcher::SigCamFound, [&](const CamSearchData &) { ++found; });
        QObject::connect(&searcher, &CamSearcher::SigFinishSearch, [&] { ++finished; });
        searcher.StartCallback(success, value, Json::Value(), {});
        Require(finished <= 1);
        searcher.InfogetCallback(success, value, Json::Value(), {});
        Require(found <= listSize);
        Require(searcher.GetOffset() >= 0);
        Require(!success || found == 0 || listSize > 0);

        CamBatchAddHelper helper(nullptr);
        int answers = 0;
        QList<CamVerifyData> verified;
        QObject::connect(&helper, &CamBatchAddHelper::SigVerified, [&](const QList<CamVerifyData> &cams) {
            verified = cams;
            ++answers;
        });
        QObject::connect(&helper, &CamBatchAddHelper::SigVerifyFailed, [&](const QString &) { ++answers; });
        QObject::connect(&helper, &CamBatchAddHelper::SigChecked, [&](const QStringList &names) {
            for (const QString &name : names)
                Require(!name.isEmpty());
            ++answers;
        });
        QObject::connect(&helper, &CamBatchAddHelper::SigCheckFailed, [&](const QString &) { ++answers; });
        QObject::connect(&helper, &CamBatchAddHelper::SigAdded, [&](int) { ++answers; });
        QObject::connect(&helper, &CamBatchAddHelper::SigAddFailed, [&](const QString &) { ++answers; });
        QObject::connect(&helper, &CamBatchAddHelper::SigBatchEditApplied, [&](int) { ++answers; });
        QObject::connect(&helper, &CamBatchAddHelper::SigBatchEditFailed,
                         [&](const QString &) { ++answers; });

        // Held cameras (no manager: nothing is sent), then the input as their answer.
        QList<CamVerifyData> held;
        for (int i = 0; i < 3; ++i) {
            CamVerifyData cam;
            cam.ip = QStringLiteral("10.0.0.%1").arg(i % 2);
            cam.port = 80;
            cam.tmpId = cam.GenIdHash();
            held << cam;
        }
        helper.VerifyCam(held);
        helper.VerifyBack(success, value, Json::Value(), {});
        Require(answers == 1 && (!success || verified.size() == 2));
        for (const CamVerifyData &cam : verified)
            Require(cam.authState == 0 || cam.authState == 1 ||
                    cam.authState == CamVerifyData::kAuthNotVerified);
        helper.CheckBack(success, value, Json::Value(), {});
        helper.AddBack(success, value, Json::Value(), {});
        helper.BatchEditBack(success, value, Json::Value(), {});
        Require(answers == 4);

        int progress = 0;
        int ends = 0;
        QObject::connect(&helper, &CamBatchAddHelper::SigUpdateAddProgress, [&](int) { ++progress; });
        QObject::connect(&helper, &CamBatchAddHelper::SigBatchProcessDone, [&] { ++ends; });
        QObject::connect(&helper, &CamBatchAddHelper::SigGetProgressFailed, [&](const QString &) { ++ends; });
        helper.GetProgressBack(success, value, Json::Value(), {});
        Require(progress == (success ? 1 : 0) && ends <= 1 && (success || ends == 1));
        helper.StopProgressBack(success, value, Json::Value(), {});
    }
    return 0;
}
