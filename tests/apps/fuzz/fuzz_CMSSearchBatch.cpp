// A LAN search batch as the central-management searcher reads it, on arbitrary JSON: a
// "CrvSearch" "GetInfo" reply through the batch reader (count bounded to 0..kMaxBatch, never more
// records than the list holds) and through a running searcher, whose offset only grows and which
// either polls again or ends. The same input as the host's reply to a batch "Test" (the batch
// edit wizard hands on only a server whose MAC it knows, with a known verification state) and to
// a batch "Save" (a success turns only the server sent into an added row). Nothing may throw.
// Each input builds the batch edit wizard's pages (about 46 inputs a second in CI's build), so
// the check gives this program a third of the others' runs (fuzz-runs-divisor: 3).
#include <QApplication>
#include <QStandardItemModel>
#include <QTimer>

#include <cstddef>
#include <cstdint>

#include "apps/cms/AddBatchEditWizard.h"
#include "apps/cms/CMSAddBatchWin.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSSearchTable.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "widget/window/BorvMsgWidget.h"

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

CrvRecord Known(int row, const char *mac, const char *ip)
{
    CrvRecord record;
    record.row = row;
    record.mac = QString::fromLatin1(mac);
    record.hostName = record.name = QStringLiteral("Found %1").arg(row);
    record.ip = QString::fromLatin1(ip);
    record.port = 5000;
    record.cmsMode = 1;
    record.version = QStringLiteral("9.0.0-1000");
    return record;
}

void CloseBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget))
            delete widget;
    }
}

void VerifyAndSave(const Json::Value &reply)
{
    static const QList<CrvRecord> known{Known(0, "00:11:32:aa:00:11", "10.0.7.50"),
                                        Known(1, "00:11:32:AA:00:12", "10.0.7.51")};
    AddBatchEditWizard wizard(0, known, Json::Value());
    int verified = 0;
    QObject::connect(&wizard, &AddBatchEditWizard::SigVerifyOne, &wizard, [&verified](const CrvRecord &record) {
        ++verified;
        FuzzSupport::Require(record.row == 0 || record.row == 1);
        FuzzSupport::Require(record.authState == 1 || record.authState == -1 || record.authState == -4 ||
                             record.authState == -5 || record.authState == -7);
        FuzzSupport::Require(record.name.size() <= CrvRecord::kMaxText);
    });
    wizard.SlotVerifyOneDone(true, reply, Json::Value(), {});
    FuzzSupport::Require(verified <= 1);
    wizard.SlotVerifyOneDone(false, reply, Json::Value(), {});
    wizard.SlotVerifyOneDone(false, reply, Json::Value(), {});
    FuzzSupport::Require(wizard.HasError());

    static CMSAddBatchWin *win = [] {
        auto *made = new CMSAddBatchWin(0, Json::Value());
        made->GetTable()->AbortSearch();
        for (const CrvRecord &record : known)
            made->GetTable()->SlotAddRow(record);
        return made;
    }();
    CMSSearchTable *table = win->GetTable();
    const Json::Value sent = win->SaveParams(known.at(0));
    win->SlotAddOneDone(false, reply, sent, {});
    FuzzSupport::Require(win->HasError());
    // A reply carries no say over which server it was for: only the one sent is touched.
    win->SlotAddOneDone(true, reply, sent, {});
    FuzzSupport::Require(table->GetSourceModel()->rowCount() == 2);
    FuzzSupport::Require(table->GetRowCrvRecord(1).ip == known.at(1).ip);
    CloseBoxes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value &batch = inner ? *inner : value;
    int count = -1;
    const QList<CrvRecord> records = CMSCrvSearcher::ReadBatch(batch, &count);
    FuzzSupport::Require(count >= 0 && count <= CMSCrvSearcher::kMaxBatch);
    FuzzSupport::Require(records.size() <= count);
    for (const CrvRecord &record : records) {
        FuzzSupport::Require(record.cmsLocked && record.authState == 0 && record.name == record.hostName);
        FuzzSupport::Require(record.name.size() <= CrvRecord::kMaxText &&
                             record.ip.size() <= CrvRecord::kMaxText);
    }

    CMSCrvSearcher searcher(nullptr, 0);
    int found = 0;
    QObject::connect(&searcher, &CMSCrvSearcher::SigCrvFound, &searcher,
                     [&found](const CrvRecord &) { ++found; });
    searcher.StartSearch();
    searcher.StartSearchBack(true, batch, Json::Value(), {});
    if (searcher.IsSearching()) {
        searcher.GetInfoBack(true, batch, Json::Value(), {});
        FuzzSupport::Require(found == records.size());
        FuzzSupport::Require(searcher.GetPollTimer()->isActive() == searcher.IsSearching());
        if (searcher.IsSearching())
            FuzzSupport::Require(searcher.GetOffset() == count);
        searcher.AbortSearch();
    }
    FuzzSupport::Require(!searcher.IsSearching());
    VerifyAndSave(batch);
    return 0;
}
