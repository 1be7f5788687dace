#pragma once
// A page of the apps gallery. A section file makes its page in a function and registers it with a
// file-scope object:
//   static const GallerySection kRecordingRows(QStringLiteral("Recording rows"), &RecordingRowsPage);
// main.cpp shows the pages as tabs in the order of their names.

#include <QString>
#include <QVector>

class QWidget;

class GallerySection
{
public:
    using PageMaker = QWidget *(*)(QWidget *parent);

    GallerySection(const QString &name, PageMaker maker);

    struct Entry
    {
        QString name;
        PageMaker maker = nullptr;
    };
    // Every registered section, sorted by name.
    static QVector<Entry> Sections();

private:
    static QVector<Entry> &Registry();
};
