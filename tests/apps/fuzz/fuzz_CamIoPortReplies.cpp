// The camera editor's digital I/O pages on arbitrary bytes as server replies: the output
// enumeration and state poll ("list", "current_state"), the input enumeration ("DIParam") and the
// input poll ("list" of "idx" and "trigger"), each with the bytes parsed as JSON (or, when they
// are none, as the string value they are). The pages keep their field sets (never more than the
// count), show only the known state texts, and an input poll changes nothing but trigger states.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include <QLabel>
#include <QSharedPointer>

#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DIFieldSet.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/editor/ioport/DOFieldSet.h"
#include "apps/camera/editor/ioport/DOIndexHolder.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "strings/StrTable.h"

namespace {

using FuzzSupport::Require;

template <typename Page>
Page &Make(int count, bool multi)
{
    static Page *page = nullptr;
    if (!page) {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        page = new Page;
        page->InitUI();
        page->SetCamId(1);
        page->SetCamIdOnRecServer(1);
        if constexpr (std::is_same<Page, DIEdit>::value) {
            page->SetDINum(count, multi);
            page->SetSetDICap(true);
            page->SetDoorButtonId(1);
            page->CheckDIFieldNum();
        } else {
            page->SetDONum(count);
            page->SetSetDOCap(true);
            page->SetDoorLockId(2);
            page->CheckDOFieldNum();
        }
    }
    return *page;
}

bool KnownText(const QString &text, std::initializer_list<StrTable::StringID> ids)
{
    if (text.isEmpty())
        return true;
    for (StrTable::StringID id : ids) {
        if (text == StrTable::LoadStr(id))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes = FuzzSupport::Text(data, size);
    Json::Value value;
    if (VTRYJson::Parse(bytes, value) != 0)
        value = Json::Value(bytes);

    DOEdit &outputs = Make<DOEdit>(3, false);
    const bool success = size % 2 == 0;
    outputs.DOEnumCallBack(success, value, Json::Value(), {});
    Require(outputs.GetFieldSets().size() == 3);
    for (int i = 0; i < 3; ++i) {
        outputs.DOPollStsCallback(success, value, Json::Value(), QSharedPointer<Destructible>(new DOIndexHolder(i)));
        const QString text = outputs.GetFieldSet(i)->GetCurrentState()->text();
        Require(KnownText(text, {StrTable::digital_output_open_circuit, StrTable::digital_output_grounded_circuit,
                                 StrTable::digital_output_unknown_state}));
    }
    // A guard of another kind is refused.
    outputs.DOPollStsCallback(true, value, Json::Value(), {});
    outputs.SaveCallBack(success, value, Json::Value(), {});

    DIEdit &inputs = Make<DIEdit>(4, true);
    inputs.DIEnumCallBack(success, value, Json::Value(), {});
    Require(inputs.GetFieldSets().size() == 4);
    QStringList names;
    for (const DIFieldSet *set : inputs.GetFieldSets())
        names << set->GetPortName();
    inputs.ApplyTriggerStates(value);
    inputs.TrigStsPollingCallBack(success, value, Json::Value(), {});
    for (int i = 0; i < inputs.GetFieldSets().size(); ++i) {
        const DIFieldSet *set = inputs.GetFieldSet(i);
        Require(set->GetPortName() == names.at(i));
        Require(KnownText(set->GetTriggerState()->text(), {StrTable::event_detection_dio_active,
                                                           StrTable::event_detection_dio_inactive,
                                                           StrTable::digital_output_unknown_state}));
    }
    inputs.DISaveCallBack(success, value, Json::Value(), {});
    return 0;
}
