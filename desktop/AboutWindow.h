#pragma once
// The About window: the client's icon, the maker's name, the product name, the client's full
// version and a copyright line, in a fixed 450 x 182 dialog with a title bar holding only its
// close button. Application-modal; builds, shows and raises itself in its constructor and is
// deleted when closed. Its texts are read once, at construction (a language change shows in the
// next window). The main dialog keeps the one open window. The look comes from the program's
// style sheet (rules on the object names below). GUI thread only.

#include <QDialog>

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 182;
    static constexpr int kIconSize = 96;

    explicit AboutWindow(QWidget *parent);

    // The fixed product name (not translated) and the copyright year (the year of the build).
    static QString ProductName();
    static int CopyrightYear();

private:
    void InitUi();
};
