#pragma once
// The widget kit's skinned combo box. Items keep their data under Qt::UserRole; every item
// gets its own text as tooltip.

#include <QComboBox>
#include <QVariant>

class BorvComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit BorvComboBox(QWidget *parent = nullptr);

    // Appends an item with the data under Qt::UserRole; nothing for an empty text.
    void addItem(const QString &text, const QVariant &data = QVariant());
    // Makes the first item with the data current, else the fallback index (an index outside
    // the list leaves no item current); returns the index it selected.
    int SelectByData(const QVariant &data, int fallbackIndex);
};
