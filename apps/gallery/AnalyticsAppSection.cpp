// The apps gallery's live view analytics window, one for each kind of detection settings as a
// camera record's reply brings them (no server: the cell shows its mask): a motion zone, a
// foreign object with its object size, a No-Idle Zone quadrangle, and a camera without analytics.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/analytics/AnalyticsApp.h"

namespace AnalyticsAppSectionFile {

QString Zone(int left, int top, int right, int bottom)
{
    QString text;
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 40; ++col) {
            text += left <= col && col <= right && top <= row && row <= bottom ? QLatin1Char('1') : QLatin1Char('0');
        }
    }
    return text;
}

void Window(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, int type,
            const QString &region, int objSize)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    auto *window = new AnalyticsApp(0, nullptr);
    window->setParent(cell);
    window->SetCamData(1, QStringLiteral("Lobby"));
    window->RetranslateUi();
    Json::Value camera(Json::objectValue);
    camera["id"] = 1;
    camera["name"] = "Lobby";
    camera["camIdOnRecServer"] = 1;
    camera["type"] = 3;
    camera["analyticsType"] = type;
    camera["analyticsFrame"] = true;
    camera["analyticsLine"] = type == 6;
    camera["analyticsVirtualFence"] = type == 6;
    camera["analyticsSens"] = 1;
    camera["analyticsDwellTime"] = 10;
    camera["analyticsObjSize"] = objSize;
    camera["analyticsRegion"] = region.toStdString();
    Json::Value data(Json::objectValue);
    data["cameras"].append(camera);
    window->ApplyCamData(data);
    layout->addWidget(window);
    grid->addWidget(cell, row, column);
    window->setVisible(true);
}

QWidget *AnalyticsWindows(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    Window(page, grid, 0, 0, QStringLiteral("Motion Detection, a zone"), 1, Zone(10, 8, 29, 21), 1);
    Window(page, grid, 0, 1, QStringLiteral("Foreign Object, object size 5"), 3, Zone(0, 15, 39, 29), 5);
    Window(page, grid, 1, 0, QStringLiteral("No-Idle Zone"), 6, QStringLiteral("2000,2000,8000,2000,8000,8000,2000,8000,"), 1);
    Window(page, grid, 1, 1, QStringLiteral("None"), 0, QString(), 1);
    return page;
}

}  // namespace AnalyticsAppSectionFile

static const GallerySection kAnalyticsWindows(QStringLiteral("Live view analytics"),
                                              &AnalyticsAppSectionFile::AnalyticsWindows);
