// The program's own start-up, with a scripted user: once the main dialog is
// up it generates a profile, presses F1 and quits with Exit and Yes, printing
// what it saw. The start-up tests run it as a separate process.
#include "dialogfixture.h"
#include "messagebox.h"
#include "settlementapp.h"
#include "settlementdlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

quillmere::CSettlementApp theApp;

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void play(quillmere::CSettlementDlg *pDlg)
{
    using quillmere::CMessageBox;
    say(QStringLiteral("arguments: %1").arg(QCoreApplication::arguments().size()));
    say(QStringLiteral("platform: ") + QGuiApplication::platformName());
    say(QStringLiteral("layout: ") + (QGuiApplication::layoutDirection() == Qt::LeftToRight
                                          ? "left to right"
                                          : "right to left"));
    say(QStringLiteral("title: ") + pDlg->windowTitle());

    auto *pPopulation = pDlg->findChild<QLineEdit *>(QStringLiteral("IDC_POPULATION"));
    pPopulation->setText(QStringLiteral("500"));
    QTest::mouseClick(pDlg->findChild<QPushButton *>(QStringLiteral("IDC_GENERATE")),
                      Qt::LeftButton);
    const QStringList lines = pDlg->findChild<QPlainTextEdit *>(QStringLiteral("IDC_PROFILE"))
                                  ->toPlainText()
                                  .split(QLatin1Char('\n'));
    say(QStringLiteral("profile: ") + lines.mid(0, 2).join(QLatin1Char('|')));

    CMessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    CMessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(pDlg->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
    for (const CMessageBox::Shown &shown : CMessageBox::takeShown())
        say(QStringLiteral("box: ") + shown.title + QStringLiteral(": ") + shown.text);
}

void waitForTheDialog()
{
    auto *pTimer = new QTimer(qApp);
    auto nTicks = std::make_shared<int>(0);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, nTicks] {
        for (QWidget *pWindow : QApplication::topLevelWidgets()) {
            auto *pDlg = qobject_cast<quillmere::CSettlementDlg *>(pWindow);
            // F1 goes to the focus widget.
            if (pDlg && pDlg->isVisible() && fixture::hasFocusWithin(pDlg)) {
                pTimer->stop();
                play(pDlg);
                return;
            }
        }
        if (++*nTicks > fixture::kWatchdogTicks) {
            say(QStringLiteral("the main dialog never showed"));
            pTimer->stop();
            if (QWidget *pModal = QApplication::activeModalWidget())
                pModal->close();
        }
    });
    pTimer->start(fixture::kPollMs);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(waitForTheDialog)

int main(int argc, char *argv[])
{
    return quillmere::runApplication(theApp, argc, argv);
}
