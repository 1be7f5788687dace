#include "apps/client/FirmwareRules.h"

#include <QRegularExpression>

#include <json/json.h>

#include "core/TextBound.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace FirmwareRulesFile {

// A decimal number that fits an int, else -1.
int Number(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok && value >= 0 ? value : -1;
}

}  // namespace FirmwareRulesFile

QString FirmwareRules::FileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

int FirmwareRules::BuildOf(const QString &version)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)-(\\d+)")));
    const QRegularExpressionMatch match = pattern.match(version);
    if (!match.hasMatch()) {
        return 0;
    }
    return std::max(0, FirmwareRulesFile::Number(match.captured(4)));
}

FirmwareRules::Check FirmwareRules::CheckFile(const QString &fileName, const QString &model,
                                              const QString &minVersion, const QString &currentVersion)
{
    Check check;
    const QLatin1String extension(".pat");
    if (!fileName.endsWith(extension, Qt::CaseInsensitive)) {
        check.verdict = FILE_WRONG_EXTENSION;
        return check;
    }
    const QString stem = fileName.left(fileName.size() - extension.size());
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("%1_(\\d+)").arg(QRegularExpression::escape(model))));
    const QRegularExpressionMatch match = pattern.match(stem);
    const int build =
        match.hasMatch() && !model.isEmpty() ? FirmwareRulesFile::Number(match.captured(1)) : -1;
    if (build < 0) {
        check.verdict = FILE_CORRUPTED;
        return check;
    }
    check.build = build;
    if (build < BuildOf(minVersion)) {
        check.verdict = FILE_INCOMPATIBLE;
    } else if (build < BuildOf(currentVersion)) {
        check.verdict = FILE_OLDER;
    } else {
        check.verdict = FILE_NOT_OLDER;
    }
    return check;
}

QString FirmwareRules::RefusalText(const Check &check)
{
    switch (check.verdict) {
        case FILE_WRONG_EXTENSION:
            return StrTable::LoadStr(StrTable::client_fw_wrong_extension);
        case FILE_CORRUPTED:
            return StrTable::LoadStr(StrTable::client_fw_corrupted);
        case FILE_INCOMPATIBLE:
            return StrTable::LoadStr(StrTable::client_fw_incompatible)
                .replace(QLatin1String("{0}"), QStringLiteral("(<b>%1 %2</b>)")
                                                   .arg(LoadStrColon(StrTable::vtry_common_version))
                                                   .arg(check.build));
        case FILE_OLDER:
        case FILE_NOT_OLDER:
            break;
    }
    return QString();
}

QString FirmwareRules::StartQuestion(const Check &check)
{
    if (check.verdict == FILE_OLDER) {
        return StrTable::LoadStr(StrTable::client_fw_older_question)
            .replace(QLatin1String("{0}"), QStringLiteral("<b>%1</b>").arg(check.build));
    }
    return check.verdict == FILE_NOT_OLDER ? StrTable::LoadStr(StrTable::client_fw_about_to_start)
                                           : QString();
}

QString FirmwareRules::UploadedPath(const Json::Value &data)
{
    // Whole as decoded too: bytes that are no UTF-8 become three bytes each.
    const QString path = QString::fromStdString(
        JsonInWhole(VTRYJson::MemberOrNull(data, "firmwareInfo"), "filePath", kMaxPathBytes));
    return size_t(TextBound::Utf8Bytes(path)) <= kMaxPathBytes ? path : QString();
}

int FirmwareRules::TaskId(const Json::Value &data)
{
    return std::max(-1, JsonIn(data, "pid", -1));
}

int FirmwareRules::Progress(const Json::Value &data)
{
    const int missing = -1000;
    const int progress = JsonIn(data, "progress", missing);
    return progress == missing ? -1 : std::min(100, std::max(0, progress));
}
