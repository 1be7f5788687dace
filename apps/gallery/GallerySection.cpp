#include "GallerySection.h"

#include <algorithm>

GallerySection::GallerySection(const QString &name, PageMaker maker)
{
    Registry().append(Entry{name, maker});
}

QVector<GallerySection::Entry> GallerySection::Sections()
{
    QVector<Entry> sections = Registry();
    std::sort(sections.begin(), sections.end(),
              [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return sections;
}

QVector<GallerySection::Entry> &GallerySection::Registry()
{
    // Built at first use, so sections registered from other files' static objects find it.
    static QVector<Entry> registry;
    return registry;
}
