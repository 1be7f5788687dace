#pragma once
// A titled, collapsible group of fields on a settings page: a panel whose title button takes the
// style sheet's field-set look. SetWidets stacks widgets in it with the field-set margins and
// spacing; InitFldset installs one content widget. FieldSetGridLayout is the grid used inside
// field sets. GUI thread only.

#include <QGridLayout>
#include <QList>

#include "widget/panel/BorvPanel.h"

class BorvFieldSet : public BorvPanel
{
    Q_OBJECT
public:
    explicit BorvFieldSet(QWidget *parent = nullptr);

    // The widgets in list order, then a stretch; auto width and height-for-width on.
    void SetWidets(const QList<QWidget *> &widgets);
};

class FieldSetGridLayout : public QGridLayout
{
    Q_OBJECT
public:
    explicit FieldSetGridLayout(QWidget *parent = nullptr);
};

// Installs content in the field set (the previous content is deleted). A null field set or
// content, or the field set's body as content, is logged and changes nothing.
void InitFldset(BorvFieldSet *fieldSet, QWidget *content, bool autoWidth);
