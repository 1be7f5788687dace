// The IP speaker search (IpSpeakerSearcher) on arbitrary replies, apart from its window: the
// input as the "Start" answer and then, up to eight times, as the "InfoGet" answer of each poll,
// as a success and as a failure, with a sender of its own that never reaches a server. Every
// speaker found has texts within the search's bound as decoded; the received count never falls and a search always ends (finished or failed) or polls
// again; at most one request is outstanding. Nothing escapes.
#include <QCoreApplication>
#include <QSharedPointer>
#include <QTimer>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/ipspeaker/IpSpeakerRules.h"
#include "apps/ipspeaker/IpSpeakerSearcher.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    for (bool success : {true, false}) {
        IpSpeakerSearcher searcher;
        int outstanding = 0;
        int next = 0;
        searcher.SetSender([&](const char *, const Json::Value &) {
            ++outstanding;
            return ++next;
        },
                           [&](int) { outstanding = 0; });
        int found = 0;
        int ended = 0;
        QObject::connect(&searcher, &IpSpeakerSearcher::SigIpSpeakerData, [&](IpSpeakerSearchData speaker) {
            ++found;
            for (const QString &text : {speaker.ip, speaker.vendor, speaker.model, speaker.mac}) {
                Require(size_t(text.toUtf8().size()) <= IpSpeakerRules::kMaxTextBytes);
            }
        });
        QObject::connect(&searcher, &IpSpeakerSearcher::SigFinishSearch, [&] { ++ended; });
        searcher.StartSearch();
        Require(outstanding <= 1);
        outstanding = 0;
        searcher.SaveSearchBack(success, value, Json::Value(), QSharedPointer<Destructible>());
        int received = searcher.GetReceived();
        for (int poll = 0; poll < 8 && searcher.IsPollPending(); ++poll) {
            searcher.GetPollTimer()->stop();
            QMetaObject::invokeMethod(&searcher, "SlotFetchSearchResult", Qt::DirectConnection);
            Require(outstanding <= 1);
            outstanding = 0;
            searcher.InfoGetBack(success, value, Json::Value(), QSharedPointer<Destructible>());
            Require(searcher.GetReceived() >= received);
            received = searcher.GetReceived();
        }
        Require(ended <= 1);
        Require(ended == 1 || searcher.IsPollPending() || searcher.GetReqId() != 0);
        Require(found >= 0);
        searcher.AbortSearch();
        Require(!searcher.IsSearching());
    }
    return 0;
}
