// The decoder firmware wizard's readers (FirmwareRules) on arbitrary input, as its first page
// (FirmwareUploadPage) takes them: the input as the server's answers to the firmware upload
// ("firmwareInfo"."filePath"), to the start of the upgrade ("pid") and to the progress polls
// ("progress"), and its texts as the device's model and versions and the chosen file's name. A
// path is whole within its bound as decoded or none, a task id is -1 or more, a progress -1 (none)
// to 100, a file's check one of its verdicts with the words the page says of it. The page itself
// only shows boxes around these answers.
#include <QCoreApplication>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/client/FirmwareRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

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
    const QString path = FirmwareRules::UploadedPath(value);
    Require(size_t(path.toUtf8().size()) <= FirmwareRules::kMaxPathBytes);
    Require(FirmwareRules::TaskId(value) >= -1);
    const int progress = FirmwareRules::Progress(value);
    Require(progress >= -1 && progress <= 100);
    const QString model = QString::fromStdString(JsonIn(value, "client_model", ""));
    const QString version = QString::fromStdString(JsonIn(value, "client_version", ""));
    const QString minimum = QString::fromStdString(JsonIn(value, "min_version", ""));
    Require(FirmwareRules::BuildOf(version) >= 0);
    const QString name = FirmwareRules::FileName(path.isEmpty() ? QString::fromStdString(JsonIn(value, "file", "")) : path);
    Require(!name.contains(QLatin1Char('/')));
    const FirmwareRules::Check check = FirmwareRules::CheckFile(name, model, minimum, version);
    Require(check.verdict >= FirmwareRules::FILE_WRONG_EXTENSION && check.verdict <= FirmwareRules::FILE_NOT_OLDER);
    const bool accepted = check.verdict == FirmwareRules::FILE_OLDER || check.verdict == FirmwareRules::FILE_NOT_OLDER;
    Require(!accepted || FirmwareRules::RefusalText(check).isEmpty());
    if (accepted) {
        FirmwareRules::StartQuestion(check);
    }
    return 0;
}
