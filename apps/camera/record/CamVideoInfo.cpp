#include "apps/camera/record/CamVideoInfo.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"

CamVideoInfo::CamVideoInfo()
{
    const std::string none[7];
    FillStreamInfo(Json::Value(), none, fallbackStream);
}

const CamStreamInfo &CamVideoInfo::GetStmInfo(int stmNo) const
{
    const CamStreamInfo *streams[3] = {&recStream, &liveStream, &mobileStream};
    for (int i = 0; i < 3 && i < activeStmNo.size(); ++i) {
        if (activeStmNo.at(i) == stmNo)
            return *streams[i];
    }
    return fallbackStream;
}

QList<int> GetActiveStmNo(const Json::Value &camera)
{
    const QString list = QString::fromStdString(JsonIn(camera, "uiStmNoList", ""));
    QList<int> numbers;
    if (!list.isEmpty() && list.contains(QLatin1Char(','))) {
        for (const QString &part : list.split(QLatin1Char(',')))
            numbers << part.toInt(nullptr, 10);
        return numbers;
    }
    const Json::Value &detail = VTRYJson::MemberOrNull(camera, "detailInfo");
    numbers << JsonIn(detail, "recStreamNo", 0) << JsonIn(detail, "liveStreamNo", 0)
            << JsonIn(detail, "mobileStreamNo", 0);
    return numbers;
}

QList<QString> GetStmStrList(QList<int> numbers)
{
    QList<QString> texts;
    for (int number : numbers)
        texts << CamCapUtils::MapStreamNo(number);
    return texts;
}

void FillStreamInfo(const Json::Value &obj, const std::string *keys, CamStreamInfo &info)
{
    auto text = [&obj](const std::string &key) { return QString::fromStdString(JsonIn(obj, key.c_str(), "")); };
    auto number = [&obj](const std::string &key) { return QString::number(JsonIn(obj, key.c_str(), -1)); };
    info.resolution = text(keys[0]);
    info.fps = number(keys[1]);
    info.bitrateCtrl = CamCapUtils::MapBitrateCtrl(JsonIn(obj, keys[2].c_str(), 0));
    info.smartBitrateCtrl = CamCapUtils::MapBitrateCtrl(JsonIn(obj, keys[3].c_str(), 0));
    info.quality = text(keys[4]);
    info.cbrBitrate = number(keys[5]);
    info.avgBitrate = number(keys[6]);
}
