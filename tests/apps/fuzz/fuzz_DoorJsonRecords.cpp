// The door-access app's member reader (DoorJsonReader) on arbitrary input, apart from the
// records it builds: every member of the input and of each element of its "data" array read as
// every kind. A value comes back only of its kind (an integer as a whole number in range, a
// boolean as a boolean, a text never longer than the text bound, an object as a map), a member
// of another kind or a missing one as an invalid value; nothing escapes. Then the upload reply
// of the cardholder import (its rows bounded as the import dialog takes them).
#include <QCoreApplication>
#include <QVariant>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/door/CardholderTab/DoorCardholderImportRules.h"
#include "apps/door/DoorJsonReader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void CheckRecord(const Json::Value &record)
{
    std::vector<std::string> names = record.isObject() ? record.getMemberNames() : std::vector<std::string>();
    names.push_back("id");
    names.push_back("missing");
    for (const std::string &name : names) {
        const Json::Value *member = VTRYJson::FindMember(record, name.c_str());
        for (DoorJsonReader::KIND kind :
             {DoorJsonReader::KIND_INT, DoorJsonReader::KIND_INT64, DoorJsonReader::KIND_BOOL,
              DoorJsonReader::KIND_TEXT, DoorJsonReader::KIND_OBJECT}) {
            const QVariant value = DoorJsonReader::Read(record, name.c_str(), kind);
            if (!member) {
                Require(!value.isValid());
                continue;
            }
            if (!value.isValid()) {
                continue;
            }
            switch (kind) {
                case DoorJsonReader::KIND_INT:
                    Require(member->isIntegral() && !member->isBool() && value.canConvert<int>());
                    break;
                case DoorJsonReader::KIND_INT64:
                    Require(member->isIntegral() && !member->isBool());
                    break;
                case DoorJsonReader::KIND_BOOL:
                    Require(member->isBool() && value.type() == QVariant::Bool);
                    break;
                case DoorJsonReader::KIND_TEXT:
                    Require(member->isString() &&
                            size_t(value.toString().toUtf8().size()) <= VTRYJson::kMaxTextBytes * 3);
                    break;
                case DoorJsonReader::KIND_OBJECT:
                    Require(member->isObject() || member->isArray());
                    break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    CheckRecord(value);
    const Json::Value &list = VTRYJson::MemberOrNull(value, "data");
    if (list.isArray()) {
        for (Json::ArrayIndex i = 0; i < list.size() && i < 64; ++i) {
            CheckRecord(list[i]);
        }
    }
    using Rules = DoorCardholderImportRules;
    const QVector<QStringList> rows = Rules::ReadUploadRows(value);
    Require(rows.size() <= Rules::kMaxRows);
    for (const QStringList &row : rows) {
        Require(row.size() <= Rules::kColumns);
        for (const QString &cell : row) {
            // A cell keeps the blanks between its words ("Mary Ann"), never around them.
            Require(cell.size() <= Rules::kMaxCellChars && cell == cell.trimmed());
        }
    }
    return 0;
}
