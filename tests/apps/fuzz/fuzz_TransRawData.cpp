// A POS device's raw data replies ("BORV.Vantory.Transactions.Device" "GetAnonymousDeviceData"), as
// a success's data and as a failure's whole reply, through the raw input stream's reader: a text
// member is handed on as at most its tail (a NUL kept; the raw pane shows it spelled out, never
// as the character) and with no error; anything else
// gives an error code and a list of suggestions that is an array. Members of another type read as
// their defaults and nothing may throw. The encodings of "GetEncodingList" and of the suggestions
// are read by the data definition page: bounded in number, each a non-empty name.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void Read(bool ok, const Json::Value &data)
{
    const TransInputStreamClient::DataReply reply = TransInputStreamClient::ReadDataReply(ok, data);
    Require(reply.suggested.isArray());
    if (reply.hasText) {
        Require(ok);
        Require(reply.errorCode == 0 && reply.suggested.empty());
        // No more characters than the tail had bytes (a byte that is no UTF-8 is one U+FFFD).
        Require(reply.text.size() <= TransInputStreamClient::kTailBytes);
        if (reply.text.size() <= 4096)
            Require(!TransWizardDefinitionPage::UpdateDisplayStyle(reply.text, QStringLiteral("red"), false)
                         .contains(QChar(0)));
        Require(reply.cutBytes >= 0);
    } else {
        Require(reply.text.isEmpty() && reply.cutBytes == 0);
    }
}

void ReadEncodings(const Json::Value &list)
{
    const auto encodings = TransWizardDefinitionPage::ReadEncodings(list);
    Require(encodings.size() <= TransWizardDefinitionPage::kMaxEncodings);
    for (const auto &entry : encodings)
        Require(!entry.first.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value value;
    if (VTRYJson::ParseBounded(text, value) != 0)
        return 0;
    Read(true, value);
    Read(false, value);
    Read(true, VTRYJson::MemberOrNull(value, "data"));
    ReadEncodings(VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(value, "data"), "encoding"));
    ReadEncodings(TransInputStreamClient::ReadDataReply(false, value).suggested);
    return 0;
}
