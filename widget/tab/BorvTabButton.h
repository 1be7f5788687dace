#pragma once
// A tab of the left tab column of settings windows: a checkable, auto-exclusive button with an
// optional icon (an image stem; "<stem>_normal.png" and "<stem>_disabled.png"), a text from the
// string table, and an optional blue badge counting available updates. The checked tab paints
// its text bold on the selection colour. GUI thread only.

#include <QRadioButton>

#include "strings/StrTable.h"

class BorvTabButton : public QRadioButton
{
    Q_OBJECT
public:
    static constexpr int kBadgeRoom = 35;

    // Made inside a column whose style sheet is ColumnStyleSheet(); an icon's pictures are the
    // button's own sheet.
    BorvTabButton(QString iconName, StrTable::StringID textId, QWidget *parent = nullptr);

    // The rules every tab button of a column shares (colours, paddings, the text size and its small
    // form, the indicator's box), set once on the column that holds the buttons.
    static QString ColumnStyleSheet();

    // Reloads the text from the string id (without wrapping it again).
    void RetranslateUi();
    void SetUpdateAvailable(int count);
    int GetUpdateAvailable() const { return m_updateCount; }
    int GetTextLeftPadding() const;
    int GetTextRightPadding() const;
    bool HasIcon() const { return m_hasIcon; }
    // The text size in pixels, carried by a style sheet (the column's for the usual and the small
    // size) so that the application style sheet's general font size does not override it.
    void SetTextPixelSize(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StrTable::StringID m_textId;
    QString m_iconName;
    bool m_hasIcon = false;
    int m_updateCount = 0;
    QString m_sheet;
};
