#pragma once
// Choice field of a UI language: "System default" and the client's languages under their
// own names; every item keeps the three-letter language code as its data.

#include <QPair>
#include <QVector>

#include "strings/BorvRetranslatable.h"
#include "widget/input/BorvComboBox.h"

class BorvLangComboBox : public BorvComboBox, public BorvRetranslatable
{
    Q_OBJECT
public:
    explicit BorvLangComboBox(QWidget *parent = nullptr);

    // The languages in the chooser's order: (code, name in the current UI language).
    static QVector<QPair<QString, QString>> LangTable();

    int SelectByLangCode(const QString &code, int fallbackIndex);
    QString CurrentLangCode() const;
    void InitItems();
    // Rebuilds the items in the current language and keeps the selected code.
    void RetranslateUi() override;
};
