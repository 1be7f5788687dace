// The smart-search window's readers of server input on arbitrary JSON: the fisheye regions of the
// camera extras ("feRegion" sections) turned into the camera box's region rows, and the answer of
// a lock or unlock request given to the results panel. Promises checked: a fisheye camera gets one
// row per region of a positive id the store kept (and opens only when it has some), each region row is found
// again by its region id, a refused answer leaves every row's lock state, an accepted one locks exactly the
// rows of the request's recordings, and no request ids are left pending. The month and day replies of
// the recording index: the day's recordings are ascending, longer than the shortest listed, end by
// the day's end and are bounded in number; its coverage spans lie within the day; a month read gives
// its 42 days.
#include <QListWidget>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSRecIndex.h"
#include "apps/smartsearch/SSResultRules.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/testsupport/SSFixtures.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/BorvCamExtraCfg.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

constexpr int kMaxCameras = 8;

struct Setup
{
    FakeMainDialog *dialog = nullptr;
    CamTreeComboBox *box = nullptr;
    SmartSearchResultsPanel *panel = nullptr;
};

Setup &Widgets()
{
    static Setup setup = [] {
        FuzzSupport::GuiApp();
        InitKitTestEnv();
        GlobalStore::InitGlobalStore();
        Setup made;
        made.dialog = new FakeMainDialog({QRect(0, 0, 800, 600)}, 0);
        made.box = new CamTreeComboBox(made.dialog);
        made.panel = new SmartSearchResultsPanel(made.dialog);
        made.panel->SetGeometry(QRect(0, 0, 200, 500));
        return made;
    }();
    return setup;
}

// The camera ids the input names in its server sections (at most kMaxCameras).
QList<QPair<int, int>> NamedCameras(const Json::Value &section)
{
    QList<QPair<int, int>> out;
    if (!section.isObject()) {
        return out;
    }
    for (auto it = section.begin(); it != section.end() && out.size() < kMaxCameras; ++it) {
        bool number = false;
        const int crvId = QString::fromStdString(it.name()).toInt(&number);
        if (!number || !it->isArray()) {
            continue;
        }
        for (const Json::Value &camera : *it) {
            const Json::Value &id = VTRYJson::MemberOrNull(camera, "id");
            if (id.isInt() && out.size() < kMaxCameras && !out.contains(qMakePair(crvId, id.asInt()))) {
                out.append(qMakePair(crvId, id.asInt()));
            }
        }
    }
    return out;
}

void CheckRegions(Setup &s, const Json::Value &value)
{
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    extra->Reset();
    extra->ParseRegionConfig(VTRYJson::MemberOrNull(value, "feRegion"));
    s.box->ClearItem();
    for (const auto &named : NamedCameras(VTRYJson::MemberOrNull(value, "feRegion"))) {
        BorvDevInfo cam = SSFixtures::Camera(named.second, QStringLiteral("Fisheye"), 1, 0, 1);
        cam.crvId = named.first;
        cam.idOnRec = named.second;
        const int first = s.box->GetCount();
        s.box->AddCamItem(cam, true, true);
        QMap<int, FisheyeRegionInfo> regions = extra->GetRegionMap(cam.crvId, cam.idOnRec);
        while (!regions.isEmpty() && regions.firstKey() <= 0) {
            regions.erase(regions.begin());
        }
        FuzzSupport::Require(s.box->GetCount() == first + 1 + regions.size());
        FuzzSupport::Require(
            s.box->GetListWidget()->item(first)->data(CamTreeComboBox::ROLE_FISHEYE_PARENT).toBool() ==
            !regions.isEmpty());
        s.box->SetItemCollapse(cam);
        s.box->ExpandItem(s.box->GetListWidget()->item(first));
        for (const FisheyeRegionInfo &region : regions) {
            BorvDevInfo key = cam;
            key.auxId = region.id;
            const int row = s.box->GetItemIdxByKey(QVariant::fromValue(key));
            FuzzSupport::Require(row > first);
            FuzzSupport::Require(
                s.box->GetListWidget()->item(row)->data(CamTreeComboBox::ROLE_REGION_ID).toInt() ==
                region.id);
        }
    }
}

void CheckLockAnswer(Setup &s, const Json::Value &value)
{
    QStandardItemModel *model = s.panel->GetModel();
    model->clear();
    for (int n = 0; n < 4; ++n) {
        SSFixtures::Hit hit;
        hit.recordingId = 3001 + n % 2;
        hit.locked = n == 3;
        hit.start += 60 * n;
        s.panel->InsertItem(SSFixtures::ResultRow(hit));
    }
    QList<bool> before;
    for (int row = 0; row < model->rowCount(); ++row) {
        before << model->item(row)->data(REC_ROLE_LOCKED).toBool();
    }
    const Json::Value &success = VTRYJson::MemberOrNull(value, "success");
    const bool ok = success.isBool() && success.asBool();
    const bool lock = VTRYJson::MemberOrNull(value, "unlock").isNull();
    auto owner = QSharedPointer<Destructible>(new SSResultRules::LockRequest({3001}));
    if (lock) {
        s.panel->LockDone(ok, value, Json::Value(), owner);
    } else {
        s.panel->UnlockDone(ok, value, Json::Value(), owner);
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool locked = model->item(row)->data(REC_ROLE_LOCKED).toBool();
        const bool ofRequest = model->item(row)->data(REC_ROLE_ID).toInt() == 3001;
        FuzzSupport::Require(locked == (ok && ofRequest ? lock : before[row]));
    }
    FuzzSupport::Require(s.panel->GetPendingLockIds().isEmpty());
    DropMsgBoxes();
}

}  // namespace

static void CheckIndexReplies(const Json::Value &value)
{
    constexpr qint64 kStart = 1700000000;
    constexpr qint64 kEnd = kStart + 25 * 3600;
    Json::Value content(Json::arrayValue);
    content.append(Json::Value(Json::objectValue));
    const SSRecIndex::Day day = SSRecIndex::ReadDay(content, value, 7, QStringLiteral("Lobby"), kStart, kEnd);
    if (day.recordings.size() > size_t(SSRecIndex::kMaxRecordings) ||
        day.spans.size() > SSRecIndex::kMaxSpans) {
        __builtin_trap();
    }
    for (size_t i = 0; i < day.recordings.size(); ++i) {
        const SSEventInfo &rec = day.recordings[i];
        if (rec.stop > kEnd || rec.stop - rec.start <= SSRecIndex::kShortest || rec.cameraId != 7 ||
            (i > 0 && day.recordings[i - 1].start > rec.start)) {
            __builtin_trap();
        }
    }
    for (const RecordingMap &span : day.spans) {
        if (span.startOffset < 0 || span.endOffset > kEnd - kStart || span.startOffset >= span.endOffset ||
            span.eventType == 0) {
            __builtin_trap();
        }
    }
    QVector<bool> days;
    qint64 first = 0;
    if (SSRecIndex::ReadMonth(value, &days, &first) && days.size() != SSRecIndex::kMonthDays) {
        __builtin_trap();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup &s = Widgets();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    CheckRegions(s, value);
    CheckLockAnswer(s, value);
    CheckIndexReplies(value);
    return 0;
}
