#pragma once

#include <QMessageBox>
#include <QString>

#include <deque>
#include <vector>

namespace quillmere {

// Every message box of the program goes through here: titled with the
// application's display name, as the platform titles a program's boxes.
// Tests queue answers in advance, so a box never blocks them; the box is still
// built in full and what it would have shown is recorded.
class CMessageBox
{
public:
    struct Shown
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QWidget *parent;
    };

    static QMessageBox::StandardButton show(QWidget *parent, const QString &text,
                                            QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

    // Test hook: the next box returns this answer without being shown.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // Boxes answered through the hook since the last call, oldest first.
    static std::vector<Shown> takeShown();
    static void reset();

private:
    static std::deque<QMessageBox::StandardButton> s_nextAnswers;
    static std::vector<Shown> s_shown;
};

} // namespace quillmere
