#include "messagebox.h"

#include <QGuiApplication>
#include <QPushButton>

#include <utility>

namespace quillmere {

std::deque<QMessageBox::StandardButton> CMessageBox::s_nextAnswers;
std::vector<CMessageBox::Shown> CMessageBox::s_shown;

QMessageBox::StandardButton CMessageBox::show(QWidget *parent, const QString &text,
                                              QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    if (!s_nextAnswers.empty()) {
        const QMessageBox::StandardButton answer = s_nextAnswers.front();
        s_nextAnswers.pop_front();
        QPushButton *pDefault = box.defaultButton();
        s_shown.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                           pDefault ? box.standardButton(pDefault) : QMessageBox::NoButton,
                           box.parentWidget()});
        return answer;
    }
    box.exec();
    QAbstractButton *pClicked = box.clickedButton();
    return pClicked ? box.standardButton(pClicked) : QMessageBox::NoButton;
}

void CMessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    s_nextAnswers.push_back(answer);
}

std::vector<CMessageBox::Shown> CMessageBox::takeShown()
{
    return std::exchange(s_shown, {});
}

void CMessageBox::reset()
{
    s_nextAnswers.clear();
    s_shown.clear();
}

} // namespace quillmere
