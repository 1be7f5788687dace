// Developer gallery of the apps layer: each app's windows and rows in their states, one tab per
// section (GallerySection), for a look under Xvfb:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/apps-gallery --section "Recording rows" --screenshot rows.png
// (QT_SCALE_FACTOR=2 for the double-density images). Without --screenshot the gallery stays open;
// --list prints the section names.

#include <QApplication>
#include <QCommandLineParser>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include "GallerySection.h"
#include "core/DpiInfo.h"
#include "skin/UiEnvironment.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a screenshot of the shown section to <file> and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption section(QStringLiteral("section"), QStringLiteral("Show the section <name> first."),
                                     QStringLiteral("name"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Print the section names and quit."));
    parser.addOption(screenshot);
    parser.addOption(section);
    parser.addOption(list);
    parser.process(app);

    const QVector<GallerySection::Entry> sections = GallerySection::Sections();
    if (parser.isSet(list)) {
        QTextStream out(stdout);
        for (const GallerySection::Entry &entry : sections)
            out << entry.name << '\n';
        return 0;
    }

    UiEnvironment::Init();

    QTabWidget tabs;
    tabs.setWindowTitle(QStringLiteral("Apps gallery"));
    for (const GallerySection::Entry &entry : sections) {
        auto *scroll = new QScrollArea();
        scroll->setWidgetResizable(true);
        scroll->setWidget(entry.maker(scroll));
        tabs.addTab(scroll, entry.name);
        if (entry.name == parser.value(section))
            tabs.setCurrentWidget(scroll);
    }
    tabs.resize(1500, 1100);
    tabs.show();

    int result = 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(300, &app, [&]() {
            auto *scroll = qobject_cast<QScrollArea *>(tabs.currentWidget());
            QWidget *shown = scroll != nullptr ? scroll->widget() : static_cast<QWidget *>(&tabs);
            result = shown->grab().save(path) ? 0 : 1;
            app.quit();
        });
        app.exec();
    } else {
        result = app.exec();
    }
    DpiInfo::FreeInstance();
    return result;
}
